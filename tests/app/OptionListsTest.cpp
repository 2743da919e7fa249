// The lists kept with the options and the values a first run takes from the system:
// histories, recent projects, the proxy, the preset language.
#include <gtest/gtest.h>

#include <map>

#include "app/History.h"
#include "app/LanguageIni.h"
#include "app/RecentFiles.h"
#include "app/SystemProxy.h"
#include "support/TempDir.h"

namespace qn::test {
namespace {

std::vector<std::string> Range(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i >= to; --i) out.push_back("u" + std::to_string(i));
  return out;
}

TEST(OptionLists, HistoryKeepsTenNewestFirstWithoutRegardToCase) {
  QNHistory history;
  history.Add("http://Example.org/");
  history.Add("Straße");
  history.Add("http://EXAMPLE.ORG/");
  EXPECT_EQ(history.Entries(), (std::vector<std::string>{"http://EXAMPLE.ORG/", "Straße"}));
  // Letters beyond ASCII compare without case too.
  history.Add("STRASSE");
  history.Add("ÄRGER");
  history.Add("ärger");
  EXPECT_EQ(history.Entries(),
            (std::vector<std::string>{"ärger", "STRASSE", "http://EXAMPLE.ORG/", "Straße"}));

  QNHistory full;
  for (int i = 1; i <= 11; ++i) full.Add("u" + std::to_string(i));
  EXPECT_EQ(full.Entries(), Range(11, 2));
  full.Add("U5");  // already there: moves to the front, nothing falls out
  EXPECT_EQ(full.Entries().size(), 10u);
  EXPECT_EQ(full.Entries().front(), "U5");
  EXPECT_EQ(full.Entries().back(), "u2");
}

TEST(OptionLists, RecentProjects) {
  QNRecentFiles recent;
  recent.Assign({"", "/a.qnp", "", "/b.qnp", "/c.qnp", "/d.qnp", "/e.qnp"});
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/a.qnp", "/b.qnp", "/c.qnp", "/d.qnp"}));
  recent.Add("/c.qnp");
  recent.Add("/new.qnp");
  recent.Add("/A.qnp");  // another file on Linux
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/A.qnp", "/new.qnp", "/c.qnp", "/a.qnp"}));
  recent.Remove("/new.qnp");
  EXPECT_EQ(recent.First(), "/A.qnp");
  EXPECT_EQ(recent.Entries().size(), 3u);
}

TEST(OptionLists, SystemProxyValues) {
  EXPECT_EQ(ParseProxyServer("proxy:8080"), (QNProxyServer{"proxy", 8080, "proxy", 8080}));
  EXPECT_EQ(ParseProxyServer("http=h:81;ftp=f"), (QNProxyServer{"h", 81, "f", 21}));
  EXPECT_EQ(ParseProxyServer("ftp=f:2121;http=h"), (QNProxyServer{"h", 80, "f", 2121}));
  EXPECT_EQ(ParseProxyServer("http=h:3128"), (QNProxyServer{"h", 3128, "h", 3128}));
  EXPECT_EQ(ParseProxyServer("gate;other"), (QNProxyServer{"gate", 80, "gate", 80}));
  EXPECT_EQ(ParseProxyServer("[::1]:8118"), (QNProxyServer{"[::1]", 8118, "[::1]", 8118}));
  // A port that is no port keeps the default; an FTP proxy alone is no address.
  EXPECT_EQ(ParseProxyServer("gate:http"), (QNProxyServer{"gate", 80, "gate", 80}));
  EXPECT_EQ(ParseProxyServer("gate:99999").httpPort, 80);
  EXPECT_EQ(ParseProxyServer("ftp=f:21").httpAddress, "");

  QNProgramOptions options;
  options.ConnType = 1;
  ApplyProxyServer(options, "ftp=f");
  EXPECT_FALSE(options.UseProxy);
  EXPECT_EQ(options.ConnType, 1);
  ApplyProxyServer(options, "http=h:81;ftp=f");
  EXPECT_TRUE(options.UseProxy);
  EXPECT_EQ(options.ConnType, 0);
  EXPECT_EQ(options.ProxyAddress, "h");
  EXPECT_EQ(options.ProxyPort, 81);
  EXPECT_EQ(options.FtpProxyAddress, "f");
  EXPECT_EQ(options.FtpProxyPort, 21);
}

TEST(OptionLists, ProxyFromTheEnvironment) {
  std::map<std::string, std::string> env;
  auto lookup = [&env](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(ProxyServerFromEnvironment(lookup), "");
  env["HTTP_PROXY"] = "http://user:secret@cache.lan:3128/";
  EXPECT_EQ(ProxyServerFromEnvironment(lookup), "http=cache.lan:3128");
  env["http_proxy"] = "lower:8080";  // the lower-case name wins
  env["ftp_proxy"] = "ftp://ftpgate:2121";
  EXPECT_EQ(ProxyServerFromEnvironment(lookup), "http=lower:8080;ftp=ftpgate:2121");
  EXPECT_EQ(ParseProxyServer(ProxyServerFromEnvironment(lookup)),
            (QNProxyServer{"lower", 8080, "ftpgate", 2121}));
  env.erase("http_proxy");
  env.erase("HTTP_PROXY");
  EXPECT_EQ(ProxyServerFromEnvironment(lookup), "ftp=ftpgate:2121");
}

TEST(OptionLists, LanguagePresetByAnInstaller) {
  TempDir dir;
  const auto ini = dir / "Language.ini";
  WriteFile(ini,
            "// LngFile \"Comment.qlg\"\r\n  lngfile   = \"Deutsch.qlg\" extra\r\nLngFile "
            "\"Later.qlg\"\r\n");
  EXPECT_EQ(ReadLanguageIni(ini.string()), "Deutsch.qlg");
  WriteFile(ini, "LngFileX \"No.qlg\"\nLNGFILE no quotes\nLngFile \"Late.qlg\"\n");
  EXPECT_EQ(ReadLanguageIni(ini.string()), std::nullopt);
  EXPECT_EQ(ReadLanguageIni((dir / "missing.ini").string()), std::nullopt);
}

}  // namespace
}  // namespace qn::test

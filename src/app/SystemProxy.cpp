#include "app/SystemProxy.h"

#include <charconv>

namespace qn {
namespace {

// Buffers of the system's value hold 1040 bytes with the terminating zero.
constexpr std::size_t kValueMax = 1039;

// "host", "host:port" or "[v6]:port"; a port that is no number of 1 to 65535 gives
// the default, not a proxy on port 0.
void ParseHostPort(std::string_view text, std::string& address, int& port, int defaultPort) {
  std::size_t colon = text.find(':');
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    colon = close == std::string_view::npos ? std::string_view::npos : text.find(':', close);
  }
  port = defaultPort;
  if (colon == std::string_view::npos) {
    address = std::string(text);
    return;
  }
  address = std::string(text.substr(0, colon));
  const std::string_view digits = text.substr(colon + 1);
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error == std::errc() && end != digits.data() && n > 0 && n <= 65535) port = n;
}

// The text after `key` up to ";" or the end; `found` tells whether `key` is there.
std::string_view Entry(std::string_view value, std::string_view key, bool& found) {
  const std::size_t at = value.find(key);
  found = at != std::string_view::npos;
  if (!found) return {};
  const std::string_view rest = value.substr(at + key.size());
  return rest.substr(0, rest.find(';'));
}

// "http://user:secret@host:3128/" gives "host:3128".
std::string_view HostPortOfUrl(std::string_view url) {
  if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos)
    url.remove_prefix(scheme + 3);
  url = url.substr(0, url.find('/'));
  if (const std::size_t at = url.rfind('@'); at != std::string_view::npos)
    url.remove_prefix(at + 1);
  return url;
}

}  // namespace

QNProxyServer ParseProxyServer(std::string_view value) {
  value = value.substr(0, kValueMax);
  QNProxyServer proxy;
  bool hasHttp = false;
  bool hasFtp = false;
  const std::string_view http = Entry(value, "http=", hasHttp);
  const std::string_view ftp = Entry(value, "ftp=", hasFtp);
  if (hasHttp) {
    ParseHostPort(http, proxy.httpAddress, proxy.httpPort, 80);
    if (hasFtp) {
      ParseHostPort(ftp, proxy.ftpAddress, proxy.ftpPort, 21);
    } else {
      proxy.ftpAddress = proxy.httpAddress;
      proxy.ftpPort = proxy.httpPort;
    }
  } else if (!hasFtp) {
    ParseHostPort(value.substr(0, value.find(';')), proxy.httpAddress, proxy.httpPort, 80);
    proxy.ftpAddress = proxy.httpAddress;
    proxy.ftpPort = proxy.httpPort;
  }
  // An FTP proxy alone is no address for every request: "ftp=host" is not taken as
  // the HTTP proxy "ftp=host".
  return proxy;
}

std::string ProxyServerFromEnvironment(const QNEnvironmentLookup& getenv) {
  auto either = [&](const char* lower, const char* upper) -> std::string_view {
    const char* value = getenv(lower);
    if (!value || !*value) value = getenv(upper);
    return value ? HostPortOfUrl(value) : std::string_view();
  };
  const std::string_view http = either("http_proxy", "HTTP_PROXY");
  const std::string_view ftp = either("ftp_proxy", "FTP_PROXY");
  std::string value;
  if (!http.empty()) value = "http=" + std::string(http);
  if (!ftp.empty()) value += (value.empty() ? "ftp=" : ";ftp=") + std::string(ftp);
  return value;
}

void ApplyProxyServer(QNProgramOptions& options, std::string_view value) {
  const QNProxyServer proxy = ParseProxyServer(value);
  if (proxy.httpAddress.empty()) return;
  options.ProxyAddress = proxy.httpAddress;
  options.ProxyPort = proxy.httpPort;
  options.FtpProxyAddress = proxy.ftpAddress;
  options.FtpProxyPort = proxy.ftpPort;
  options.UseProxy = true;
  options.ConnType = 0;
}

}  // namespace qn

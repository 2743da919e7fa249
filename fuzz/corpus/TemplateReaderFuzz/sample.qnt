/////////////////////////////////////////////////////////////////////////////
// Quillorne Template
//

QN_START_URL 		"http://example.com/docs/index.htm"
QN_START_URL 		"http://example.com/other/"
QN_SINGLE_URL 		0
QN_USER_ID 		""
QN_PASSWORD 		""
QN_PROJECT_DIR 		"/proj/Download/"
QN_TITLE 		"Demo"
QN_THREADS 		5
QN_FILE_TYPES 		511
QN_OFFSITE 		0
QN_LIM_DS 		1
QN_MAX_DS 		31457280.000000
QN_LIM_FQ 		1
QN_MAX_FQ 		1000
QN_LIM_MAXFS 		1
QN_MAX_MAXFS 		1048576.000000
QN_LIM_MINFS 		0
QN_MAX_MINFS 		0.000000
QN_LIM_TIME 		1
QN_MAX_TIME 		120
QN_TR_UPDATE 		3
QN_TR_HTML 		0
QN_TR_INIT 		0
QN_TR_EXTBR 		0
QN_TR_LIMIT_F 		1
QN_TR_MAX_F 		10000
QN_DIRSTR 		0
QN_UMETHOD 		0
QN_UPDLINKS 		1
QN_TIMEOUT 		60
QN_RETRIES 		5
QN_LIM_L 		0
QN_MAX_L 		3
QN_LIM_OL 		1
QN_MAX_OL 		1
QN_DOWN 		0
QN_PROTOCOL 		15
QN_DETPREV 		0
QN_KEEPHTML 		0
QN_AGENTID 		"Quillorne v2.8a"
QN_DEFFNAME 		"default.htm"
QN_REPORT 		0
QN_RENAMEHTML 		1
QN_PAGEBREAK 		1
QN_FASTPARSE 		1
QN_FILE_EXT 		 1 2 "htm"
QN_FILE_EXT 		 2 1 "webp" 0.000000 2097152.000000
QN_FILE_EXT 		 2 2 "bmp"
QN_FILE_EXT 		64 0 "iso" 10.000000 4000000000.000000
QN_URL_FILTER 		0 15 "ads.example.com" 	"" 	""

/////////////////////////////////////////////////////////////////////////////
// Quillorne Template
//

QN_START_URL 		"http://www.example.org/docs/index.html"
QN_SINGLE_URL 		1
QN_USER_ID 		""
QN_PASSWORD 		""
QN_PROJECT_DIR 		"/home/user/quillorne/Download/"
QN_TITLE 		"Written before"
QN_THREADS 		7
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
QN_UMETHOD 		1
QN_UPDLINKS 		1
QN_TIMEOUT 		30
QN_RETRIES 		5
QN_LIM_L 		1
QN_MAX_L 		4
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
QN_FILE_EXT 		 2 1 "heic" 0.000000 1048576.000000
QN_FILE_EXT 		 2 2 "bmp"
QN_FILE_EXT 		128 0 "pdf" 0.000000 0.000000
QN_FILE_EXT 		128 1 "svg" 0.000000 0.000000
QN_FILE_EXT 		64 1 "woff" 0.000000 0.000000
QN_URL_FILTER 		0 15 "ads.example.org" 	"" 	""

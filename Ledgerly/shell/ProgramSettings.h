// The program's own settings: section "Program" of "Harbinlow.ini" in the
// installation folder. Every key has a built-in value, used when the file,
// the section or the key is missing.
//
// | key                    | built-in value                        |
// |------------------------|---------------------------------------|
// | WebSite                | https://www.brimwell.example          |
// | SupportEmail           | support@brimwell.example              |
// | JavaRequirementsPage   | the web site + "/t2/requirements.php" |
#pragma once

#include "platform/cstring.h"

CString ReadProgramSetting(const char* key, const CString& defaultValue);

// The maker's web site, support address and Java requirements page.
CString MakerWebSite();
CString MakerSupportEmail();
CString JavaRequirementsPage();

// The program's own settings: section "Program" of "Harbinlow.ini" in the
// installation folder. Every key has a built-in value, used when the file,
// the section or the key is missing.
//
// | key                    | built-in value                        |
// |------------------------|---------------------------------------|
// | WebSite                | https://www.brimwell.example          |
// | SupportEmail           | support@brimwell.example              |
// | JavaRequirementsPage   | the web site + "/t2/requirements.php" |
// | DownloadPage           | the web site + "/t2/download.php"     |
// | PrintAsPdfPage         | the web site + "/t2/print-as-pdf.php" |
// | TaxGuideHost           | https://www.canada.ca                 |
// | ProvincialPagesHost    | https://www.cra-arc.gc.ca             |
// | Calculator             | empty: the first calculator on PATH   |
// | OntarioRegistryAddress | https://www.ontario.ca/businessregistry |
// | GifiGuideAddress       | the tax guide host + the GIFI guide's (RC4088) page |
// | OntarioTelephone1, OntarioTelephone2, OntarioTty1, OntarioTty2 | empty |
//
// The Ontario keys fill the Add Forms dialog's note on the Ontario annual
// return (FormsCatalog.h), which names the numbers no stored source
// confirmed when it was written.
#pragma once

#include "platform/cstring.h"

CString ReadProgramSetting(const char* key, const CString& defaultValue);

// The maker's web site, support address and Java requirements page.
CString MakerWebSite();
CString MakerSupportEmail();
CString JavaRequirementsPage();
// Where a version for another taxation period is downloaded.
CString MakerDownloadPage();

// The page on printing the bar-coded return as a PDF file.
CString PrintAsPdfPage();

// The tax authority's two web hosts of the Help From CRA pages: the T2
// guide's and the provincial pages'. Both are opened over HTTPS.
CString TaxGuideHost();
CString ProvincialPagesHost();
// The tax authority's GIFI guide (RC4088), which the notice on a total
// GIFI code opens.
CString GifiGuideAddress();
// The calculator program the Calculator command starts ("" when unset).
CString CalculatorSetting();

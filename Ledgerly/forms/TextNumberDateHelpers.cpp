#include "Ledgerly/forms/TextNumberDateHelpers.h"

#include "Ledgerly/Product.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"

CString GetAppTitle(BOOL withBuild) {
    CString title = CString(product::kTitlePrefix) + product::kVersionText;
    if (withBuild)
        title += CString(" (") + product::kBuildNumber + ")";
    return title;
}

CString GetShortAppTitle() {
    return GetAppTitle(FALSE);
}

CString GetSoftwareIdFor(const CString& versionText) {
    // The second edition of a tax year is the one filed as "HL"; any other
    // edition files under "HV".
    CString id = versionText.Find(".2") >= 0 ? "HL" : "HV";
    return id + versionText.Mid(2, 2);
}

CString GetSoftwareId() {
    return GetSoftwareIdFor(product::kVersionText);
}

CString GetDefaultReturnFolder() {
    return sundry::SetDirectorySlashTail(sundry::GetMyDocumentsFolder()) + product::kProductName +
           "/T2 " + product::kVersionText;
}

#include "Ledgerly/shell/DeveloperCheck.h"

#include "Ledgerly/Product.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "platform/folders.h"
#include "platform/paths.h"

CString DeveloperMarkerFolder() {
    return sundry::SetDirectorySlashTail(GetConfigFolder()) + "1";
}

CString DeveloperVersionFile() {
    // t2_version_ and the last character of the tax-year version.
    const CString version = product::kVersionText;
    return sundry::SetDirectorySlashTail(sundry::GetDebugProjectFolder()) + "Installation/Output/" +
           "t2_version" + "_" + version.Right(1) + ".txt";
}

bool DeveloperBuildIsCurrent([[maybe_unused]] const CString& markerFolder,
                             [[maybe_unused]] const CString& versionFile) {
#ifdef HARBINLOW_DEVELOPER
    if (!sundry::FolderExists(markerFolder) || !sundry::PathExists(versionFile))
        return true;
    return sundry::GetFileText(versionFile).Find(product::kBuildNumber) == 0;
#else
    return true;
#endif
}

CString DeveloperToolMarker() {
    return JoinPath(DeveloperMarkerFolder(), "UT_CreateReturnsDlg");
}

bool IsDeveloperToolAllowed([[maybe_unused]] const CString& marker) {
#ifdef HARBINLOW_DEVELOPER
    return sundry::PathExists(marker) != 0;
#else
    return false;
#endif
}

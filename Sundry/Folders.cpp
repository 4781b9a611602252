// The special folders through the platform's XDG stand-ins.
#include "Sundry/Folders.h"
#include "Sundry/Files.h"
#include "Sundry/internal/Product.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <string>

namespace sundry {
namespace {

CString OrFallback(const CString& folder) {
    if (!folder.IsEmpty())
        return folder;
    return JoinPath(GetHomeFolder(), internal::kProductFolderName);
}

// "2025.2" gives "2025"; a version without ".2" has its dots made '_'.
CString ProjectYear() {
    CString version = internal::kProductVersion;
    const int marker = version.Find(".2");
    if (marker >= 0)
        return version.Left(marker);
    version.Replace('.', '_');
    return version;
}

} // namespace

CString GetAppDataFolder() {
    return OrFallback(GetUserDataFolder());
}
CString GetMyDocumentsFolder() {
    return OrFallback(GetDocumentsFolder());
}
CString GetAllUsersFolder() {
    return OrFallback(GetAllUsersDataFolder());
}

CString GetTempPathA() {
    return GetPrivateTempFolder();
}

CString GetTempPathEx() {
    const CString documents = GetDocumentsFolder();
    if (documents.IsEmpty())
        return {};
    const CString folder = JoinPath(documents, internal::kDocumentsTempFolder);
    if (CreateDir(folder) != 0)
        return {};
    return SetDirectorySlashTail(folder);
}

CString GetSystemDir() {
    return GetSystemFolder();
}

int GetOSVersion() {
    return 3;
}

CString GetDebugProjectFolder() {
    return "/Project " + ProjectYear() + "/Tax";
}

CString GetCurrentDrive() {
    return IsFolder(GetDebugProjectFolder()) ? "C" : "Z";
}

} // namespace sundry

// Refusing to save a return inside the installation folder.
#include "Sundry/Folders.h"
#include "Sundry/Registry.h"
#include "Sundry/TraceLog.h"
#include "Sundry/internal/NoCase.h"
#include "platform/paths.h"
#include "platform/responder.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace sundry {
namespace {

// The path with links, "." and ".." resolved, as far as it exists; the rest
// as written.
std::vector<CString> Components(const CString& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(ToFsPath(path), error);
    if (error)
        resolved = std::filesystem::absolute(ToFsPath(path), error).lexically_normal();
    std::vector<CString> parts;
    for (const auto& part : resolved)
        if (!part.empty() && part != "/")
            parts.push_back(FromFsPath(part.string()));
    return parts;
}

// Component by component without regard to case, so a sibling folder such
// as ".../Harbinlow2" is not inside ".../Harbinlow".
bool IsInside(const CString& path, const CString& folder) {
    const std::vector<CString> inner = Components(path), outer = Components(folder);
    if (inner.size() < outer.size())
        return false;
    for (size_t i = 0; i < outer.size(); ++i)
        if (!internal::EqualNoCase(inner[i], outer[i]))
            return false;
    return true;
}

} // namespace

int CheckFileSavePath(CString path) {
    const CString install = internal::LowerCopy(GetInstallDir());
    const CString lowerPath = internal::LowerCopy(path);
    SaveLog("CheckFileSavePath", "InstallDir: " + install);
    SaveLog("CheckFileSavePath", "File Path: " + lowerPath);
    if (install.IsEmpty()) {
        SaveLog("CheckFileSavePath", "no installation folder: allowed");
        return 1;
    }
    if (!IsInside(path, GetInstallDir()))
        return 1;
    AfxMessageBox("Harbinlow has been installed at \"" + install +
                      "\".\n\nPlease do not save your file \"" + lowerPath +
                      "\" into Harbinlow installation folder.\n\nChoose a different folder such as "
                      "My Documents, etc.",
                  MB_OK);
    return 0;
}

} // namespace sundry

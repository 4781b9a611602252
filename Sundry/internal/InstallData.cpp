#include "Sundry/internal/InstallData.h"
#include "Sundry/Registry.h"
#include "platform/folders.h"

namespace sundry::internal {

CString FindInstallDataFile(const CString& relativePath) {
    const CString install = GetInstallDir(); // read at every call
    return install.IsEmpty() ? CString() : FindPathNoCase(install, relativePath);
}

} // namespace sundry::internal

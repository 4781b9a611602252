#include "Sundry/internal/DeveloperMarker.h"

#ifdef HARBINLOW_DEVELOPER
#include "platform/folders.h"
#include "platform/paths.h"
#endif

namespace sundry::internal {

#ifdef HARBINLOW_DEVELOPER
bool DeveloperMarkerExists() {
    const CString config = GetConfigFolder();
    if (config.IsEmpty())
        return false;
    const CString marker = JoinPath(config, "1/UT_CreateReturnsDlg");
    return IsFolder(marker) || IsFile(marker);
}
#else
bool DeveloperMarkerExists() {
    return false;
}
#endif

} // namespace sundry::internal

#include "Sundry/internal/DeveloperMarker.h"

#ifdef HARBINLOW_DEVELOPER
#include "platform/folders.h"

#include <sys/stat.h>
#endif

namespace sundry::internal {

#ifdef HARBINLOW_DEVELOPER
bool DeveloperMarkerExists() {
    const CString folder = GetConfigFolder();
    if (folder.IsEmpty()) return false;
    struct stat info;
    return stat(folder + "/1/UT_CreateReturnsDlg", &info) == 0;
}
#else
bool DeveloperMarkerExists() { return false; }
#endif

}  // namespace sundry::internal

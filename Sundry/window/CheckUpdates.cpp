#include "Sundry/UpdateCheck.h"
#include "Sundry/window/WxUpdateWindows.h"

namespace sundry {

bool CheckUpdates(CString installedVersion, bool* updateAvailable, CWnd* mainWindow, bool silent,
                  bool fromStart) {
    internal::WxUpdateWindows windows(mainWindow);
    return internal::RunUpdateCheck({installedVersion, updateAvailable, silent, fromStart},
                                    windows);
}

} // namespace sundry

#include "Sundry/WindowHelpers.h"
#include "platform/window/metrics.h"

namespace sundry {

// The window backend's screen: the display under wx, a set size headless.
void GetDesktopResolution(int& width, int& height) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
}

} // namespace sundry

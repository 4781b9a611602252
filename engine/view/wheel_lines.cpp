// The number of lines one wheel notch scrolls: the system's setting, else
// what a running "MouseZ" window answers, else 3. Read at start-up and again
// after the system settings changed.
#include "engine/core/window/ws_wnd.h"
#include "engine/view/ws_app.h"
#include "platform/window.h"

namespace {
constexpr UINT kDefaultWheelLines = 3;
} // namespace

void ReadWheelScrollLines() {
    UINT lines = 0;
    if (!SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        lines = 0;
    if (lines == 0) {
        if (HWND mouseZ = FindWindow("MouseZ", "Magellan MSWHEEL")) {
            const UINT message = RegisterWindowMessage("MSH_SCROLL_LINES_MSG");
            lines = static_cast<UINT>(SendMessage(mouseZ, message, 0, 0));
        }
    }
    TheEngineScreen().wheelScrollLines = lines != 0 ? lines : kDefaultWheelLines;
}

UINT WheelScrollLines() {
    if (g_wsSettingsChanged) {
        g_wsSettingsChanged = FALSE;
        ReadWheelScrollLines();
    }
    return TheEngineScreen().wheelScrollLines;
}

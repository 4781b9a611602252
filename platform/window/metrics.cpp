// Fixed 96-dpi system values (those of a Windows desktop with the standard
// theme), the screen size from the backend.
#include "platform/window/metrics.h"

#include "platform/window/backend.h"
#include "platform/window/styles.h"

namespace {

constexpr int kScrollBar = 17;
constexpr UINT kDoubleClickMs = 500;
constexpr UINT kWheelScrollLines = 3;

} // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXFULLSCREEN:
        return CurrentWindowBackend().ScreenSize().cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return CurrentWindowBackend().ScreenSize().cy;
    case SM_CYFULLSCREEN:
        return CurrentWindowBackend().ScreenSize().cy - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return kScrollBar;
    case SM_CYCAPTION:
        return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME:
        return 3;
    case SM_CXSIZEFRAME:
    case SM_CYSIZEFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 20;
    case SM_CXMIN:
        return 136;
    case SM_CYMIN:
        return 39;
    case SM_CMOUSEBUTTONS:
        return 3;
    default:
        return 0;
    }
}

UINT GetDoubleClickTime() {
    return kDoubleClickMs;
}

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
    if (action != SPI_GETWHEELSCROLLLINES || !value)
        return FALSE;
    *static_cast<UINT*>(value) = kWheelScrollLines;
    return TRUE;
}

BOOL MessageBeep(UINT type) {
    CurrentWindowBackend().Beep(type);
    return TRUE;
}

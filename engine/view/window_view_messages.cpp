// CWBWindowView: the routing of the window's messages, the default
// processing that reaches the host, pre-translation and the end of panning.
#include "engine/view/window_view.h"

#include "engine/view/ws_app.h"
#include "platform/window.h"

namespace {
// Option B: Tab, and every key, go to the view in a dialog.
constexpr WORD kWantsTab = 0x0001;
constexpr WORD kWantsAllKeys = 0x0100;
// Half the pan icon's square.
constexpr int kPanIconReach = 13;

bool IsMouseMessage(UINT message) {
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
}
} // namespace

LRESULT CWBWindowView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsMouseMessage(message)) {
        // With Ctrl held down neither the view nor the host sees the mouse.
        if (::GetKeyState(VK_CONTROL) < 0)
            return 0;
        return OnMouseMessage(message, wParam, lParam);
    }
    switch (message) {
    case WM_SIZE:
        DefaultProc();
        SetClientSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETFOCUS:
        return OnSetFocus();
    case WM_KILLFOCUS:
        return OnKillFocus();
    case WM_PAINT:
        return OnPaint();
    case WM_ERASEBKGND:
        InvalidatePanIcon();
        return 1;
    case WM_SYSCOLORCHANGE:
        if (TheApp() != nullptr)
            TheApp()->UpdateSysColors();
        ResolveAutomaticColours();
        return 0;
    case WM_SHOWWINDOW:
        DefaultProc();
        SetStateFlags(kStateScrollBars);
        RequestAxesLayout();
        RequestRelayout();
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(wParam, lParam);
    case WM_GETDLGCODE:
        return OnGetDlgCode();
    case WM_KEYDOWN:
        return OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_CHAR:
        return 0;
    case WM_TIMER:
        return OnTimer(wParam);
    case WM_HSCROLL:
        return OnHScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)),
                         reinterpret_cast<HWND>(lParam));
    case WM_VSCROLL:
        return OnVScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)),
                         reinterpret_cast<HWND>(lParam));
    case WM_MOUSEWHEEL:
        return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
                            GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
        return OnPaletteMessage(message, wParam);
    default:
        return CWSWnd::WindowProc(message, wParam, lParam);
    }
}

LRESULT CWBWindowView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (EventProc host = GetEventProcess())
        return host(GetWindow(), message, wParam, lParam);
    return CWSWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CWBWindowView::PreTranslate(MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN || !IsPanning())
        return FALSE;
    EndPan();
    return TRUE;
}

LRESULT CWBWindowView::OnSetFocus() {
    SetStateFlags(kStateFocused);
    LRESULT result = DefaultProc();
    SetActive(true);
    // With an input context the composition window would move out of sight
    // here; no input-method library binds one.
    return result;
}

LRESULT CWBWindowView::OnKillFocus() {
    ClearStateFlags(kStateFocused);
    return DefaultProc();
}

LRESULT CWBWindowView::OnGetDlgCode() const {
    WORD options = SheetWindow().optionsB;
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if ((options & kWantsTab) != 0)
        code |= DLGC_WANTTAB;
    if ((options & kWantsAllKeys) != 0)
        code |= DLGC_WANTALLKEYS;
    return code;
}

LRESULT CWBWindowView::OnPaletteMessage(UINT message, WPARAM wParam) {
    if (message == WM_QUERYNEWPALETTE)
        return RealizeBookPalette(false) ? 1 : 0;
    // The window that changed the palette realised it already.
    HWND changer = reinterpret_cast<HWND>(wParam);
    HWND window = GetWindow();
    if (changer != window && !(window != nullptr && ::IsChild(window, changer)))
        RealizeBookPalette(true);
    return 0;
}

void CWBWindowView::EndPan() {
    if (!IsPanning())
        return;
    HWND window = GetWindow();
    if (window != nullptr && ::GetCapture() == window)
        ::ReleaseCapture();
    StopTimer1();
    InvalidatePanIcon();
    ClearDisplayFlags(kDisplayPanMode);
}

void CWBWindowView::InvalidatePanIcon() {
    if (!IsPanning())
        return;
    RECT square{m_panOrigin.x - kPanIconReach, m_panOrigin.y - kPanIconReach,
                m_panOrigin.x + kPanIconReach, m_panOrigin.y + kPanIconReach};
    Invalidate(&square);
    SetDisplayFlags(kDisplayPanIconDue);
}

void CWBWindowView::StopTimer1() {
    if ((GetStateFlags() & kStateTimer1) == 0)
        return;
    if (GetWindow() != nullptr)
        ::KillTimer(GetWindow(), kTimer1);
    ClearStateFlags(kStateTimer1);
}

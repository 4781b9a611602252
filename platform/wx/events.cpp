// wx events turned into Windows messages: paint, mouse and keys.
#include "platform/wx/internal/backend_impl.h"

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/window.h"
#include "platform/window/backend.h"
#include "platform/wx/event_translation.h"
#include "platform/wx/key_codes.h"

namespace platform_wx {

namespace {

struct MouseButtonEvent {
    wxEventType type;
    UINT message;
    int button; // 0 left, 1 right, 2 middle
    bool down;
};

constexpr int kVirtualButtons[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

const MouseButtonEvent* ButtonEvent(wxEventType type) {
    static const MouseButtonEvent events[] = {
        {wxEVT_LEFT_DOWN, WM_LBUTTONDOWN, 0, true},
        {wxEVT_LEFT_UP, WM_LBUTTONUP, 0, false},
        {wxEVT_RIGHT_DOWN, WM_RBUTTONDOWN, 1, true},
        {wxEVT_RIGHT_UP, WM_RBUTTONUP, 1, false},
        {wxEVT_MIDDLE_DOWN, WM_MBUTTONDOWN, 2, true},
        {wxEVT_MIDDLE_UP, WM_MBUTTONUP, 2, false},
        // wx reports the second press of a double click as a double click
        // alone, or after a press; either way it is one press here.
        {wxEVT_LEFT_DCLICK, WM_LBUTTONDOWN, 0, true},
        {wxEVT_RIGHT_DCLICK, WM_RBUTTONDOWN, 1, true},
        {wxEVT_MIDDLE_DCLICK, WM_MBUTTONDOWN, 2, true},
    };
    for (const MouseButtonEvent& e : events)
        if (e.type == type)
            return &e;
    return nullptr;
}

// The bits of a key message's lParam: repeat count 1, the scan code (X key
// codes are the PC scan codes plus 8), Alt held, the previous state and the
// transition.
LPARAM KeyParam(const wxKeyEvent& event, bool alt, bool wasDown, bool release) {
    DWORD raw = event.GetRawKeyFlags();
    DWORD scan = raw >= 8 ? (raw - 8) & 0xFF : 0;
    DWORD bits = 1 | (scan << 16);
    if (alt)
        bits |= 1u << 29;
    if (wasDown || release)
        bits |= 1u << 30;
    if (release)
        bits |= 1u << 31;
    return static_cast<LPARAM>(bits);
}

// Whether `vk` is an arrow key the focus window asks for, as a dialog asks
// it before moving the focus itself.
bool FocusWantsArrow(int vk) {
    if (vk != VK_LEFT && vk != VK_RIGHT && vk != VK_UP && vk != VK_DOWN)
        return false;
    HWND focus = GetFocus();
    if (!focus)
        return false;
    MSG msg{focus, WM_KEYDOWN, static_cast<WPARAM>(vk), 0, GetTickCount(), POINT{0, 0}};
    LRESULT code = SendMessage(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    return (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) != 0;
}

} // namespace

void WxBackend::Paint(HostedWindow* window, cairo_t* cr, const wxRegion& update) {
    HWND hwnd = window->Handle();
    if (!hwnd || !IsWindow(hwnd))
        return;
    Painting saved = m_painting;
    m_painting = Painting{hwnd, cr, window->ClientOffset()};
    // What the toolkit asks to paint joins the update region; the window
    // paints it when WM_PAINT comes, with the paint event's cairo context.
    // Nothing is invalidated again: a native child (a scroll bar draws on
    // this window's surface) would ask for this paint once more, for ever.
    for (wxRegionIterator it(update); it; ++it) {
        RECT r{it.GetX() - m_painting.offset.x, it.GetY() - m_painting.offset.y, 0, 0};
        r.right = r.left + it.GetWidth();
        r.bottom = r.top + it.GetHeight();
        NativeAreaExposed(hwnd, r);
    }
    SendMessage(hwnd, WM_PAINT, 0, 0);
    // A window that leaves its update region alone is not asked again.
    if (IsWindow(hwnd))
        ValidateRect(hwnd, nullptr);
    m_painting = saved;
}

void WxBackend::NoteEventKeys(const wxKeyboardState& state) {
    m_keysDown[VK_SHIFT] = state.ShiftDown();
    m_keysDown[VK_CONTROL] = state.RawControlDown();
    m_keysDown[VK_MENU] = state.AltDown();
}

void WxBackend::NoteEventButtons(const wxMouseState& state) {
    NoteEventKeys(state);
    m_keysDown[VK_LBUTTON] = state.LeftIsDown();
    m_keysDown[VK_RBUTTON] = state.RightIsDown();
    m_keysDown[VK_MBUTTON] = state.MiddleIsDown();
}

LRESULT WxBackend::Deliver(HWND hwnd, UINT message, wxEvent& event, POINT screen, int wheel) {
    Delivery saved = m_delivery;
    m_delivery = Delivery{hwnd, message, &event};
    LRESULT result = DeliverMouseInput(hwnd, message, screen, wheel);
    m_delivery = saved;
    return result;
}

void WxBackend::Mouse(HostedWindow* window, wxMouseEvent& event) {
    HWND hwnd = window->Handle();
    wxEventType type = event.GetEventType();
    if (!hwnd)
        return;
    const MouseButtonEvent* button = ButtonEvent(type);
    // A press of a button already down is the same press told twice.
    if (button && button->down && m_pressed[button->button])
        return;
    NoteEventButtons(event);
    wxPoint at = event.GetPosition() - window->ClientOffset();
    POINT screen{at.x, at.y};
    ClientToScreen(hwnd, &screen);

    UINT message = WM_MOUSEMOVE;
    int wheel = 0;
    if (button) {
        message = button->message;
        m_pressed[button->button] = button->down;
        m_keysDown[kVirtualButtons[button->button]] = button->down;
        if (button->down &&
            m_clicks.Press(button->button, hwnd, screen,
                           static_cast<DWORD>(event.GetTimestamp())) &&
            (GetClassLongPtr(hwnd, GCL_STYLE) & CS_DBLCLKS))
            message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    } else if (type == wxEVT_MOUSEWHEEL) {
        message = event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
        wheel = WheelDeltaFromWx(event);
    } else if (type != wxEVT_MOTION) {
        event.Skip();
        return;
    }
    Deliver(hwnd, message, event, screen, wheel);
}

void WxBackend::Key(HostedWindow* window, wxKeyEvent& event) {
    if (!window->Handle())
        return;
    NoteEventKeys(event);
    bool alt = event.AltDown() && !event.RawControlDown();
    Delivery saved = m_delivery;
    if (event.GetEventType() == wxEVT_CHAR) {
        wxChar code = event.GetUnicodeKey();
        bool unmapped = false;
        unsigned char byte = cp1252::CharFromCodePoint(static_cast<char32_t>(code), &unmapped);
        if (code == WXK_NONE || unmapped) {
            // A key left unhandled here moves the toolkit's focus when it
            // is an arrow; the window that asked for arrows keeps them.
            if (!FocusWantsArrow(VirtualKeyFromWx(event.GetKeyCode())))
                event.Skip();
            return;
        }
        UINT message = alt ? WM_SYSCHAR : WM_CHAR;
        m_delivery = Delivery{window->Handle(), message, &event};
        DeliverKeyInput(message, byte, KeyParam(event, alt, false, false));
        m_delivery = saved;
        return;
    }
    int vk = VirtualKeyFromWx(event.GetKeyCode());
    // wx makes the character event only from a key press left unhandled.
    if (event.GetEventType() == wxEVT_KEY_DOWN)
        event.Skip();
    if (!vk)
        return;
    bool down = event.GetEventType() == wxEVT_KEY_DOWN;
    bool wasDown = m_repeating.count(vk) != 0;
    if (down)
        m_repeating.insert(vk);
    else
        m_repeating.erase(vk);
    m_keysDown[vk] = down;
    bool system = alt || vk == VK_F10 || vk == VK_MENU;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    m_delivery = Delivery{window->Handle(), message, &event};
    DeliverKeyInput(message, static_cast<WPARAM>(vk), KeyParam(event, alt, wasDown, !down));
    m_delivery = saved;
}

} // namespace platform_wx

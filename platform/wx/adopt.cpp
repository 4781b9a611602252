// Handles for wx windows the toolkit made: a wx frame that hosts backend
// windows gets one on demand and follows its wx window's place and life.
#include "platform/wx/internal/backend_impl.h"
#include "platform/wx/wx_backend.h"

#include "platform/window.h"

#include <gtk/gtk.h>

#include <map>

namespace platform_wx {

namespace {

std::map<wxWindow*, HWND>& Adopted() {
    static auto* adopted = new std::map<wxWindow*, HWND>;
    return *adopted;
}

HWND NearestHandle(wxWindow* window) {
    for (wxWindow* w = window; w; w = w->GetParent()) {
        auto it = Adopted().find(w);
        if (it != Adopted().end())
            return it->second;
        if (auto* hosted = dynamic_cast<HostedWindow*>(w))
            return hosted->Handle();
    }
    return nullptr;
}

// Where the window's client area starts on the screen. The toolkit knows
// it once the window is realized (its top-level shown); before, the places
// wx keeps are added up, so no call asks the toolkit too early.
wxPoint ClientOriginOnScreen(wxWindow* window) {
    GtkWidget* widget = window->GetHandle();
    if (widget && gtk_widget_get_window(widget))
        return window->ClientToScreen(wxPoint(0, 0));
    wxPoint origin = window->GetPosition() + window->GetClientAreaOrigin();
    if (!window->IsTopLevel() && window->GetParent())
        origin += ClientOriginOnScreen(window->GetParent());
    return origin;
}

// The wx window's client area in the parent's client coordinates (the
// screen's without a parent).
RECT ClientAreaIn(wxWindow* window, HWND parent) {
    wxPoint origin = ClientOriginOnScreen(window);
    wxSize size = window->GetClientSize();
    POINT at{origin.x, origin.y};
    if (parent)
        ScreenToClient(parent, &at);
    return RECT{at.x, at.y, at.x + size.x, at.y + size.y};
}

void Follow(wxWindow* window, HWND hwnd) {
    auto placed = [window, hwnd](wxEvent& event) {
        event.Skip();
        if (IsWindow(hwnd))
            WxBackend::Get().Placed(hwnd, ClientAreaIn(window, GetParent(hwnd)));
    };
    window->Bind(wxEVT_SIZE, [placed](wxSizeEvent& e) { placed(e); });
    window->Bind(wxEVT_MOVE, [placed](wxMoveEvent& e) { placed(e); });
    // The handle is shown and hidden with its wx window: a frame adopted
    // before it first shows (as every frame is) would otherwise stay hidden
    // to the windows inside it, which then never repaint what they change.
    window->Bind(wxEVT_SHOW, [window, hwnd](wxShowEvent& event) {
        event.Skip();
        if (event.GetEventObject() != window || !IsWindow(hwnd))
            return;
        const bool shown = (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
        if (event.IsShown() != shown)
            ShowWindow(hwnd, event.IsShown() ? SW_SHOWNA : SW_HIDE);
    });
    window->Bind(wxEVT_DESTROY, [window, hwnd](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != window)
            return; // a child's
        Adopted().erase(window);
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    });
}

} // namespace

} // namespace platform_wx

using namespace platform_wx;

HWND HandleForWxWindow(wxWindow* window, WNDPROC proc) {
    if (!window)
        return nullptr;
    if (HWND known = NearestHandle(window); known && WxWindowOf(known) == window)
        return known;
    HWND parent = window->IsTopLevel() ? nullptr : NearestHandle(window->GetParent());
    DWORD style = window->IsShown() ? WS_VISIBLE : 0;
    HWND hwnd = AdoptNativeWindow(window, parent, proc ? proc : DefWindowProc, style,
                                  ClientAreaIn(window, parent));
    if (!hwnd)
        return nullptr;
    Adopted()[window] = hwnd;
    Follow(window, hwnd);
    return hwnd;
}

HWND HandleOfWxWindow(wxWindow* window) {
    if (!window)
        return nullptr;
    HWND known = NearestHandle(window);
    return known && WxWindowOf(known) == window ? known : nullptr;
}

wxWindow* WxWindowOf(HWND hwnd) {
    return IsWindow(hwnd) ? static_cast<wxWindow*>(BackendWindowOf(hwnd)) : nullptr;
}

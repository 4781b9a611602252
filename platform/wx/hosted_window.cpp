// The wx windows behind backend windows: frames, hosted windows and
// scroll-bar controls, and where they are.
#include "platform/wx/internal/backend_impl.h"

#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/wx/event_translation.h"

#include <wx/dcclient.h>

#include <cairo.h>

namespace platform_wx {

namespace {

WxBackend& Backend() {
    return WxBackend::Get();
}

// The window's core rectangle where the wx window `covering` it lies, and
// the frame parts outside it: what the core keeps when wx moves the window.
RECT CoveredRect(HWND hwnd, bool coversFrame) {
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    if (coversFrame)
        return window;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ::ClientToScreen(hwnd, &origin);
    DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
    int vbar = (style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    int hbar = (style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    return RECT{origin.x, origin.y, origin.x + client.right + vbar,
                origin.y + client.bottom + hbar};
}

} // namespace

void ApplyScrollInfo(wxScrollBar* bar, const SCROLLINFO& info, UINT disabledArrows) {
    int range = std::max(0, info.nMax - info.nMin + 1);
    int thumb = std::clamp(static_cast<int>(info.nPage), 1, std::max(1, range));
    bar->SetScrollbar(info.nPos - info.nMin, thumb, range, thumb, true);
    bar->Enable(disabledArrows != ESB_DISABLE_BOTH && range > 0);
}

const wxEventType kScrollEvents[kScrollEventCount] = {
    wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
};

// Tells the core what the user did to a bar, then shows the core's state
// again: a Windows bar moves only when its owner sets the position. The
// thumb follows the mouse while it is dragged.
void ScrollAction(wxScrollBar* wxBar, HWND hwnd, int bar, wxScrollEvent& event) {
    ScrollCodeAction(wxBar, hwnd, bar, ScrollCodeFromWx(event.GetEventType()), event.GetPosition());
}

void ScrollCodeAction(wxScrollBar* wxBar, HWND hwnd, int bar, int code, int thumbPos) {
    if (!hwnd || code < 0)
        return;
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &info);
    DeliverScrollAction(hwnd, bar, code, thumbPos + info.nMin);
    if (code == SB_THUMBTRACK || !::IsWindow(hwnd))
        return;
    if (GetScrollInfo(hwnd, bar, &info))
        ApplyScrollInfo(wxBar, info, 0);
}

TopFrame::TopFrame(wxWindow* owner, HWND hwnd, long style)
    : wxFrame(owner, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style),
      m_hwnd(hwnd) {
    Bind(wxEVT_CLOSE_WINDOW, &TopFrame::OnClose, this);
    Bind(wxEVT_MOVE, [this](wxMoveEvent& e) { OnMoveOrSize(e); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) { OnMoveOrSize(e); });
}

void TopFrame::OnClose(wxCloseEvent& event) {
    // The window decides: its default handling destroys it.
    if (m_hosted && ::IsWindow(m_hwnd)) {
        event.Veto();
        ::SendMessage(m_hwnd, WM_CLOSE, 0, 0);
    } else {
        Destroy();
    }
}

void TopFrame::OnMoveOrSize(wxEvent& event) {
    event.Skip(); // the frame lays its child out
    if (!m_hosted || !::IsWindow(m_hwnd) || !IsShown())
        return;
    RECT core = CoveredRect(m_hwnd, m_hosted->CoversFrame());
    RECT window{};
    ::GetWindowRect(m_hwnd, &window);
    wxPoint at = GetClientAreaOrigin() + GetScreenPosition();
    wxSize size = GetClientSize();
    RECT placed{at.x - (core.left - window.left), at.y - (core.top - window.top),
                at.x + size.x + (window.right - core.right),
                at.y + size.y + (window.bottom - core.bottom)};
    if (placed.left != window.left || placed.top != window.top || placed.right != window.right ||
        placed.bottom != window.bottom)
        Backend().Placed(m_hwnd, placed);
}

HostedWindow::HostedWindow(wxWindow* parent, HWND hwnd, bool coversFrame, TopFrame* frame)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE),
      m_hwnd(hwnd), m_coversFrame(coversFrame), m_frame(frame) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &HostedWindow::OnPaint, this);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                             wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL,
                             wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DCLICK})
        Bind(wxEventTypeTag<wxMouseEvent>(type), &HostedWindow::OnMouse, this);
    for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR})
        Bind(wxEventTypeTag<wxKeyEvent>(type), &HostedWindow::OnKey, this);
    Bind(wxEVT_SET_FOCUS, &HostedWindow::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &HostedWindow::OnFocus, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &HostedWindow::OnCaptureLost, this);
    Bind(wxEVT_SIZE, &HostedWindow::OnSize, this);
    ApplyGeometry();
}

HostedWindow::~HostedWindow() {
    WxBackend::Get().ForgetNative(this);
    // wx took the window away (its parent went): the core lets go too.
    if (HWND hwnd = m_hwnd; hwnd && ::IsWindow(hwnd)) {
        m_hwnd = nullptr;
        ::DestroyWindow(hwnd);
    }
}

wxPoint HostedWindow::ClientOffset() const {
    if (!m_coversFrame || !m_hwnd)
        return wxPoint(0, 0);
    RECT window{};
    ::GetWindowRect(m_hwnd, &window);
    POINT origin{0, 0};
    ::ClientToScreen(m_hwnd, &origin);
    return wxPoint(origin.x - window.left, origin.y - window.top);
}

void HostedWindow::ApplyGeometry() {
    if (!m_hwnd || !::IsWindow(m_hwnd))
        return;
    RECT covered = CoveredRect(m_hwnd, m_coversFrame);
    wxSize size(covered.right - covered.left, covered.bottom - covered.top);
    if (m_frame) {
        UpdateMinimum(size);
        m_frame->SetPosition(wxPoint(covered.left, covered.top));
        m_frame->SetClientSize(size);
    } else {
        POINT at{covered.left, covered.top};
        HWND parent = ::GetParent(m_hwnd);
        ::ScreenToClient(parent, &at);
        wxPoint offset = Backend().OffsetOf(parent);
        SetSize(at.x + offset.x, at.y + offset.y, size.x, size.y);
    }
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
    wxPoint offset = ClientOffset();
    DWORD style = static_cast<DWORD>(::GetWindowLong(m_hwnd, GWL_STYLE));
    if (FittingScrollBar* h = m_bars[SB_HORZ]) {
        h->SetSize(offset.x, offset.y + client.bottom, client.right,
                   GetSystemMetrics(SM_CYHSCROLL));
        h->Show((style & WS_HSCROLL) != 0);
    }
    if (FittingScrollBar* v = m_bars[SB_VERT]) {
        v->SetSize(offset.x + client.right, offset.y, GetSystemMetrics(SM_CXVSCROLL),
                   client.bottom);
        v->Show((style & WS_VSCROLL) != 0);
    }
}

void HostedWindow::ApplyMinimumSize(POINT minTrack) {
    if (!m_frame || !m_hwnd || !::IsWindow(m_hwnd))
        return;
    // The frame's client area is what this window covers; the rest of the
    // window rectangle is the frame the toolkit draws.
    RECT window{};
    ::GetWindowRect(m_hwnd, &window);
    RECT covered = CoveredRect(m_hwnd, m_coversFrame);
    int extraX = (window.right - window.left) - (covered.right - covered.left);
    int extraY = (window.bottom - window.top) - (covered.bottom - covered.top);
    m_minClient = wxSize(std::max(0, static_cast<int>(minTrack.x) - extraX),
                         std::max(0, static_cast<int>(minTrack.y) - extraY));
    UpdateMinimum(m_frame->GetClientSize());
}

void HostedWindow::UpdateMinimum(wxSize clientSize) {
    if (m_frame && m_minClient != wxSize(0, 0))
        m_frame->SetMinClientSize(
            wxSize(std::min(m_minClient.x, clientSize.x), std::min(m_minClient.y, clientSize.y)));
}

void HostedWindow::UpdateScrollBar(int bar, const SCROLLINFO& info, bool visible,
                                   UINT disabledArrows) {
    FittingScrollBar*& wxBar = m_bars[bar];
    if (!wxBar) {
        if (!visible)
            return;
        wxBar = new FittingScrollBar(this, bar == SB_VERT);
        for (wxEventType type : kScrollEvents)
            wxBar->Bind(wxEventTypeTag<wxScrollEvent>(type), [this, bar](wxScrollEvent& e) {
                ScrollAction(m_bars[bar], m_hwnd, bar, e);
            });
    }
    ApplyScrollInfo(wxBar, info, disabledArrows);
    ApplyGeometry();
}

void HostedWindow::DrawEdge(cairo_t* cr) {
    wxPoint offset = ClientOffset();
    if (offset == wxPoint(0, 0))
        return;
    // A plain dark line around the window stands for its border or edge.
    wxSize size = GetSize();
    cairo_save(cr);
    COLORREF c = GetSysColor(COLOR_WINDOWFRAME);
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, size.x - 1, size.y - 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void HostedWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    if (!cr || !m_hwnd)
        return;
    DrawEdge(cr);
    Backend().Paint(this, cr, GetUpdateRegion());
}

void HostedWindow::OnMouse(wxMouseEvent& event) {
    Backend().Mouse(this, event);
}

void HostedWindow::OnKey(wxKeyEvent& event) {
    Backend().Key(this, event);
}

void HostedWindow::OnFocus(wxFocusEvent& event) {
    event.Skip();
    if (!m_hwnd)
        return;
    if (event.GetEventType() == wxEVT_SET_FOCUS) {
        Backend().FocusIn(m_hwnd);
    } else if (!dynamic_cast<HostedWindow*>(event.GetWindow()) && GetFocus() == m_hwnd) {
        // The focus went to a window of the toolkit's own.
        Backend().FocusIn(nullptr);
    }
}

void HostedWindow::OnCaptureLost(wxMouseCaptureLostEvent&) {
    Backend().CaptureLost();
}

void HostedWindow::OnSize(wxSizeEvent& event) {
    event.Skip();
    if (m_frame || !m_hwnd || !::IsWindow(m_hwnd))
        return;
    // wx placed a child itself (a frame fills its only child): the core
    // takes the new rectangle.
    HWND parent = ::GetParent(m_hwnd);
    wxPoint offset = Backend().OffsetOf(parent);
    wxRect r = GetRect();
    RECT now{r.x - offset.x, r.y - offset.y, r.x - offset.x + r.width, r.y - offset.y + r.height};
    RECT window{};
    ::GetWindowRect(m_hwnd, &window);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    if (now.left != window.left || now.top != window.top || now.right != window.right ||
        now.bottom != window.bottom)
        Backend().Placed(m_hwnd, now);
}

} // namespace platform_wx

// The wx backend: native windows, device contexts, timers, the queue and
// the state of keys, capture and focus.
#include "platform/wx/internal/backend_impl.h"

#include "platform/cstring.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/window/backend.h"
#include "platform/window/scratch_dc.h"
#include "platform/wx/icon_cursor.h"
#include "platform/wx/key_codes.h"
#include "platform/wx/pan_cursors.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cairo.h>

#include <atomic>
#include <cstdint>

namespace platform_wx {

namespace {

long FrameStyle(const NativeWindowRequest& r) {
    long style = 0;
    if ((r.style & WS_CAPTION) == WS_CAPTION) {
        style |= wxCAPTION | wxCLOSE_BOX;
        if (r.style & WS_SYSMENU)
            style |= wxSYSTEM_MENU;
        if (r.style & WS_THICKFRAME)
            style |= wxRESIZE_BORDER;
        if (r.style & WS_MINIMIZEBOX)
            style |= wxMINIMIZE_BOX;
        if (r.style & WS_MAXIMIZEBOX)
            style |= wxMAXIMIZE_BOX;
    } else {
        style |= wxBORDER_NONE | wxFRAME_NO_TASKBAR;
    }
    if (r.exStyle & WS_EX_TOPMOST)
        style |= wxSTAY_ON_TOP;
    if (r.owner)
        style |= wxFRAME_FLOAT_ON_PARENT;
    if (r.exStyle & WS_EX_TOOLWINDOW)
        style |= wxFRAME_TOOL_WINDOW;
    return style;
}

bool IsToggleKey(int vk) {
    return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL;
}

// The generic key behind a left or right one.
int GenericKey(int vk) {
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

std::thread::id g_guiThread;

// The toolkit may only be asked on its own thread; a message posted from
// another thread carries the position last read there.
std::atomic<std::int64_t> g_lastCursor{0};

} // namespace

WxBackend& WxBackend::Get() {
    static WxBackend* backend = [] {
        g_guiThread = std::this_thread::get_id();
        return new WxBackend;
    }();
    return *backend;
}

wxWindow* WxBackend::NativeOf(HWND hwnd) const {
    return hwnd ? static_cast<wxWindow*>(BackendWindowOf(hwnd)) : nullptr;
}

wxPoint WxBackend::OffsetOf(HWND hwnd) const {
    auto* hosted = dynamic_cast<HostedWindow*>(NativeOf(hwnd));
    return hosted ? hosted->ClientOffset() : wxPoint(0, 0);
}

void* WxBackend::CreateNativeWindow(const NativeWindowRequest& r) {
    wxWindow* parent = NativeOf(r.parent);
    wxWindow* native = MakeNativeControl(parent, r);
    if (!native && parent) {
        native = new HostedWindow(parent, r.hwnd, true);
    } else if (!native) {
        wxWindow* owner = r.owner ? wxGetTopLevelParent(NativeOf(r.owner)) : nullptr;
        auto* frame = new TopFrame(owner, r.hwnd, FrameStyle(r));
        auto* hosted =
            new HostedWindow(frame, r.hwnd, (r.style & WS_CAPTION) != WS_CAPTION, frame);
        frame->SetHosted(hosted);
        frame->SetTitle(wxString::FromUTF8(CString(r.title).ToUtf8()));
        native = hosted;
    }
    native->Hide();
    m_ours.insert(native);
    return native;
}

void WxBackend::DestroyNativeWindow(HWND, void* handle) {
    auto* native = static_cast<wxWindow*>(handle);
    if (!native || !m_ours.erase(native))
        return; // adopted windows belong to their toolkit owner
    if (m_captured == native) {
        if (native->HasCapture())
            native->ReleaseMouse();
        m_captured = nullptr;
    }
    if (auto* control = dynamic_cast<CoreControl*>(native))
        control->Detach();
    if (auto* hosted = dynamic_cast<HostedWindow*>(native)) {
        hosted->Detach();
        if (TopFrame* frame = hosted->Frame()) {
            frame->SetHosted(nullptr);
            frame->Hide();
            frame->Destroy(); // wx deletes frames when idle
            return;
        }
    }
    native->Hide();
    // A window may be destroyed from inside its own event handler: wx
    // deletes it once the handler is done, unless its parent went first.
    if (wxTheApp) {
        wxWeakRef<wxWindow> later(native);
        wxTheApp->CallAfter([later] {
            if (later)
                later->Destroy();
        });
    } else {
        native->Destroy();
    }
}

void WxBackend::ShowNativeWindow(HWND hwnd, bool visible) {
    wxWindow* native = NativeOf(hwnd);
    if (!native || !m_ours.count(native))
        return;
    if (auto* hosted = dynamic_cast<HostedWindow*>(native); hosted && hosted->Frame()) {
        hosted->Show();
        hosted->Frame()->Show(visible);
    } else {
        native->Show(visible);
    }
}

void WxBackend::MoveNativeWindow(HWND hwnd, const RECT& rect) {
    wxWindow* native = NativeOf(hwnd);
    if (!native || !m_ours.count(native))
        return;
    bool was = m_placing;
    m_placing = true;
    if (auto* hosted = dynamic_cast<HostedWindow*>(native)) {
        hosted->ApplyGeometry();
    } else {
        wxPoint offset = OffsetOf(GetParent(hwnd));
        native->SetSize(rect.left + offset.x, rect.top + offset.y, rect.right - rect.left,
                        rect.bottom - rect.top);
    }
    m_placing = was;
}

void WxBackend::SetNativeTitle(HWND hwnd, LPCSTR title) {
    wxWindow* native = NativeOf(hwnd);
    if (native && m_ours.count(native) && ShowControlText(native, title))
        return;
    auto* hosted = dynamic_cast<HostedWindow*>(native);
    if (hosted && hosted->Frame() && m_ours.count(hosted))
        hosted->Frame()->SetTitle(wxString::FromUTF8(CString(title).ToUtf8()));
}

void WxBackend::ApplySizeLimits(HWND hwnd, const MINMAXINFO& limits) {
    // Only a window with a sizing border can be sized by the user; the
    // toolkit would hold other pop-ups to the limit as well.
    auto* hosted = dynamic_cast<HostedWindow*>(NativeOf(hwnd));
    if (hosted && hosted->Frame() && m_ours.count(hosted) &&
        (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_THICKFRAME))
        hosted->ApplyMinimumSize(limits.ptMinTrackSize);
}

void WxBackend::EnableNativeWindow(HWND hwnd, bool enabled) {
    wxWindow* native = NativeOf(hwnd);
    if (native && m_ours.count(native))
        native->Enable(enabled);
}

void WxBackend::InvalidateNative(HWND hwnd, const RECT& rect) {
    if (hwnd == m_painting.hwnd)
        return; // the paint event itself brought this area
    wxWindow* native = NativeOf(hwnd);
    if (!native)
        return;
    wxPoint offset = OffsetOf(hwnd);
    native->RefreshRect(wxRect(rect.left + offset.x, rect.top + offset.y, rect.right - rect.left,
                               rect.bottom - rect.top),
                        false);
}

void WxBackend::ScrollNative(HWND hwnd, int, int, const RECT& area) {
    // The window paints the moved area again; nothing is copied on screen.
    InvalidateNative(hwnd, area);
}

HDC WxBackend::AcquireDC(HWND hwnd, bool forPaint) {
    RECT client{};
    if (hwnd)
        GetClientRect(hwnd, &client);
    if (hwnd && forPaint && hwnd == m_painting.hwnd) {
        cairo_t* cr = m_painting.cr;
        cairo_save(cr);
        cairo_translate(cr, m_painting.offset.x, m_painting.offset.y);
        cairo_rectangle(cr, 0, 0, client.right, client.bottom);
        cairo_clip(cr);
        HDC dc = CreateCairoDC(cr, client.right, client.bottom);
        if (dc)
            m_paintDCs.insert(dc);
        else
            cairo_restore(cr);
        return dc;
    }
    // Outside a paint event the drawing goes straight to the screen, as
    // with a window DC; a WM_PAINT sent then draws into a scratch bitmap,
    // since the paint event that follows the invalidation paints again.
    wxWindow* native = NativeOf(hwnd);
    if (!forPaint && native && native->IsShownOnScreen()) {
        auto clientDC = std::make_unique<wxClientDC>(native);
        auto* cr = static_cast<cairo_t*>(clientDC->GetImpl()->GetCairoContext());
        if (cr) {
            wxPoint offset = OffsetOf(hwnd);
            cairo_translate(cr, offset.x, offset.y);
            cairo_rectangle(cr, 0, 0, client.right, client.bottom);
            cairo_clip(cr);
            if (HDC dc = CreateCairoDC(cr, client.right, client.bottom)) {
                m_clientDCs.emplace(dc, std::move(clientDC));
                return dc;
            }
        }
    }
    return CreateScratchDC(client.right, client.bottom);
}

void WxBackend::ReleaseDC(HWND, HDC dc) {
    if (m_paintDCs.erase(dc)) {
        DeleteDC(dc);
        cairo_restore(m_painting.cr);
    } else if (auto it = m_clientDCs.find(dc); it != m_clientDCs.end()) {
        DeleteDC(dc);
        m_clientDCs.erase(it);
    } else {
        DeleteScratchDC(dc);
    }
}

void CoreTimer::Notify() {
    SignalTimer(m_key);
}

void WxBackend::StartTimer(UINT_PTR key, UINT elapseMs) {
    if (!wxIsMainThread()) {
        if (wxTheApp)
            wxTheApp->CallAfter([this, key, elapseMs] { StartTimer(key, elapseMs); });
        return;
    }
    auto& timer = m_timers[key];
    if (!timer)
        timer = std::make_unique<CoreTimer>(key);
    timer->Start(static_cast<int>(elapseMs));
}

void WxBackend::StopTimer(UINT_PTR key) {
    if (!wxIsMainThread()) {
        if (wxTheApp)
            wxTheApp->CallAfter([this, key] { StopTimer(key); });
        return;
    }
    m_timers.erase(key);
}

void WxBackend::QueueChanged(std::thread::id thread) {
    if (thread != g_guiThread || !wxTheApp)
        return;
    if (!m_drainScheduled.exchange(true))
        wxTheApp->CallAfter([this] { Drain(); });
}

void WxBackend::Drain() {
    m_drainScheduled = false;
    if (m_pollDepth > 0) {
        // A message loop of the caller's own polled the toolkit, which
        // brought this call: the queue is that loop's to read (a modal
        // loop whose dialog ended waits for the next message). What it
        // leaves is drained once the poll is over.
        m_drainDeferred = true;
        return;
    }
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            if (wxTheApp)
                wxTheApp->ExitMainLoop();
            return;
        }
        DispatchMessage(&msg);
    }
}

void WxBackend::Poll() {
    // A message loop of the caller's own (a modal loop) keeps the toolkit
    // running through here; never inside a paint, never more than every 10 ms.
    // A modal loop may start from an event handled inside another yield
    // (a key handled while Drain peeks): it yields again, nested, or its
    // window would never paint or see input.
    if (m_painting.hwnd || !wxTheApp || !wxIsMainThread())
        return;
    auto now = std::chrono::steady_clock::now();
    if (now - m_lastPoll < std::chrono::milliseconds(10))
        return;
    m_lastPoll = now;
    ++m_pollDepth;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_ALL);
    } else {
        // Before the main loop runs (start-up) no loop is active: a loop
        // of our own yields, as the application's Yield does then.
        std::unique_ptr<wxEventLoopBase> own(wxTheApp->GetTraits()->CreateEventLoop());
        if (own)
            own->YieldFor(wxEVT_CATEGORY_ALL);
    }
    if (--m_pollDepth == 0 && m_drainDeferred) {
        m_drainDeferred = false;
        QueueChanged(g_guiThread);
    }
}

void WxBackend::CaptureChanged(HWND hwnd) {
    wxWindow* target = NativeOf(hwnd);
    if (target == m_captured)
        return;
    if (m_captured && m_captured->HasCapture())
        m_captured->ReleaseMouse();
    m_captured = nullptr;
    if (target && target->IsShownOnScreen()) {
        target->CaptureMouse();
        m_captured = target;
    }
}

void WxBackend::CaptureLost() {
    m_captured = nullptr;
    if (GetCapture())
        ReleaseCapture();
}

void WxBackend::FocusChanged(HWND hwnd) {
    wxWindow* native = NativeOf(hwnd);
    if (!native || m_settingFocus || wxWindow::FindFocus() == native)
        return;
    m_settingFocus = true;
    native->SetFocus();
    m_settingFocus = false;
}

void WxBackend::FocusIn(HWND hwnd) {
    if (m_settingFocus || GetFocus() == hwnd)
        return;
    m_settingFocus = true;
    SetFocus(hwnd);
    m_settingFocus = false;
}

SHORT WxBackend::KeyState(int virtualKey) {
    virtualKey = GenericKey(virtualKey);
    if (IsToggleKey(virtualKey))
        return AsyncKeyState(virtualKey);
    auto it = m_keysDown.find(virtualKey);
    if (it == m_keysDown.end())
        return AsyncKeyState(virtualKey);
    return static_cast<SHORT>(it->second ? 0x8000 : 0);
}

SHORT WxBackend::AsyncKeyState(int virtualKey) {
    virtualKey = GenericKey(virtualKey);
    wxMouseState mouse = wxGetMouseState();
    bool down = false;
    switch (virtualKey) {
    case VK_LBUTTON:
        down = mouse.LeftIsDown();
        break;
    case VK_RBUTTON:
        down = mouse.RightIsDown();
        break;
    case VK_MBUTTON:
        down = mouse.MiddleIsDown();
        break;
    case VK_XBUTTON1:
        down = mouse.Aux1IsDown();
        break;
    case VK_XBUTTON2:
        down = mouse.Aux2IsDown();
        break;
    default: {
        int key = WxKeyFromVirtual(virtualKey);
        if (key == WXK_NONE)
            return 0;
        // wx answers the toggle keys' lock state, not whether they are held.
        if (IsToggleKey(virtualKey))
            return static_cast<SHORT>(wxGetKeyState(wxKeyCode(key)) ? 1 : 0);
        down = wxGetKeyState(wxKeyCode(key));
    }
    }
    return static_cast<SHORT>(down ? 0x8000 : 0);
}

POINT WxBackend::CursorPos() {
    if (std::this_thread::get_id() != g_guiThread) {
        const std::int64_t packed = g_lastCursor.load();
        return POINT{static_cast<std::int32_t>(packed >> 32), static_cast<std::int32_t>(packed)};
    }
    wxPoint p = wxGetMousePosition();
    g_lastCursor.store((static_cast<std::int64_t>(p.x) << 32) | static_cast<std::uint32_t>(p.y));
    return POINT{p.x, p.y};
}

void WxBackend::SetCursorPos(POINT screen) {
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!top)
        return;
    wxPoint client = top->ScreenToClient(wxPoint(screen.x, screen.y));
    top->WarpPointer(client.x, client.y);
}

void WxBackend::SetCursorShape(HCURSOR cursor) {
    if (!cursor || SystemCursorId(cursor) == 32512)
        wxSetCursor(wxNullCursor);
    else
        wxSetCursor(CursorFromHandle(cursor));
}

SIZE WxBackend::ScreenSize() {
    wxSize size = wxGetDisplaySize();
    return SIZE{size.x, size.y};
}

void WxBackend::Beep(UINT) {
    wxBell();
}

void WxBackend::ScrollBarChanged(HWND hwnd, int bar, const SCROLLINFO& info, bool visible,
                                 UINT disabledArrows) {
    wxWindow* native = NativeOf(hwnd);
    if (!native || !m_ours.count(native))
        return;
    if (auto* hosted = dynamic_cast<HostedWindow*>(native)) {
        if (bar == SB_HORZ || bar == SB_VERT)
            hosted->UpdateScrollBar(bar, info, visible, disabledArrows);
    } else if (auto* control = dynamic_cast<ControlScrollBar*>(native); control && bar == SB_CTL) {
        ApplyScrollInfo(control, info, disabledArrows);
    }
}

void WxBackend::ButtonCheckChanged(HWND hwnd, UINT check) {
    wxWindow* native = NativeOf(hwnd);
    if (native && m_ours.count(native))
        ShowButtonCheck(native, check);
}

bool WxBackend::DefaultProcessing(HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
    // The message of the wx event in hand reached the default handling: wx
    // runs its own for the event as well.
    if (m_delivery.event && m_delivery.message == message)
        m_delivery.event->Skip();
    return false;
}

void WxBackend::Placed(HWND hwnd, const RECT& rect) {
    if (m_placing || !IsWindow(hwnd))
        return;
    m_placing = true;
    NativeWindowMoved(hwnd, rect);
    m_placing = false;
}

} // namespace platform_wx

// The wx backend's classes. Internal to platform_wx.
#pragma once

#include "platform/window/backend.h"
#include "platform/wx/click_order.h"

#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <set>

typedef struct _cairo cairo_t;
class wxClientDC;
class wxEvent;

namespace platform_wx {

class HostedWindow;

// A wx scroll bar the toolkit is never asked to lay out below its smallest
// size (its arrows; GTK asserts when it must): placed smaller, it is hidden
// until it is placed large enough again, whatever its owner shows.
class FittingScrollBar : public wxScrollBar {
public:
    FittingScrollBar(wxWindow* parent, bool vertical);
    bool Show(bool show = true) override;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    // Asks the toolkit again, after a style change.
    void MeasureSmallest();

private:
    wxSize m_smallest;
    bool m_wanted = true; // what the owner asked
    bool m_fits = true;
};

// The frame around a top-level backend window. Closing it asks the window
// (WM_CLOSE); a move or resize by the user goes to the core.
class TopFrame : public wxFrame {
public:
    TopFrame(wxWindow* owner, HWND hwnd, long style);
    void SetHosted(HostedWindow* hosted) { m_hosted = hosted; }

private:
    void OnClose(wxCloseEvent& event);
    void OnMoveOrSize(wxEvent& event);

    HWND m_hwnd;
    HostedWindow* m_hosted = nullptr;
};

// One backend window. It covers the window rectangle (its non-client edge
// and standard scroll bars inside), except under a captioned frame, where
// the frame draws the caption and edges and this window starts at the
// client area.
class HostedWindow : public wxWindow {
public:
    // A top-level window's frame is its parent; the frame takes the window's
    // place and size at once.
    HostedWindow(wxWindow* parent, HWND hwnd, bool coversFrame, TopFrame* frame = nullptr);
    ~HostedWindow() override;

    HWND Handle() const { return m_hwnd; }
    TopFrame* Frame() const { return m_frame; }
    bool CoversFrame() const { return m_coversFrame; }
    // Where the client area starts inside this window.
    wxPoint ClientOffset() const;
    // Takes size, place and scroll bars from the core.
    void ApplyGeometry();
    // The smallest window rectangle the user may size a framed window to.
    // The toolkit holds every resize to its minimum, so while the program
    // itself places the window smaller, that smaller size is the minimum.
    void ApplyMinimumSize(POINT minTrack);
    void UpdateScrollBar(int bar, const SCROLLINFO& info, bool visible, UINT disabledArrows);
    // The core destroys this window: no message goes back to it.
    void Detach() { m_hwnd = nullptr; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollEvent& event);
    void DrawEdge(cairo_t* cr);
    // Sets the frame's minimum for a client size about to be set.
    void UpdateMinimum(wxSize clientSize);

    HWND m_hwnd;
    bool m_coversFrame;
    TopFrame* m_frame = nullptr;
    FittingScrollBar* m_bars[2] = {nullptr, nullptr}; // SB_HORZ, SB_VERT
    wxSize m_minClient;                          // from WM_GETMINMAXINFO; 0 x 0 for none
};

// A native wx control standing for a core window of a built-in control
// class. Made at the core window's place in its parent; when wx destroys the
// control first (its parent went), the core window goes too.
class CoreControl {
public:
    virtual ~CoreControl() = default;
    HWND Handle() const { return m_hwnd; }
    // The core destroys the window: no message goes back to it.
    void Detach() { m_hwnd = nullptr; }

protected:
    explicit CoreControl(HWND hwnd) : m_hwnd(hwnd) {}
    // Puts the made control where the core window is.
    void Place(wxWindow* self) const;
    // From the derived destructor, while the wx control is still whole.
    void Release(wxWindow* self);

private:
    HWND m_hwnd;
};

// A scroll-bar control ("SCROLLBAR" class, or a class copied from it),
// with an arrow at each end. The toolkit's own arrows are drawn but do
// nothing, so a press on one is a line step here, repeated while held.
class ControlScrollBar : public FittingScrollBar, public CoreControl {
public:
    ControlScrollBar(wxWindow* parent, HWND hwnd, bool vertical);
    ~ControlScrollBar() override;

private:
    static int OnGtkPress(void* widget, void* event, ControlScrollBar* self);
    static int OnGtkRelease(void* widget, void* event, ControlScrollBar* self);
    // SB_LINEUP or SB_LINEDOWN for a point on an arrow, else -1.
    int ArrowAt(double x, double y) const;
    void Step();

    wxTimer m_repeat;
    int m_arrowCode = -1; // the arrow held down
};

// The native control for a window of a built-in control class, chosen by
// the class (and for "BUTTON" and "STATIC" by the style); null when the
// window is a plain hosted one.
wxWindow* MakeNativeControl(wxWindow* parent, const NativeWindowRequest& request);
// A "BUTTON" check box or radio button shows its core check state.
void ShowButtonCheck(wxWindow* native, UINT check);
// A control's label shows its window text.
bool ShowControlText(wxWindow* native, LPCSTR text);

// Shows a Windows scroll range on a wx scroll bar.
void ApplyScrollInfo(wxScrollBar* bar, const SCROLLINFO& info, UINT disabledArrows);
// The wx scroll events a bar reports.
constexpr int kScrollEventCount = 9;
extern const wxEventType kScrollEvents[kScrollEventCount];
// Tells the core what the user did to a bar (SB_HORZ, SB_VERT, SB_CTL),
// then shows the core's state again.
void ScrollAction(wxScrollBar* wxBar, HWND hwnd, int bar, wxScrollEvent& event);
// The same for a scroll code of our own making.
void ScrollCodeAction(wxScrollBar* wxBar, HWND hwnd, int bar, int code, int thumbPos);

class CoreTimer : public wxTimer {
public:
    explicit CoreTimer(UINT_PTR key) : m_key(key) {}
    void Notify() override;

private:
    UINT_PTR m_key;
};

class WxBackend : public WindowBackend {
public:
    static WxBackend& Get();

    // --- WindowBackend ---
    void* CreateNativeWindow(const NativeWindowRequest& request) override;
    void DestroyNativeWindow(HWND hwnd, void* native) override;
    void ShowNativeWindow(HWND hwnd, bool visible) override;
    void MoveNativeWindow(HWND hwnd, const RECT& rect) override;
    void SetNativeTitle(HWND hwnd, LPCSTR title) override;
    void ApplySizeLimits(HWND hwnd, const MINMAXINFO& limits) override;
    void EnableNativeWindow(HWND hwnd, bool enabled) override;
    void InvalidateNative(HWND hwnd, const RECT& rect) override;
    void ScrollNative(HWND hwnd, int dx, int dy, const RECT& area) override;
    HDC AcquireDC(HWND hwnd, bool forPaint) override;
    void ReleaseDC(HWND hwnd, HDC dc) override;
    void StartTimer(UINT_PTR key, UINT elapseMs) override;
    void StopTimer(UINT_PTR key) override;
    void QueueChanged(std::thread::id thread) override;
    void Poll() override;
    bool PaintsInToolkitEvents() const override { return true; }
    void CaptureChanged(HWND hwnd) override;
    void FocusChanged(HWND hwnd) override;
    SHORT KeyState(int virtualKey) override;
    SHORT AsyncKeyState(int virtualKey) override;
    POINT CursorPos() override;
    void SetCursorPos(POINT screen) override;
    void SetCursorShape(HCURSOR cursor) override;
    SIZE ScreenSize() override;
    void Beep(UINT type) override;
    void ScrollBarChanged(HWND hwnd, int bar, const SCROLLINFO& info, bool visible,
                          UINT disabledArrows) override;
    void ButtonCheckChanged(HWND hwnd, UINT check) override;
    bool DefaultProcessing(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT* result) override;

    // --- From the wx windows ---
    void Paint(HostedWindow* window, cairo_t* cr, const wxRegion& update);
    void Mouse(HostedWindow* window, wxMouseEvent& event);
    void Key(HostedWindow* window, wxKeyEvent& event);
    void FocusIn(HWND hwnd);
    void CaptureLost();
    // The toolkit placed the window; the core takes the new rectangle.
    void Placed(HWND hwnd, const RECT& rect);
    // Runs what waits in the GUI thread's queue, painting aside: that
    // happens in the paint events. Not while a caller's own loop polls.
    void Drain();

    wxWindow* NativeOf(HWND hwnd) const;
    // The client offset of a window's native inside it (0 for adopted ones).
    wxPoint OffsetOf(HWND hwnd) const;
    void ForgetNative(wxWindow* window) { m_ours.erase(window); }

private:
    // The wx event being turned into a message, for DefaultProcessing.
    struct Delivery {
        HWND hwnd;
        UINT message;
        wxEvent* event;
    };
    struct Painting {
        HWND hwnd = nullptr;
        cairo_t* cr = nullptr;
        wxPoint offset;
    };
    void NoteEventKeys(const wxKeyboardState& state);
    void NoteEventButtons(const wxMouseState& state);
    LRESULT Deliver(HWND hwnd, UINT message, wxEvent& event, POINT screen, int wheel);

    std::set<wxWindow*> m_ours;
    std::map<UINT_PTR, std::unique_ptr<CoreTimer>> m_timers;
    std::map<HDC, std::unique_ptr<wxClientDC>> m_clientDCs;
    std::set<HDC> m_paintDCs;
    std::map<int, bool> m_keysDown; // the key state as of the last input event
    std::set<int> m_repeating;
    ClickCounter m_clicks;
    bool m_pressed[3] = {false, false, false}; // left, right, middle
    Delivery m_delivery{};
    Painting m_painting;
    wxWindow* m_captured = nullptr;
    bool m_settingFocus = false;
    bool m_placing = false;
    int m_pollDepth = 0;         // Polls running, nested
    bool m_drainDeferred = false; // a drain came while a Poll ran
    std::atomic<bool> m_drainScheduled{false};
    std::chrono::steady_clock::time_point m_lastPoll{};
};

} // namespace platform_wx

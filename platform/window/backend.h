// The narrow interface between the window core and what shows windows: the
// headless backend (the default; tests) and the wx backend (the program).
// The core keeps handles, classes, messages, queues, timers' ids, capture,
// focus, geometry, update regions and scroll-bar state; a backend mirrors
// windows natively, runs timers, reports input and answers device contexts.
// Native events enter the core through the calls at the end of this file.
#pragma once

#include "platform/export.h"
#include "platform/types.h"
#include "platform/window/window_types.h"

#include <thread>

// A window the core has just registered, for its native counterpart.
struct NativeWindowRequest {
    HWND hwnd;
    HWND parent; // null for a top-level window
    HWND owner;  // the owner of a pop-up, else null
    LPCSTR className;
    LPCSTR title;
    DWORD style; // without WS_VISIBLE: the window is shown later
    DWORD exStyle;
    RECT rect; // in the parent's client coordinates (the screen's for a top-level window)
    // The built-in class whose native control shows the window
    // ("SCROLLBAR", "BUTTON", "STATIC"), or null for a window of its own.
    LPCSTR nativeClass;
};

class PLATFORM_API WindowBackend {
public:
    virtual ~WindowBackend();

    // Answers the backend's own object for the window; the core keeps it
    // (BackendWindowOf) and hands it back at destruction.
    virtual void* CreateNativeWindow(const NativeWindowRequest& request) = 0;
    virtual void DestroyNativeWindow(HWND hwnd, void* native) = 0;
    virtual void ShowNativeWindow(HWND hwnd, bool visible) = 0;
    // The window rectangle, in the parent's client coordinates.
    virtual void MoveNativeWindow(HWND hwnd, const RECT& rect) = 0;
    virtual void SetNativeTitle(HWND hwnd, LPCSTR title);
    // What a top-level window answered to WM_GETMINMAXINFO: the limits of
    // the user's sizing.
    virtual void ApplySizeLimits(HWND hwnd, const MINMAXINFO& limits);
    virtual void EnableNativeWindow(HWND hwnd, bool enabled);

    // A part of the client area became invalid.
    virtual void InvalidateNative(HWND hwnd, const RECT& rect) = 0;
    virtual void ScrollNative(HWND hwnd, int dx, int dy, const RECT& area);
    // Device contexts for a window's client area (null window: the screen).
    virtual HDC AcquireDC(HWND hwnd, bool forPaint);
    virtual void ReleaseDC(HWND hwnd, HDC dc);

    // Runs a timer; when it is due, the backend calls SignalTimer(key).
    virtual void StartTimer(UINT_PTR key, UINT elapseMs) = 0;
    virtual void StopTimer(UINT_PTR key) = 0;
    // Something waits in the queue of `thread` (called from any thread), so
    // a toolkit loop can wake up and drain it with DispatchPendingMessages.
    virtual void QueueChanged(std::thread::id thread);
    // Called before a queue is read: the headless backend fires due timers
    // here; a toolkit may process its pending events.
    virtual void Poll();
    // True when the toolkit's paint events paint every window: a message
    // loop then gets no WM_PAINT from the queue (it would draw nowhere).
    virtual bool PaintsInToolkitEvents() const;

    virtual void CaptureChanged(HWND hwnd); // null: released
    virtual void FocusChanged(HWND hwnd);
    virtual SHORT KeyState(int virtualKey) = 0;
    virtual SHORT AsyncKeyState(int virtualKey);
    virtual POINT CursorPos() = 0;
    virtual void SetCursorPos(POINT screen) = 0;
    virtual void SetCursorShape(HCURSOR cursor);

    virtual SIZE ScreenSize() = 0;
    virtual void Beep(UINT type);

    // The state of a scroll bar after a change (SB_HORZ, SB_VERT, SB_CTL).
    virtual void ScrollBarChanged(HWND hwnd, int bar, const SCROLLINFO& info, bool visible,
                                  UINT disabledArrows);
    // A check box or radio button was checked (BST_CHECKED) or unchecked.
    virtual void ButtonCheckChanged(HWND hwnd, UINT check);

    // DefWindowProc asks here first: true means the toolkit handled the
    // message and *result is the answer.
    virtual bool DefaultProcessing(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT* result);
};

// Installs a backend (not owned; it must outlive its windows) before the
// first window is made. Null restores the headless backend.
PLATFORM_API void SetWindowBackend(WindowBackend* backend);
PLATFORM_API WindowBackend& CurrentWindowBackend();

// --- Calls for backends ---

PLATFORM_API void* BackendWindowOf(HWND hwnd);
// Gives an existing native window a handle, so it can parent core windows
// and receive their messages through `proc`. No creation messages are sent;
// DestroyWindow works as for any window. `rect` is in the parent's client
// coordinates (the screen's without a parent).
PLATFORM_API HWND AdoptNativeWindow(void* native, HWND parent, WNDPROC proc, DWORD style,
                                    const RECT& rect);
// A timer the backend runs became due.
PLATFORM_API void SignalTimer(UINT_PTR key);
// A mouse message as Windows delivers it: to the capture window if there is
// one, else to `under` (WM_MOUSEWHEEL: to the focus window); WM_SETCURSOR
// first when nothing has the capture; wParam gets the MK_ flags from the key
// state (and the wheel delta), lParam the client coordinates (screen ones
// for the wheel). Disabled windows get nothing. Answers the result.
PLATFORM_API LRESULT DeliverMouseInput(HWND under, UINT message, POINT screen, int wheelDelta);
// A key message (WM_KEYDOWN, WM_CHAR...) to the focus window.
PLATFORM_API LRESULT DeliverKeyInput(UINT message, WPARAM wParam, LPARAM lParam);
// The user worked a scroll bar: WM_HSCROLL or WM_VSCROLL with the code (and
// the thumb position for SB_THUMBTRACK and SB_THUMBPOSITION), to the
// control's parent for SB_CTL, else to the window itself.
PLATFORM_API void DeliverScrollAction(HWND hwnd, int bar, int code, int thumbPos);
// The user clicked the native control of a "BUTTON": what a click does in
// the core (check state, BN_CLICKED to the parent) follows.
PLATFORM_API void ButtonClicked(HWND hwnd);
// The toolkit asks to paint an area of a window's client (a paint event):
// it joins the window's update region, to be erased and painted by the
// WM_PAINT that follows. Nothing is invalidated natively, and the children
// are left alone: the toolkit paints what it exposes of them itself.
PLATFORM_API void NativeAreaExposed(HWND hwnd, const RECT& rect);
// The toolkit moved or sized a window itself (the user dragged a frame):
// the core takes the rectangle and sends the messages of SetWindowPos.
PLATFORM_API void NativeWindowMoved(HWND hwnd, const RECT& rect);

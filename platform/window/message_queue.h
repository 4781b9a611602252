// Sending and posting messages. Sent messages run the window procedure at
// once on the calling thread; posted ones wait in the queue of the thread
// that owns the window until that thread takes them (PeekMessage or
// GetMessage) and dispatches them. Any thread may post; only the owning
// thread may send.
#pragma once

#include "platform/export.h"
#include "platform/types.h"
#include "platform/window/messages.h"
#include "platform/window/window_types.h"

#include <memory>

PLATFORM_API LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_API BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(hwnd, message, wParam, lParam);
}
inline BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessage(hwnd, message, wParam, lParam);
}

// Posts a message whose lParam points to a heap payload. Once the message is
// taken off the queue for a live window the receiver owns the payload and
// frees it (the program's WM_USER+1 handlers delete their records). A
// message that never gets there (the window is foreign or destroyed first,
// or the post fails) frees the payload with `discard`.
PLATFORM_API BOOL PostMessageWithPayload(HWND hwnd, UINT message, WPARAM wParam, void* payload,
                                         void (*discard)(void*));
template <class T>
BOOL PostOwnedMessage(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<T> payload) {
    return PostMessageWithPayload(hwnd, message, wParam, payload.release(),
                                  [](void* p) { delete static_cast<T*>(p); });
}

// hwnd null: any window of the thread and thread messages. min and max both 0:
// every message. Posted messages come first, then WM_QUIT, then WM_PAINT for
// a visible window with something to paint, then WM_TIMER for due timers.
PLATFORM_API BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Waits for a message; FALSE for WM_QUIT, -1 on a foreign filter window.
PLATFORM_API BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Characters reach windows as WM_CHAR from the backends, so this only tells
// key messages apart (nonzero for them), as Windows answers.
PLATFORM_API BOOL TranslateMessage(const MSG* msg);
// A WM_TIMER with a timer procedure in lParam calls that procedure, but only
// when it is the procedure of a live timer of that window and id. An input
// message passes the pre-translate hook first.
PLATFORM_API LRESULT DispatchMessage(const MSG* msg);
inline LRESULT DispatchMessageA(const MSG* msg) {
    return DispatchMessage(msg);
}
PLATFORM_API void PostQuitMessage(int exitCode);
// Whether keyboard or mouse messages wait in the calling thread's queue.
PLATFORM_API BOOL GetInputState();
// Screen position (x low word, y high word) and time of the last message
// taken from the calling thread's queue.
PLATFORM_API DWORD GetMessagePos();
PLATFORM_API LONG GetMessageTime();

// One process-wide function that sees every input message (keys,
// characters, mouse buttons, moves, the wheel) before any window: posted
// ones in DispatchMessage, the backends' own in DeliverKeyInput and
// DeliverMouseInput. Answering TRUE swallows the message. Sent messages
// never pass it. Answers the hook it replaces, so a later installer can
// call that one from its own and put it back when done; null removes it.
using PreTranslateHook = BOOL (*)(MSG* msg);
PLATFORM_API PreTranslateHook SetPreTranslateHook(PreTranslateHook hook);

// Dispatches what waits in the calling thread's queue until it is empty,
// painting each window at most once; answers how many were dispatched. The
// headless backend's pump, and a backend's way to drain the queue.
PLATFORM_API int DispatchPendingMessages();

// A message number from 0xC000 up, the same for the same name whatever its
// case; 0 for an empty name.
PLATFORM_API UINT RegisterWindowMessage(LPCSTR name);

// Default handling: WM_NCCREATE sets the title and answers TRUE, WM_CLOSE
// destroys the window, WM_PAINT validates, WM_ERASEBKGND fills the client
// area with the class background brush, WM_SETTEXT/WM_GETTEXT keep the
// title, WM_WINDOWPOSCHANGED sends WM_MOVE and WM_SIZE, WM_SETCURSOR sets
// the class cursor, WM_MOUSEWHEEL and WM_MOUSEACTIVATE go to the parent,
// WM_CANCELMODE releases the capture. The backend sees every message first
// and may run its toolkit's own default instead.
PLATFORM_API LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}
PLATFORM_API LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam,
                                    LPARAM lParam);
inline LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    return CallWindowProc(proc, hwnd, message, wParam, lParam);
}

// Window classes, creation and destruction, the window tree and the values a
// window carries. Handles come from one process-wide registry and are never
// reused: once a window is destroyed its handle stays foreign (IsWindow is
// false and every call on it fails). A window belongs to the thread that
// created it; only that thread may send to it, change or destroy it.
#pragma once

#include "platform/export.h"
#include "platform/types.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/window_types.h"

// Classes are process-wide, named case-insensitively; the instance handle is
// kept but plays no part in the look-up. "SCROLLBAR", "BUTTON" and "STATIC"
// are built in (platform/window/controls.h). A class registered with the
// attributes GetClassInfo answers for one of them (a copy with a procedure
// of its own, which passes on what it leaves to the built-in procedure)
// keeps that control's native kind: the backend shows its windows as it
// shows the built-in's.
PLATFORM_API ATOM RegisterClass(const WNDCLASS* wc);
PLATFORM_API BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
PLATFORM_API BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);
PLATFORM_API ULONG_PTR GetClassLongPtr(HWND hwnd, int index);
PLATFORM_API int GetClassName(HWND hwnd, LPSTR buffer, int bufferSize);

// Sends WM_NCCREATE, WM_CREATE (lParam: CREATESTRUCT), WM_SIZE and WM_MOVE,
// then shows the window when WS_VISIBLE was asked for. For a child window
// `menu` carries the control id. Null when the class is unknown, the parent
// is foreign, WM_NCCREATE answers FALSE or WM_CREATE answers -1.
PLATFORM_API HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                 int x, int y, int width, int height, HWND parent, HMENU menu,
                                 HINSTANCE instance, LPVOID param);
inline HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}
inline HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}

// Destroys the owned pop-ups first, then sends WM_DESTROY to the window and
// its descendants (parents before children) and WM_NCDESTROY to them
// (children before parents). Timers, posted messages, capture and focus of
// the destroyed windows go with them.
PLATFORM_API BOOL DestroyWindow(HWND hwnd);
PLATFORM_API BOOL IsWindow(HWND hwnd);

// The desktop: parent of the top-level windows, the size of the screen.
PLATFORM_API HWND GetDesktopWindow();

// The parent of a child window, the owner of a pop-up, else null.
PLATFORM_API HWND GetParent(HWND hwnd);
PLATFORM_API HWND GetWindow(HWND hwnd, UINT relation);
PLATFORM_API BOOL IsChild(HWND parent, HWND hwnd);
PLATFORM_API HWND GetDlgItem(HWND parent, int id);
PLATFORM_API int GetDlgCtrlID(HWND hwnd);
// Top-level windows by class and title; either may be null to match any.
PLATFORM_API HWND FindWindow(LPCSTR className, LPCSTR windowName);

PLATFORM_API LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
PLATFORM_API LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
PLATFORM_API LONG GetWindowLong(HWND hwnd, int index);
PLATFORM_API LONG SetWindowLong(HWND hwnd, int index, LONG value);

// Through WM_SETTEXT and WM_GETTEXT, so a window procedure may answer them.
PLATFORM_API BOOL SetWindowText(HWND hwnd, LPCSTR text);
PLATFORM_API int GetWindowText(HWND hwnd, LPSTR buffer, int bufferSize);
PLATFORM_API int GetWindowTextLength(HWND hwnd);
inline int GetWindowTextA(HWND hwnd, LPSTR buffer, int bufferSize) {
    return GetWindowText(hwnd, buffer, bufferSize);
}

// The object that owns a window and a kind tag, so an interface can accept
// only its own windows. A foreign handle answers null and 0.
PLATFORM_API BOOL SetWindowObject(HWND hwnd, void* object);
PLATFORM_API void* GetWindowObject(HWND hwnd);
PLATFORM_API BOOL SetWindowKind(HWND hwnd, DWORD kind);
PLATFORM_API DWORD GetWindowKind(HWND hwnd);

// Mouse capture, keyboard focus, key and button state, the cursor.
// Capture and focus belong to the calling thread.
#pragma once

#include "platform/export.h"
#include "platform/types.h"
#include "platform/window/window_types.h"

// Answers the window that had the capture. The window losing it gets
// WM_CAPTURECHANGED with the new capture window in lParam.
PLATFORM_API HWND SetCapture(HWND hwnd);
PLATFORM_API BOOL ReleaseCapture();
PLATFORM_API HWND GetCapture();

// Answers the window that had the focus (null on failure: a foreign or
// disabled window). Sends WM_KILLFOCUS to the old window (wParam: the new
// one), then WM_SETFOCUS to the new one (wParam: the old one).
PLATFORM_API HWND SetFocus(HWND hwnd);
PLATFORM_API HWND GetFocus();
// The top-level window that holds the focus.
PLATFORM_API HWND GetActiveWindow();

// High bit: the key is down; low bit: the key is toggled (Caps Lock, Scroll
// Lock...). The mouse buttons are VK_LBUTTON, VK_RBUTTON, VK_MBUTTON.
PLATFORM_API SHORT GetKeyState(int virtualKey);
PLATFORM_API SHORT GetAsyncKeyState(int virtualKey);

// Screen coordinates.
PLATFORM_API BOOL GetCursorPos(POINT* point);
PLATFORM_API BOOL SetCursorPos(int x, int y);

// The system cursors (instance null, IDC_ names); other cursors are not
// kept as resources and answer null.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)
// The cursors of panning with the middle button, under numbers of the
// layer's own: all directions, vertical, horizontal, up, down, left, right.
#define IDC_PANALL MAKEINTRESOURCE(32760)
#define IDC_PANVERT MAKEINTRESOURCE(32761)
#define IDC_PANHORZ MAKEINTRESOURCE(32762)
#define IDC_PANUP MAKEINTRESOURCE(32763)
#define IDC_PANDOWN MAKEINTRESOURCE(32764)
#define IDC_PANLEFT MAKEINTRESOURCE(32765)
#define IDC_PANRIGHT MAKEINTRESOURCE(32766)
PLATFORM_API HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// Answers the previous cursor.
PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
PLATFORM_API HCURSOR GetCursor();
// The IDC_ number of a system or pan cursor (32512 for the arrow), 0 for
// others.
PLATFORM_API WORD SystemCursorId(HCURSOR cursor);

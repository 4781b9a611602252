// Where windows are and whether they show: rectangles, coordinate
// conversion, moving, showing and enabling.
#pragma once

#include "platform/export.h"
#include "platform/types.h"
#include "platform/window/window_types.h"

PLATFORM_API BOOL GetClientRect(HWND hwnd, RECT* rect);
// Screen coordinates.
PLATFORM_API BOOL GetWindowRect(HWND hwnd, RECT* rect);
PLATFORM_API BOOL ClientToScreen(HWND hwnd, POINT* point);
PLATFORM_API BOOL ScreenToClient(HWND hwnd, POINT* point);
// A null window stands for the screen. Answers the horizontal offset in the
// low word and the vertical one in the high word.
PLATFORM_API int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// Sends WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED; the default handling
// of the latter sends WM_MOVE and WM_SIZE when the client area moved or
// changed size.
PLATFORM_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                               UINT flags);
PLATFORM_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);

// Answers whether the window was visible before. Sends WM_SHOWWINDOW when
// the visibility changes.
PLATFORM_API BOOL ShowWindow(HWND hwnd, int command);
// True when the window and all its ancestors are visible.
PLATFORM_API BOOL IsWindowVisible(HWND hwnd);
PLATFORM_API BOOL IsIconic(HWND hwnd);
PLATFORM_API BOOL IsZoomed(HWND hwnd);

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
using LPWINDOWPLACEMENT = WINDOWPLACEMENT*;
// The window rectangle (in the parent's client coordinates, the screen's
// for a top-level window) as the normal position: the layer keeps no
// separate restored rectangle. The show state is SW_SHOWMINIMIZED,
// SW_SHOWMAXIMIZED or SW_SHOWNORMAL, from IsIconic and IsZoomed.
PLATFORM_API BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);

// A top-level window is asked WM_GETMINMAXINFO when it is made, when it is
// shown and when the user sizes it; the backend applies the answer to what
// the user can do (SetWindowPos is not limited by it).

// Answers whether the window was disabled before. Disabling sends
// WM_CANCELMODE and takes the focus away from the window and its children;
// a change sends WM_ENABLE.
PLATFORM_API BOOL EnableWindow(HWND hwnd, BOOL enable);
PLATFORM_API BOOL IsWindowEnabled(HWND hwnd);

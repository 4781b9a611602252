// Invalidation and painting. Each window keeps an update region in client
// coordinates; WM_PAINT is generated for a visible window while it is not
// empty. Invalidating a window without WS_CLIPCHILDREN reaches its children
// too, as on Windows.
#pragma once

#include "platform/export.h"
#include "platform/types.h"
#include "platform/window/window_types.h"

// rect null: the whole client area. A hidden window collects nothing (it is
// painted whole when shown).
PLATFORM_API BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
PLATFORM_API BOOL ValidateRect(HWND hwnd, const RECT* rect);
// The same with a region (client coordinates); region null: the whole
// client area.
PLATFORM_API BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
PLATFORM_API BOOL ValidateRgn(HWND hwnd, HRGN region);
// Copies the update region into `region`; answers its kind (NULLREGION,
// SIMPLEREGION, COMPLEXREGION) or ERROR.
PLATFORM_API int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
// The bounding box of the update region; FALSE when it is empty.
PLATFORM_API BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT to the window and then its children that have something to
// paint, without going through the queue.
PLATFORM_API BOOL UpdateWindow(HWND hwnd);

// Sends WM_ERASEBKGND when an erase is pending, fills rcPaint with the
// update box and validates the window. The device context comes from the
// backend (the headless one hands out a memory DC of the client size).
PLATFORM_API HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
PLATFORM_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// A device context for the client area (null window: the screen).
PLATFORM_API HDC GetDC(HWND hwnd);
PLATFORM_API int ReleaseDC(HWND hwnd, HDC dc);

// Moves what the area shows by (dx, dy): the part of the update region in
// the area moves with it and the uncovered strip becomes invalid. Without an
// area the whole client scrolls and the child windows move along.
PLATFORM_API BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* area, const RECT* clip);

// Scroll bars: the standard bars of a window (SB_HORZ, SB_VERT: shown with
// WS_HSCROLL/WS_VSCROLL, taken from the client area) and scroll-bar
// controls (SB_CTL on a window of the "SCROLLBAR" class or a class built on
// its procedure). Values are clamped as Windows does: the page to
// 0..max-min+1, the position to min..max-max(page-1,0); a range with min
// above max becomes 0..0. A standard bar hides itself when the page covers
// the whole range, unless SIF_DISABLENOSCROLL asks to disable it instead.
#pragma once

#include "platform/export.h"
#include "platform/types.h"
#include "platform/window/window_types.h"

// Answers the position after the change.
PLATFORM_API int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
PLATFORM_API BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
PLATFORM_API BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
PLATFORM_API BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
// Answers the previous position.
PLATFORM_API int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
PLATFORM_API int GetScrollPos(HWND hwnd, int bar);
PLATFORM_API BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
// FALSE when the arrows already were in that state.
PLATFORM_API BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

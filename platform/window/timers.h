// Timers. A due timer leaves one WM_TIMER (wParam: id, lParam: the timer
// procedure or 0) in its thread's queue; it does not pile up while the queue
// is not read. Intervals below 10 ms count as 10 ms, as on Windows.
#pragma once

#include "platform/export.h"
#include "platform/types.h"
#include "platform/window/window_types.h"

// With a window: the timer (window, id), replacing one with the same id;
// answers the id (1 for id 0). Without a window: a new timer of the calling
// thread, or the one whose id is given; answers its id. 0 on failure.
PLATFORM_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
PLATFORM_API BOOL KillTimer(HWND hwnd, UINT_PTR id);

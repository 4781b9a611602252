// The wx backend of the window layer: one wxWindow per backend window, wx
// events turned into the Windows messages, timers on wxTimer, painting with
// the cairo context of the wx paint event. The program installs it at start,
// after wxWidgets is initialised and before its first window.
#pragma once

#include "platform/types.h"
#include "platform/window/window_types.h"
#include "platform/wx/export.h"

class wxWindow;

// Installs the wx window backend, the wx responder, the wx clipboard and the
// GTK printers for the whole process. Call once, on the GUI thread.
PLATFORM_WX_API void InstallWxBackend();

// Gives any wx window a handle, so that it can parent backend windows and
// receive their messages (WM_COMMAND, WM_NOTIFY...) through `proc`. The same
// window answers the same handle; the handle is destroyed with the window.
// The nearest ancestor with a handle becomes its parent.
PLATFORM_WX_API HWND HandleForWxWindow(wxWindow* window, WNDPROC proc);
// The handle a wx window was given or the backend made for it, else null
// (none is made).
PLATFORM_WX_API HWND HandleOfWxWindow(wxWindow* window);
// The wx window behind a handle (made by the backend or given one), or null.
PLATFORM_WX_API wxWindow* WxWindowOf(HWND hwnd);

// Waiting for a started installer to show its window. On X11 the top-level
// client windows (_NET_CLIENT_LIST, or the root's children and their
// children when no window manager keeps that list) are searched for a title
// (_NET_WM_NAME, else WM_NAME) holding the text. Without a display there
// is no window to see, so the wait lasts until the installer ends.
#pragma once

#include "platform/cstring.h"
#include "platform/process.h"

#include <functional>

namespace sundry::internal {

enum class SetupWait { WindowFound, InstallerEnded, GaveUp };

// Up to `tries` looks, delay(1000) between two of them (the caller's delay
// keeps its windows answering).
SetupWait WaitForSetupWindow(const CString& title, Process& installer, int tries,
                             const std::function<void(unsigned milliseconds)>& delay);

// One look at the display named by $DISPLAY; false when none opens.
bool IsWindowTitled(const CString& title);

} // namespace sundry::internal

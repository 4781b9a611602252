// System values at a fixed 96 dpi: metrics, double-click time, wheel lines.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

// The screen size comes from the backend; every other value is fixed.
PLATFORM_API int GetSystemMetrics(int index);
PLATFORM_API UINT GetDoubleClickTime();
// SPI_GETWHEELSCROLLLINES (3) only; other actions answer FALSE.
PLATFORM_API BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);
// Passed to the backend; the headless one makes no sound.
PLATFORM_API BOOL MessageBeep(UINT type);

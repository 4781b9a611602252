// Memory DCs with a colour bitmap of their own, for backends that hand out a
// DC whose drawing nothing shows (measuring, headless painting).
#pragma once

#include "platform/export.h"
#include "platform/types.h"

// A colour memory DC of at least 1 x 1 pixels; null when it cannot be had.
PLATFORM_API HDC CreateScratchDC(int width, int height);
// Deletes a DC made by CreateScratchDC with its bitmap; FALSE for any
// other DC, which is left alone.
PLATFORM_API BOOL DeleteScratchDC(HDC dc);

// The character set and height of the stock user-interface font
// (DEFAULT_GUI_FONT), which the regional settings and the code-page tables
// read.
#pragma once

#include "platform/types.h"

// Read once; the cache starts at 1, meaning not yet read.
BYTE GetDefaultGuiCharset();
LONG GetDefaultGuiFontHeight();

// Icons made by the platform layer shown as wx cursors.
#pragma once

#include "platform/gdi/icons.h"
#include "platform/wx/export.h"

#include <wx/cursor.h>
#include <wx/image.h>

namespace platform_wx {

// The icon's pixels with their transparency and hot spot.
PLATFORM_WX_API wxImage ImageFromIcon(const IconImage& icon);
PLATFORM_WX_API wxCursor CursorFromIcon(const IconImage& icon);

} // namespace platform_wx

// Icons made by the platform layer, and the system cursors, shown as wx
// cursors.
#pragma once

#include "platform/gdi/icons.h"
#include "platform/wx/export.h"

#include <wx/cursor.h>
#include <wx/image.h>

namespace platform_wx {

// The icon's pixels with their transparency and hot spot.
PLATFORM_WX_API wxImage ImageFromIcon(const IconImage& icon);
PLATFORM_WX_API wxCursor CursorFromIcon(const IconImage& icon);
// The wx cursor of any cursor handle: an icon made by the layer, a pan
// cursor, or a system cursor (IDC_HAND is wx's hand); the arrow for others.
PLATFORM_WX_API wxCursor CursorFromHandle(HCURSOR cursor);

} // namespace platform_wx

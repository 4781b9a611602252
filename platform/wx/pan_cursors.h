// The cursors of middle-button panning on the wx side, which the backend
// shows for the layer's pan cursors.
#pragma once

#include "platform/types.h"
#include "platform/wx/export.h"

#include <wx/cursor.h>
#include <wx/image.h>

namespace platform_wx {

// Whether the number is one of the layer's pan cursors (IDC_PANALL ...).
PLATFORM_WX_API bool IsPanCursor(WORD id);
// The theme's cursor of that meaning ("all-scroll", "ns-resize" ...), or
// arrows drawn here where the theme has none. Made once per number.
PLATFORM_WX_API wxCursor PanCursor(WORD id);
// The drawn arrows: 32 x 32 with the hot spot in the middle.
PLATFORM_WX_API wxImage DrawnPanArrows(WORD id);

} // namespace platform_wx

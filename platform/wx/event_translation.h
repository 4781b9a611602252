// wx events in the Windows terms a window procedure expects, for wx windows
// of our own that take the events themselves: the scroll codes of a
// scroll bar's or a window's own bar, and the wheel's delta.
#pragma once

#include "platform/wx/export.h"

#include <wx/event.h>

// SB_LINEUP ... SB_ENDSCROLL for a scroll bar's event (wxEVT_SCROLL_...) or
// a window's own bar (wxEVT_SCROLLWIN_...); -1 for other events.
PLATFORM_WX_API int ScrollCodeFromWx(wxEventType type);
// The wheel's turn in WHEEL_DELTA units per notch: positive away from the
// user, negative toward the user.
PLATFORM_WX_API int WheelDeltaFromWx(const wxMouseEvent& event);

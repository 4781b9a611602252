// The numbers by which a host names a live view (GetWS): 32-bit, never 0
// and never given twice, so a number kept past its view's end names
// nothing. CopyCells, "/HSS:" names and the book exchanges between views
// find the other view through them.
#pragma once

#include "platform/c_types.h"

class CWBView;
class CWBWindowView;

// The view's number, given on first request; 0 once the numbers are used
// up.
LONG ViewIdOf(CWBView* view);
// The live view of a number; null for 0, an unknown number or a view that
// went.
CWBView* ViewOfId(long id);
// The same for a window view; null for any other.
CWBWindowView* WindowViewOfId(long id);
// A view going away: its number names nothing from now on.
void ForgetViewId(CWBView* view);

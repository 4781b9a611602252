// A wx report list's geometry as the plain hit test reads it, in the list's
// client coordinates (header included), and the way from the coordinates
// of its row area (where the mouse events arrive) to those.
#pragma once

#include "VexaExt/lists/ReportHitTest.h"

#include <wx/gdicmn.h>

class wxListCtrl;
class wxWindow;

namespace vexaext {

ReportGeometry ReportGeometryOf(const wxListCtrl& list);
// A point of the window that draws the rows, in the list's coordinates.
POINT ListPointFromRowArea(const wxListCtrl& list, const wxPoint& point);
// The window that draws the rows and gets the mouse.
wxWindow* RowArea(wxListCtrl& list);

} // namespace vexaext

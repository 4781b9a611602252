// Flat fills and frames for the splitters' bars and pane borders, pixel for
// pixel as the class library's device context draws them, on a wx DC.
#pragma once

#include "platform/types.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;

namespace vexaext {

wxRect ToWxRect(const RECT& rect);
RECT ToRect(const wxRect& rect);
wxColour ToWxColour(COLORREF colour);

void FillSolidRect(wxDC& dc, const wxRect& rect, const wxColour& colour);
// A frame one pixel wide on the rectangle's edge.
void FrameSolidRect(wxDC& dc, const wxRect& rect, const wxColour& colour);
// The top and left edges in one colour, the bottom and right in the other.
void Draw3dRect(wxDC& dc, const wxRect& rect, const wxColour& topLeft, const wxColour& bottomRight);

} // namespace vexaext

#include "VexaExt/window/SplitterDrawing.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

namespace vexaext {

wxRect ToWxRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

RECT ToRect(const wxRect& rect) {
    return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

wxColour ToWxColour(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

void FillSolidRect(wxDC& dc, const wxRect& rect, const wxColour& colour) {
    if (rect.width <= 0 || rect.height <= 0)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(rect);
}

void FrameSolidRect(wxDC& dc, const wxRect& rect, const wxColour& colour) {
    Draw3dRect(dc, rect, colour, colour);
}

void Draw3dRect(wxDC& dc, const wxRect& rect, const wxColour& topLeft,
                const wxColour& bottomRight) {
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    FillSolidRect(dc, {x, y, w - 1, 1}, topLeft);
    FillSolidRect(dc, {x, y, 1, h - 1}, topLeft);
    FillSolidRect(dc, {x + w - 1, y, 1, h}, bottomRight);
    FillSolidRect(dc, {x, y + h - 1, w, 1}, bottomRight);
}

} // namespace vexaext

// CWBWindowView: the pan icon, three small glyphs drawn in code: arrows in
// both directions, left and right only, or up and down only.
#include "engine/view/window_view.h"

#include "engine/view/ws_app.h"
#include "platform/gdi/dc.h"

namespace {
// The icon's square: 22 pixels from the origin - 11.
constexpr int kIconHalf = 11;
constexpr int kArrowReach = 9;
constexpr int kArrowWidth = 4;

void Arrow(HDC dc, POINT centre, int dx, int dy) {
    const POINT tip{centre.x + dx * kArrowReach, centre.y + dy * kArrowReach};
    const POINT base{centre.x + dx * (kArrowReach - kArrowWidth),
                     centre.y + dy * (kArrowReach - kArrowWidth)};
    const POINT points[3] = {tip,
                             {base.x + dy * kArrowWidth, base.y + dx * kArrowWidth},
                             {base.x - dy * kArrowWidth, base.y - dx * kArrowWidth}};
    ::Polygon(dc, points, 3);
}
} // namespace

void CWBWindowView::DrawPanIcon(HDC dc) {
    if (dc == nullptr)
        return;
    const bool vertical = SheetWindow().vScrollMode != CWBSheetWindow::kScrollHidden;
    const bool horizontal = SheetWindow().hScrollMode != CWBSheetWindow::kScrollHidden;
    const POINT centre = m_panOrigin;
    const int saved = ::SaveDC(dc);
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::SelectObject(dc, ::GetStockObject(WHITE_BRUSH));
    ::Ellipse(dc, centre.x - kIconHalf, centre.y - kIconHalf, centre.x + kIconHalf,
              centre.y + kIconHalf);
    ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
    ::Ellipse(dc, centre.x - 2, centre.y - 2, centre.x + 2, centre.y + 2);
    // Both modes on, or only the horizontal: left and right; both, or only
    // the vertical (the icon when neither is on): up and down.
    const bool showHorizontal = horizontal;
    const bool showVertical = vertical || !horizontal;
    if (showHorizontal) {
        Arrow(dc, centre, -1, 0);
        Arrow(dc, centre, 1, 0);
    }
    if (showVertical) {
        Arrow(dc, centre, 0, -1);
        Arrow(dc, centre, 0, 1);
    }
    ::RestoreDC(dc, saved);
}

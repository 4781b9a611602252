// ViewInfo: cell ranges, drawing-object anchors and cell corners as pixels.
#include "engine/core/layout/view_info.h"

#include "engine/core/model/ranges.h"

// The columns give the rectangle's horizontal edges and the rows its vertical ones. The rectangle
// is written before the visibility test, so it holds both spans even when 0 is returned.
int ViewInfo::CellsToRect(LONG row1, LONG col1, LONG row2, LONG col2, RECT* rect) const {
    const AxisInfo::Shown across = m_columns.ShowRange(col1, col2);
    const AxisInfo::Shown down = m_rows.ShowRange(row1, row2);
    *rect = {across.span.start, down.span.start, across.span.end, down.span.end};
    if (across.visibility == 0 || down.visibility == 0)
        return 0;
    // Both axes must report 1 for a result of 1; columns at 1 with rows at 2 give 2.
    return across.visibility == 1 && down.visibility == 1 ? 1 : 2;
}

RECT ViewInfo::AnchorToRect(const CWBObjAnchor& anchor) const {
    return {m_columns.AnchorPixel(anchor.col1, anchor.colFrac1, AxisInfo::kColumnScale),
            m_rows.AnchorPixel(anchor.row1, anchor.rowFrac1, AxisInfo::kRowScale),
            m_columns.AnchorPixel(anchor.col2, anchor.colFrac2, AxisInfo::kColumnScale),
            m_rows.AnchorPixel(anchor.row2, anchor.rowFrac2, AxisInfo::kRowScale)};
}

// Reverses AnchorToRect edge by edge. Left and right go through the column axis and top and bottom
// through the row axis, each with the scale AnchorToRect uses there, or the fractions would not
// convert back.
CWBObjAnchor ViewInfo::RectToAnchor(const RECT& rect) const {
    CWBObjAnchor anchor;
    // Four lookups share this variable, so its value has to be stored in the anchor before the
    // next lookup overwrites it.
    int fraction = 0;
    m_columns.PixelToIndex(rect.left, AxisInfo::kColumnScale, &anchor.col1, &fraction);
    anchor.colFrac1 = static_cast<WORD>(fraction);
    m_rows.PixelToIndex(rect.top, AxisInfo::kRowScale, &anchor.row1, &fraction);
    anchor.rowFrac1 = static_cast<WORD>(fraction);
    m_columns.PixelToIndex(rect.right, AxisInfo::kColumnScale, &anchor.col2, &fraction);
    anchor.colFrac2 = static_cast<WORD>(fraction);
    m_rows.PixelToIndex(rect.bottom, AxisInfo::kRowScale, &anchor.row2, &fraction);
    anchor.rowFrac2 = static_cast<WORD>(fraction);
    return anchor;
}

POINT ViewInfo::SnapToCellCorner(POINT point) const {
    return {m_columns.SnapToBoundary(point.x, AxisInfo::kColumnScale),
            m_rows.SnapToBoundary(point.y, AxisInfo::kRowScale)};
}

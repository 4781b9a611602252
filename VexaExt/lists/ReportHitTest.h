// Which cell of a report-view list lies under a point. The toolkit's list
// answers rows only, so the column comes from the column widths walked from
// the row's left edge (which the horizontal scrolling moves).
// Coordinates are the list's client coordinates, header included.
#pragma once

#include "platform/types.h"

#include <vector>

namespace vexaext {

// Sub-item hit flags (the list's own values).
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;

struct ReportRow {
    int index = 0;
    RECT bounds{}; // the whole row, from the first column's left edge
};

struct ReportGeometry {
    bool reportView = true;
    // The rows from the top visible one through top + rows per page, not
    // beyond the last item.
    std::vector<ReportRow> rows;
    std::vector<int> columnWidths; // in index order
    int clientRight = 0;
    int smallIconWidth = 0; // 0: the list shows no images
};

struct SubItemHit {
    int row = -1;
    int column = -1;
    UINT flags = LVHT_NOWHERE;
};

// The cell under the point: column number and rectangle (its right edge
// clipped at the client's), and the row; -1 outside report view or any cell.
int CellRectFromPoint(const ReportGeometry& list, POINT point, RECT* cell, int* column);
// The sub-item hit test: on the image of column 0 LVHT_ONITEMICON, on any
// other part of a cell LVHT_ONITEMLABEL, elsewhere LVHT_NOWHERE.
SubItemHit SubItemHitTest(const ReportGeometry& list, POINT point);

} // namespace vexaext

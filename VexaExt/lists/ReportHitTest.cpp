#include "VexaExt/lists/ReportHitTest.h"

#include <algorithm>

namespace vexaext {
namespace {

bool InRow(const RECT& row, POINT point) {
    return point.x >= row.left && point.x < row.right && point.y >= row.top && point.y < row.bottom;
}

} // namespace

int CellRectFromPoint(const ReportGeometry& list, POINT point, RECT* cell, int* column) {
    if (!list.reportView)
        return -1;
    for (const ReportRow& row : list.rows) {
        if (!InRow(row.bounds, point))
            continue;
        int left = row.bounds.left;
        for (int index = 0; index < static_cast<int>(list.columnWidths.size()); ++index) {
            const int right = left + list.columnWidths[index];
            if (point.x >= left && point.x <= right) {
                if (column)
                    *column = index;
                if (cell)
                    *cell = {left, row.bounds.top, std::min(right, list.clientRight),
                             row.bounds.bottom};
                return row.index;
            }
            left = right;
        }
    }
    return -1;
}

SubItemHit SubItemHitTest(const ReportGeometry& list, POINT point) {
    SubItemHit hit;
    RECT cell{};
    const int row = CellRectFromPoint(list, point, &cell, &hit.column);
    if (row < 0) {
        hit.column = -1;
        return hit;
    }
    hit.row = row;
    const bool onIcon =
        hit.column == 0 && list.smallIconWidth > 0 && point.x < cell.left + list.smallIconWidth;
    hit.flags = onIcon ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    return hit;
}

} // namespace vexaext

/*
 * Trims a range of whole rows, whole columns or the whole sheet to the part that holds stored
 * cells, and passes other ranges through unchanged.
 */
#include "engine/core/exchange/export_range.h"

#include "engine/core/book/sheet.h"

#include <algorithm>

namespace {
// The last row and column lie before the first, so a loop from row1 to row2 runs zero times.
const CWBRange kNothing{0, 0, -1, -1};

LONG LastStoredColumn(const CWBRow& row) {
    for (int col = row.GetSize() - 1; col >= 0; --col)
        if (row.GetCell(col) != nullptr)
            return col;
    return -1;
}
} // namespace

CWBRange ExportedPart(const CWBSheet& sheet, const CWBRange& range) {
    if (range.IsWholeSheet()) {
        CWBRange used = sheet.GetUsedRange();
        return used.row1 < 0 ? kNothing : used;
    }
    CWBRange part = range;
    if (range.IsWholeRows()) {
        part.col2 = -1;
        // Only the columns shrink here; row2 keeps its value even when it lies past the last
        // stored row.
        for (LONG r = range.row1; r <= std::min(range.row2, sheet.GetLastRow()); ++r)
            if (const CWBRow* row = sheet.GetRow(r))
                part.col2 = std::max(part.col2, LastStoredColumn(*row));
        if (part.col2 < 0)
            return kNothing;
    } else if (range.IsWholeColumns()) {
        part.row2 = -1;
        // Scans upward, and setting row2 ends the outer loop too: with cells in rows 3 and 7 of
        // these columns, row2 becomes 7.
        for (LONG r = std::min(range.row2, sheet.GetLastRow()); r >= range.row1 && part.row2 < 0;
             --r)
            for (LONG c = range.col1; c <= range.col2; ++c)
                if (sheet.GetCell(r, c) != nullptr) {
                    part.row2 = r;
                    break;
                }
        if (part.row2 < 0)
            return kNothing;
    }
    return part;
}

// Range operations over the sheets a view selects: clear, copy, move,
// insert and delete with shifting.
#include "engine/core/book/book.h"
#include "engine/core/book/book_selected.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/range_walks.h"
#include "engine/core/book/sheet.h"

#include <algorithm>

WBError CWBBook::ClearRange(CWBSheetIter& iter, LONG row1, LONG col1, LONG row2, LONG col2,
                            int kind, bool rowsOnly, bool resetRuns, bool checkFirst) {
    return ClearRange(iter, CWBRange{row1, col1, row2, col2}, kind, rowsOnly, resetRuns,
                      checkFirst);
}

// With checkFirst, CheckRange visits all selected sheets before any is cleared, so one refusal
// leaves the whole selection untouched. Without it, an error can come after earlier sheets were
// cleared.
WBError CWBBook::ClearRange(CWBSheetIter& iter, const CWBRange& range, int kind, bool rowsOnly,
                            bool resetRuns, bool checkFirst) {
    if (checkFirst) {
        WBError error = CheckRange(iter, range);
        if (error != WBERR_NONE)
            return error;
    }
    return ForEachSelected(iter, [&](CWBSheet& sheet) -> WBError {
        return sheet.ClearRange(range.row1, range.col1, range.row2, range.col2, rowsOnly, true,
                                kind, resetRuns);
    });
}

// The source is one block on one sheet: each selected sheet receives the same cells at target.
WBError CWBBook::CopyRange(CWBSheetIter& iter, CWBSheet* sourceSheet, const CWBRange& source,
                           const CWBRange& target, bool extend, int mode) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        return sheet.CopyRange(target, sourceSheet, source, extend, mode);
    });
}

// Shifts the cells of each selected sheet, then calls AdjustForShift once for the whole selection.
// That call is reached only when no sheet reported an error and the shift is not zero.
WBError CWBBook::MoveRange(CWBSheetIter& iter, const CWBRange& range, LONG rowShift, LONG colShift,
                           bool reset, bool overwrite, int option) {
    if (IsCalculating())
        return WBERR_WRONG_REQUEST;
    WBError error = ForEachSelected(iter, [&](CWBSheet& sheet) -> WBError {
        WBError shifted = sheet.ShiftCells(range, rowShift, colShift, reset, false);
        if (shifted != WBERR_NONE || !reset)
            return shifted;
        // Opened rows and columns start at the default size.
        if (range.IsWholeRows() && rowShift > 0) {
            // Moving whole rows from row 5 down by 3 opens rows 5 to 7, which is row1 to row1 +
            // rowShift - 1. The end is capped so that a large shift stays on the sheet.
            return sheet.SetRowHeight(range.row1,
                                      std::min<LONG>(range.row1 + rowShift - 1, kWBMaxRow),
                                      sheet.GetRowInfo().GetDefaultSize(), true, true);
        }
        if (range.IsWholeColumns() && colShift > 0) {
            return sheet.SetColWidth(range.col1,
                                     std::min<LONG>(range.col1 + colShift - 1, kWBMaxCol),
                                     sheet.GetColInfo().GetDefaultSize(), true);
        }
        return WBERR_NONE;
    });
    if (error != WBERR_NONE)
        return error;
    if (rowShift != 0 || colShift != 0)
        AdjustForShift(iter, range, rowShift, colShift, overwrite, option);
    return WBERR_NONE;
}

namespace {
// The range an insert or delete mode works on.
CWBRange WidenForMode(CWBRange range, int mode) {
    if (mode == CWBBook::kShiftRows) {
        range.col1 = 0;
        range.col2 = kWBMaxCol;
    } else if (mode == CWBBook::kShiftColumns) {
        range.row1 = 0;
        range.row2 = kWBMaxRow;
    }
    return range;
}

bool ShiftsRows(int mode) {
    return mode == CWBBook::kShiftDown || mode == CWBBook::kShiftRows;
}
bool ShiftsColumns(int mode) {
    return mode == CWBBook::kShiftRight || mode == CWBBook::kShiftColumns;
}
} // namespace

// Makes room by moving everything from the range to the sheet's edge by the range's own size. A
// mode that shifts neither rows nor columns does nothing and reports no error.
WBError CWBBook::InsertRange(CWBSheetIter& iter, const CWBRange& rangeIn, int mode, int option) {
    if (rangeIn.IsInvalid())
        return WBERR_INVALID_PARAMETER;
    if (!ShiftsRows(mode) && !ShiftsColumns(mode))
        return WBERR_NONE;
    const CWBRange range = WidenForMode(rangeIn, mode);
    if (IsCalculating())
        return WBERR_WRONG_REQUEST;
    const bool rows = ShiftsRows(mode);
    // Both ends are inclusive: rows 5 to 7 count as 3.
    const LONG count = rows ? range.row2 - range.row1 + 1 : range.col2 - range.col1 + 1;
    // The strip that the shift would push off the sheet must be empty.
    const CWBRange strip = rows
                               ? CWBRange{kWBMaxRow + 1 - count, range.col1, kWBMaxRow, range.col2}
                               : CWBRange{range.row1, kWBMaxCol + 1 - count, range.row2, kWBMaxCol};
    // IsRangeEmpty gives 0 as soon as one selected sheet has a cell in the strip. For a count of 3
    // the strip is the last three rows or columns, whose cells would have no place to go.
    if (IsRangeEmpty(iter, strip) == 0)
        return WBERR_SHIFT_OFF_TABLE;
    const CWBRange block = rows ? CWBRange{range.row1, range.col1, kWBMaxRow, range.col2}
                                : CWBRange{range.row1, range.col1, range.row2, kWBMaxCol};
    // reset is true here, so MoveRange gives the opened whole rows or columns their default size.
    return MoveRange(iter, block, rows ? count : 0, rows ? 0 : count, true, false, option);
}

// Clears the range, then pulls the cells behind it into the gap. For modes that shift neither way
// the work ends with the clearing.
WBError CWBBook::DeleteRange(CWBSheetIter& iter, const CWBRange& rangeIn, int mode) {
    if (rangeIn.IsInvalid())
        return WBERR_INVALID_PARAMETER;
    const CWBRange range = WidenForMode(rangeIn, mode);
    if (IsCalculating())
        return WBERR_WRONG_REQUEST;
    WBError error = ClearRange(iter, range, CWBSheet::kClearWholeCells, false, false, false);
    if (error != WBERR_NONE || (!ShiftsRows(mode) && !ShiftsColumns(mode)))
        return error;
    const bool rows = ShiftsRows(mode);
    // A range that reaches the sheet's edge has nothing behind it, and the block below would start
    // past the last row or column.
    if (rows ? range.row2 == kWBMaxRow : range.col2 == kWBMaxCol)
        return WBERR_NONE;
    const LONG count = rows ? range.row2 - range.row1 + 1 : range.col2 - range.col1 + 1;
    // Deleting rows 5 to 7 takes the block from row 8 to the last row and moves it by -3, so row 8
    // lands on row 5.
    const CWBRange block = rows ? CWBRange{range.row2 + 1, range.col1, kWBMaxRow, range.col2}
                                : CWBRange{range.row1, range.col2 + 1, range.row2, kWBMaxCol};
    return MoveRange(iter, block, rows ? -count : 0, rows ? 0 : -count, false, true, 0);
}

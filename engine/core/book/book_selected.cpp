// Operations over the sheets a view selects: each runs the sheet's own
// operation on every selected sheet in index order and stops at the first
// error, leaving the sheets before it changed.
#include "engine/core/book/book.h"

#include "engine/core/book/book_selected.h"
#include "engine/core/book/sheet.h"

#include <algorithm>

namespace {
// Sizes and hidden flags of a protected sheet stay as they are.
template <class Change> WBError UnlessProtected(CWBSheet& sheet, Change change) {
    // change runs only on an unprotected sheet. The error for a protected one goes back to
    // ForEachSelected, which ends the walk there.
    return sheet.IsProtected() ? WBERR_SHEET_PROTECTED : change();
}
} // namespace

// Asks each selected sheet in turn and returns the first refusal. ClearRange uses it as a pass of
// its own ahead of the clearing.
WBError CWBBook::CheckRange(CWBSheetIter& iter, const CWBRange& range) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        return sheet.CheckProtected(range.row1, range.col1, range.row2, range.col2);
    });
}

// Returns 1 when no selected sheet has a cell in the range, otherwise 0. What counts is that a
// cell object exists, not what it holds; rows without storage and null cells are empty.
int CWBBook::IsRangeEmpty(CWBSheetIter& iter, const CWBRange& range) {
    WBError found = ForEachSelected(iter, [&](CWBSheet& sheet) {
        // Any cell stops the walk; the code only says "found".
        LONG last = std::min<LONG>(range.row2, sheet.GetLastRow());
        // The bounds are cut to the rows that exist, so a range over the whole sheet costs no more
        // than the used part. A range wholly below the last row skips the loop.
        for (LONG row = std::max<LONG>(range.row1, 0); row <= last; ++row) {
            const CWBRow* cells = sheet.GetRow(row);
            if (cells == nullptr)
                continue;
            // Each row has its own length: for columns 0 to 255 and a row of size 10, only columns
            // 0 to 9 are looked at.
            LONG lastCol = std::min<LONG>(range.col2, cells->GetSize() - 1);
            for (LONG col = std::max<LONG>(range.col1, 0); col <= lastCol; ++col)
                if (cells->GetCell(static_cast<int>(col)) != nullptr)
                    return WBERR_INVALID_PARAMETER;
        }
        return WBERR_NONE;
    });
    return found == WBERR_NONE ? 1 : 0;
}

// Protection is tested for each sheet just before its change, not for the whole selection in
// advance.
WBError CWBBook::SetColHidden(CWBSheetIter& iter, LONG col1, LONG col2, bool hidden) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        return UnlessProtected(sheet, [&] { return sheet.SetColHidden(col1, col2, hidden); });
    });
}

// Headings do not go through UnlessProtected, unlike sizes and hidden flags; the result is
// whatever the sheet's own call returns.
WBError CWBBook::SetColHeadingSel(CWBSheetIter& iter, LONG col, const char* text) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) { return sheet.SetColHeading(col, text); });
}

WBError CWBBook::SetColWidth(CWBSheetIter& iter, LONG col1, LONG col2, WORD width,
                             bool useDefault) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        return UnlessProtected(sheet,
                               [&] { return sheet.SetColWidth(col1, col2, width, useDefault); });
    });
}

// Must work on sheets that are already protected, or protection could not be turned off, so there
// is no guard here. The lambda reports no error, which carries the walk to the last selected
// sheet.
WBError CWBBook::ProtectSheets(CWBSheetIter& iter, bool on) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        sheet.SetProtected(on);
        return WBERR_NONE;
    });
}

// The sheet's result is not passed on, so the walk covers the whole selection; SetColAux works the
// same way.
WBError CWBBook::SetRowAux(CWBSheetIter& iter, WORD value) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        sheet.SetRowAux(value, true);
        return WBERR_NONE;
    });
}

WBError CWBBook::SetColAux(CWBSheetIter& iter, WORD value) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        sheet.SetColAux(value, true);
        return WBERR_NONE;
    });
}

WBError CWBBook::SetSheetText(CWBSheetIter& iter, const char* text) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) { return sheet.SetSheetText(text); });
}

// height, automatic and useDefault go to each sheet unchanged, so the same settings apply across
// the selection.
WBError CWBBook::SetRowHeight(CWBSheetIter& iter, LONG row1, LONG row2, WORD height, bool automatic,
                              bool useDefault) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        return UnlessProtected(
            sheet, [&] { return sheet.SetRowHeight(row1, row2, height, automatic, useDefault); });
    });
}

WBError CWBBook::SetRowHidden(CWBSheetIter& iter, LONG row1, LONG row2, bool hidden) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        return UnlessProtected(sheet, [&] { return sheet.SetRowHidden(row1, row2, hidden); });
    });
}

WBError CWBBook::SetRowHeadingSel(CWBSheetIter& iter, LONG row, const char* text) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) { return sheet.SetRowHeading(row, text); });
}

// Cell entry over the sheets a view selects: typed text, constants and the
// custom-list AutoFill, each stopping at the first sheet that fails.
#include "engine/core/book/book.h"

#include "engine/core/book/book_selected.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/sheet_fill.h"
#include "engine/core/model/value.h"

// Passes each edit to ForEachSelected as a closure that works on one sheet and returns its error
// code. The three constant setters first ask the sheet whether the cell may be edited, and write
// only when it reports no error. Typed text and the custom-list fill go straight to their
// sheet-level calls, with no such check here.
WBError CWBBook::EnterText(CWBSheetIter& iter, CWBView* view, LONG row, LONG col,
                           const char* text) {
    return ForEachSelected(
        iter, [&](CWBSheet& sheet) { return sheet.EnterCellText(view, row, col, text); });
}

WBError CWBBook::SetCellNum(CWBSheetIter& iter, LONG row, LONG col, double value) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        // The check runs sheet by sheet just before each write, not for all sheets up front, so
        // earlier sheets are already changed when a later one refuses.
        WBError error = sheet.CheckValueEdit(row, col);
        return error != WBERR_NONE ? error : sheet.SetCellNumber(row, col, value);
    });
}

WBError CWBBook::SetCellBool(CWBSheetIter& iter, LONG row, LONG col, bool value) {
    // Built once outside the closure, since every sheet gets the same value.
    CWBValue truth;
    truth.SetBool(value);
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        WBError error = sheet.CheckValueEdit(row, col);
        return error != WBERR_NONE ? error : sheet.SetCellValue(row, col, truth);
    });
}

WBError CWBBook::SetCellString(CWBSheetIter& iter, LONG row, LONG col, const char* text) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        WBError error = sheet.CheckValueEdit(row, col);
        return error != WBERR_NONE ? error : sheet.SetCellTextChecked(row, col, text);
    });
}

WBError CWBBook::RunRangeWalkSel(CWBSheetIter& iter, LONG row, LONG col, LONG rowCount,
                                 LONG colCount, LONG backRows, LONG backCols, int minimum) {
    return ForEachSelected(iter, [&](CWBSheet& sheet) {
        return FillCustomListSeries(sheet, row, col, rowCount, colCount, backRows, backCols,
                                    minimum);
    });
}

/*
 * Reads and changes the row and column properties of a view's sheets for callers who count from 1.
 * Most calls reach the book and current sheet through OnRowColSheet; setters for sizes, hidden
 * flags, headings and extra values go on to OnRowColSelection, which gives the book an iterator
 * over the selected sheets. Frozen panes and shown limits are kept by the view instead. The Check
 * functions leave a row or column as the 0-based index used inside, so an argument must pass its
 * check exactly once before use, and positions get 1 added on the way out.
 */
#include "engine/view/iface_rows_cols.h"

#include "engine/core/book/book.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/rowcol_runs.h"
#include "engine/view/iface_entry.h"
#include "engine/view/window_view.h"

#include <cstring>

namespace {

// Sizes go to the book as a WORD, which holds up to 65,535, so a size within this limit survives
// the cast.
constexpr LONG kLargestStoredSize = 65'280;
// Understood by SetRowHeight alone; it is never passed on, because 0 takes its place there.
constexpr LONG kDefaultHeight = -1;
constexpr size_t kLongestHeading = 255;

// Runs op on the view's book and current sheet once ToView has given it
// one.
template <class Op> WBError OnRowColSheet(CWBWindowView* view, Op op) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // A null sheet is answered here, so op gets a reference and needs no test of its own.
    CWBSheet* sheet = view->GetSheet();
    return sheet != nullptr ? op(*view->GetBook(), *sheet) : WBERR_INVALID_PARAMETER;
}

// An out-value: cleared first, then what read gives.
template <class T, class Read> WBError ReadRowColValue(CWBWindowView* view, T* out, Read read) {
    // The pointer is tested before the view. The clearing also comes ahead of OnRowColSheet, so a
    // later failure leaves 0 behind and not the caller's old value.
    if (out == nullptr)
        return WBERR_INVALID_PARAMETER;
    *out = T{};
    return OnRowColSheet(view, [&](CWBBook&, CWBSheet& sheet) -> WBError {
        *out = static_cast<T>(read(sheet));
        return WBERR_NONE;
    });
}

// A change over the sheets selected in the view.
template <class Op> WBError OnRowColSelection(CWBWindowView* view, Op op) {
    return OnRowColSheet(view, [&](CWBBook& book, CWBSheet&) {
        // Made from the view, so op reaches the selected sheets. A current sheet is still
        // required, although op does not receive it.
        CWBSheetIter iter(view);
        return op(book, iter);
    });
}

// An out-value of one item of an axis: checked (7), cleared, then read.
template <class T, class Check, class Read>
WBError ReadRowColItem(CWBWindowView* view, LONG index, T* out, Check check, Read read) {
    if (out == nullptr)
        return WBERR_INVALID_PARAMETER;
    *out = T{};
    return OnRowColSheet(view, [&](CWBBook& book, CWBSheet& sheet) -> WBError {
        // index is this function's own copy, captured by reference: check turns the caller's
        // 1-based number into the 0-based index that read gets, so row 5 arrives there as 4.
        if (WBError error = check(index); error != WBERR_NONE)
            return error;
        return read(book, sheet, index, *out);
    });
}

// Both ends are allowed: 0 and 65,280 pass, -1 and 65,281 do not. The test has to precede the cast
// to WORD, which would turn -1 into 65,535.
bool IsStorableSize(LONG size) {
    return size >= 0 && size <= kLargestStoredSize;
}

// An index for which no run is found counts as shown.
bool HiddenFlag(CWBRowColInfo& axis, LONG index) {
    const CWBRowColRun* run = axis.FindRun(index);
    return run != nullptr && (run->flags & CWBRowColRun::kHidden) != 0;
}

// The common end of both column setters. The span must already have been through CheckColSpan and
// the width through its range test or conversion, because nothing is checked here. With useDefault
// a 0 replaces the width, which may be untested.
WBError StoreColumnWidths(CWBWindowView* view, LONG col1, LONG col2, LONG width, int useDefault) {
    return OnRowColSelection(view, [&](CWBBook& book, CWBSheetIter& iter) {
        return book.SetColWidth(iter, col1, col2, static_cast<WORD>(useDefault ? 0 : width),
                                useDefault != 0);
    });
}

// The frozen panes along one axis: first checked as a column (row), the
// count 0 or ending before the largest item shown (7 otherwise).
WBError ChangeFrozen(CWBWindowView* view, bool rows, LONG first, LONG count) {
    return OnRowColSheet(view, [&](CWBBook&, CWBSheet&) -> WBError {
        if (WBError error = rows ? CheckRow(first) : CheckColumn(first); error != WBERR_NONE)
            return error;
        const CWBSheetWindow& window = view->SheetWindow();
        const LONG largest = rows ? window.lastRow : window.lastCol;
        // first + count - 1 is the last frozen index and must stay below the largest shown, so at
        // least one unfrozen row or column follows the panes. With columns 1 to 10 shown, largest
        // is 9: first 1 (index 0) with count 9 ends at 8 and passes, while count 10 ends at 9 and
        // is refused. A count of 0 skips the comparison, so a release does not depend on the
        // limits.
        if (count < 0 || (count > 0 && first + count - 1 >= largest))
            return WBERR_CELL_REFERENCE;
        if (rows)
            view->SetFrozenRows(first, count);
        else
            view->SetFrozenColumns(first, count);
        return WBERR_NONE;
    });
}

WBError ReadFrozen(CWBWindowView* view, bool rows, LONG* first, LONG* count) {
    if (first == nullptr || count == nullptr)
        return WBERR_INVALID_PARAMETER;
    *first = *count = 0;
    return OnRowColSheet(view, [&](CWBBook&, CWBSheet&) -> WBError {
        // first is the stored index plus 1 even when nothing is frozen, so only count tells
        // whether there are panes.
        const CWBSheetWindow& window = view->SheetWindow();
        *first = (rows ? window.frozenFirstRow : window.frozenFirstCol) + 1;
        *count = rows ? window.frozenRows : window.frozenCols;
        return WBERR_NONE;
    });
}

// One limit of the rows (columns) shown: the maximum not below the minimum,
// the minimum not above the maximum (2 otherwise). Frozen panes reaching
// a new maximum are released first.
WBError ChangeShownLimit(CWBWindowView* view, bool rows, bool maximum, LONG value) {
    return OnRowColSheet(view, [&](CWBBook&, CWBSheet&) -> WBError {
        if (WBError error = rows ? CheckRow(value) : CheckColumn(value); error != WBERR_NONE)
            return error;
        const CWBSheetWindow& window = view->SheetWindow();
        const LONG smallest = rows ? window.firstRow : window.firstCol;
        const LONG largest = rows ? window.lastRow : window.lastCol;
        // Equal limits are allowed and show a single row or column. With indexes 4 to 9 shown, a
        // maximum of 3 is refused and 4 accepted; a minimum of 10 is refused and 9 accepted.
        if (maximum ? value < smallest : value > largest)
            return WBERR_INVALID_PARAMETER;
        if (maximum) {
            const LONG frozen = rows ? window.frozenRows : window.frozenCols;
            const LONG frozenFirst = rows ? window.frozenFirstRow : window.frozenFirstCol;
            // Keeps the rule of ChangeFrozen that the last frozen index lies below the largest
            // shown: panes on indexes 0 to 2 are released by a new maximum of 2 and kept by one of
            // 3. The release comes before the new maximum is set, or the rule would be broken in
            // between.
            if (frozen > 0 && frozenFirst + frozen - 1 >= value) {
                if (rows)
                    view->SetFrozenRows(0, 0);
                else
                    view->SetFrozenColumns(0, 0);
            }
        }
        if (rows)
            maximum ? view->SetMaxRow(value) : view->SetMinRow(value);
        else
            maximum ? view->SetMaxColumn(value) : view->SetMinColumn(value);
        return WBERR_NONE;
    });
}

// The 1 added here undoes the conversion in ChangeShownLimit: a limit of 5 goes to the view as 4
// and is read back as 5.
LONG ShownLimit(const CWBWindowView& view, bool rows, bool maximum) {
    const CWBSheetWindow& window = view.SheetWindow();
    if (rows)
        return (maximum ? window.lastRow : window.firstRow) + 1;
    return (maximum ? window.lastCol : window.firstCol) + 1;
}

WBError ReadHeading(CWBWindowView* view, bool rows, LONG index, char* buffer, int size) {
    // Emptied before the view and index are looked at, so those errors leave an empty text.
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    return OnRowColSheet(view, [&](CWBBook&, CWBSheet& sheet) -> WBError {
        if (WBError error = rows ? CheckRow(index) : CheckColumn(index); error != WBERR_NONE)
            return error;
        return CopyToBuffer(rows ? sheet.GetRowHeading(index) : sheet.GetColHeading(index), buffer,
                            size);
    });
}

WBError StoreHeading(CWBWindowView* view, bool rows, LONG index, const char* text) {
    return OnRowColSelection(view, [&](CWBBook& book, CWBSheetIter& iter) -> WBError {
        if (WBError error = rows ? CheckRow(index) : CheckColumn(index); error != WBERR_NONE)
            return error;
        // Null must skip strlen and goes on to the book as null, the request to drop the custom
        // text. A text of 255 bytes passes, one of 256 does not.
        if (text != nullptr && std::strlen(text) > kLongestHeading)
            return WBERR_LONG_STRING;
        return rows ? book.SetRowHeadingSel(iter, index, text)
                    : book.SetColHeadingSel(iter, index, text);
    });
}

} // namespace

// ---- Sizes

WBError GetColWidth(CWBWindowView* view, LONG col, int* width) {
    return ReadRowColItem(view, col, width, CheckColumn,
                          [](CWBBook&, CWBSheet& sheet, LONG index, int& out) {
                              out = sheet.GetColInfo().GetSize(index);
                              return WBERR_NONE;
                          });
}

WBError SetColWidth(CWBWindowView* view, LONG col1, LONG col2, LONG width, int useDefault) {
    // ToView runs here as well as in OnRowColSelection, so that a bad view is reported before a
    // bad span or width.
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckColSpan(col1, col2); error != WBERR_NONE)
        return error;
    // With useDefault the width is not used, so even -1 is no error then.
    if (!useDefault && !IsStorableSize(width))
        return WBERR_INVALID_PARAMETER;
    return StoreColumnWidths(view, col1, col2, width, useDefault);
}

WBError GetColWidthTwips(CWBWindowView* view, LONG col, int* twips) {
    // With kCharUnits set the stored number already is in twips and goes out as it is; otherwise
    // the view converts it.
    return ReadRowColItem(view, col, twips, CheckColumn,
                          [&](CWBBook& book, CWBSheet& sheet, LONG index, int& out) -> WBError {
                              // Converted in a local, so that a failed conversion leaves out at
                              // the 0 that ReadRowColItem put there.
                              LONG width = sheet.GetColInfo().GetSize(index);
                              if ((book.GetFlags() & CWBBook::kCharUnits) == 0)
                                  if (WBError error = view->ColumnWidthToTwips(&width);
                                      error != WBERR_NONE)
                                      return error;
                              out = width;
                              return WBERR_NONE;
                          });
}

WBError SetColWidthTwips(CWBWindowView* view, LONG col1, LONG col2, LONG twips, int useDefault) {
    // Has to succeed before GetBook is used below to find the unit of the widths.
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckColSpan(col1, col2); error != WBERR_NONE)
        return error;
    // A default width needs no conversion, so it can be set even when the view could not convert.
    if (!useDefault) {
        // Without kCharUnits the view rewrites twips in place as a column width and reports a
        // value it cannot take. With the flag the number is stored as given, so its range is
        // tested here.
        if ((view->GetBook()->GetFlags() & CWBBook::kCharUnits) == 0) {
            if (WBError error = view->TwipsToColumnWidth(&twips); error != WBERR_NONE)
                return error;
        } else if (!IsStorableSize(twips)) {
            return WBERR_INVALID_PARAMETER;
        }
    }
    return StoreColumnWidths(view, col1, col2, twips, useDefault);
}

WBError GetRowHeight(CWBWindowView* view, LONG row, int* height) {
    return ReadRowColItem(view, row, height, CheckRow,
                          [](CWBBook&, CWBSheet& sheet, LONG index, int& out) {
                              out = sheet.GetRowInfo().GetSize(index);
                              return WBERR_NONE;
                          });
}

WBError SetRowHeight(CWBWindowView* view, LONG row1, LONG row2, LONG height, int useDefault) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckRowSpan(row1, row2); error != WBERR_NONE)
        return error;
    // Folds both ways of asking for the default into one, so that -1 is neither refused by the
    // size test nor cast to 65,535. A height of -2 without useDefault is refused.
    const bool toDefault = useDefault != 0 || height == kDefaultHeight;
    if (!toDefault && !IsStorableSize(height))
        return WBERR_INVALID_PARAMETER;
    return OnRowColSelection(view, [&](CWBBook& book, CWBSheetIter& iter) {
        return book.SetRowHeight(iter, row1, row2, static_cast<WORD>(toDefault ? 0 : height), false,
                                 toDefault);
    });
}

WBError AutoFitColumns(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, int reset) {
    return OnRowColSheet(view, [&](CWBBook&, CWBSheet&) -> WBError {
        // CheckRange rewrites the four captured corners in place, so the view gets them 0-based.
        // The work is done on the current sheet, not on the selection.
        if (WBError error = CheckRange(row1, col1, row2, col2); error != WBERR_NONE)
            return error;
        return view->AutoFitColumns(row1, col1, row2, col2, reset != 0);
    });
}

WBError AutoFitRows(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, int reset) {
    return OnRowColSheet(view, [&](CWBBook&, CWBSheet&) -> WBError {
        if (WBError error = CheckRange(row1, col1, row2, col2); error != WBERR_NONE)
            return error;
        return view->AutoFitRows(row1, col1, row2, col2, reset != 0);
    });
}

// ---- Hidden rows and columns

WBError GetColHidden(CWBWindowView* view, LONG col, int* hidden) {
    return ReadRowColItem(view, col, hidden, CheckColumn,
                          [](CWBBook&, CWBSheet& sheet, LONG index, int& out) {
                              out = HiddenFlag(sheet.GetColInfo(), index) ? 1 : 0;
                              return WBERR_NONE;
                          });
}

WBError GetRowHidden(CWBWindowView* view, LONG row, int* hidden) {
    return ReadRowColItem(view, row, hidden, CheckRow,
                          [](CWBBook&, CWBSheet& sheet, LONG index, int& out) {
                              out = HiddenFlag(sheet.GetRowInfo(), index) ? 1 : 0;
                              return WBERR_NONE;
                          });
}

WBError SetColHidden(CWBWindowView* view, LONG first, LONG last, int hidden) {
    return OnRowColSelection(view, [&](CWBBook& book, CWBSheetIter& iter) -> WBError {
        // Checked once for the whole selection and not per sheet: a second pass would take the
        // 0-based numbers for 1-based ones.
        if (WBError error = CheckColSpan(first, last); error != WBERR_NONE)
            return error;
        return book.SetColHidden(iter, first, last, hidden != 0);
    });
}

WBError SetRowHidden(CWBWindowView* view, LONG first, LONG last, int hidden) {
    return OnRowColSelection(view, [&](CWBBook& book, CWBSheetIter& iter) -> WBError {
        if (WBError error = CheckRowSpan(first, last); error != WBERR_NONE)
            return error;
        return book.SetRowHidden(iter, first, last, hidden != 0);
    });
}

// ---- Frozen panes and the rows and columns shown

WBError GetFixedCols(CWBWindowView* view, LONG* first, LONG* count) {
    return ReadFrozen(view, false, first, count);
}
WBError SetFixedCols(CWBWindowView* view, LONG first, LONG count) {
    return ChangeFrozen(view, false, first, count);
}
WBError GetFixedRows(CWBWindowView* view, LONG* first, LONG* count) {
    return ReadFrozen(view, true, first, count);
}
WBError SetFixedRows(CWBWindowView* view, LONG first, LONG count) {
    return ChangeFrozen(view, true, first, count);
}

WBError GetMaxCol(CWBWindowView* view, LONG* col) {
    // The flags are rows, then maximum, so false, true asks for the largest column. The sheet is
    // not needed, as the view keeps the limits.
    return ReadRowColValue(view, col, [&](CWBSheet&) { return ShownLimit(*view, false, true); });
}
WBError SetMaxCol(CWBWindowView* view, LONG col) {
    return ChangeShownLimit(view, false, true, col);
}
WBError GetMaxRow(CWBWindowView* view, LONG* row) {
    return ReadRowColValue(view, row, [&](CWBSheet&) { return ShownLimit(*view, true, true); });
}
WBError SetMaxRow(CWBWindowView* view, LONG row) {
    return ChangeShownLimit(view, true, true, row);
}
WBError GetMinCol(CWBWindowView* view, LONG* col) {
    return ReadRowColValue(view, col, [&](CWBSheet&) { return ShownLimit(*view, false, false); });
}
WBError SetMinCol(CWBWindowView* view, LONG col) {
    return ChangeShownLimit(view, false, false, col);
}
WBError GetMinRow(CWBWindowView* view, LONG* row) {
    return ReadRowColValue(view, row, [&](CWBSheet&) { return ShownLimit(*view, true, false); });
}
WBError SetMinRow(CWBWindowView* view, LONG row) {
    return ChangeShownLimit(view, true, false, row);
}

// ---- The used area

WBError GetLastRow(CWBWindowView* view, LONG* row) {
    // An index of -1, for no stored row, comes out as 0.
    return ReadRowColValue(view, row, [](CWBSheet& sheet) { return sheet.GetLastRow() + 1; });
}

WBError GetLastCol(CWBWindowView* view, LONG* col) {
    return ReadRowColValue(view, col,
                           [](CWBSheet& sheet) { return sheet.GetUsedRange().col2 + 1; });
}

WBError GetRowLength(CWBWindowView* view, LONG row, LONG* length) {
    return ReadRowColItem(view, row, length, CheckRow,
                          [](CWBBook&, CWBSheet& sheet, LONG index, LONG& out) {
                              // A valid row number may have no stored row; that answers 0 and is
                              // no error.
                              const CWBRow* cells = sheet.GetRow(index);
                              out = cells != nullptr ? cells->GetSize() : 0;
                              return WBERR_NONE;
                          });
}

// ---- The axes' extra values

WBError GetColAuxValue(CWBWindowView* view, int* value) {
    return ReadRowColValue(view, value,
                           [](CWBSheet& sheet) { return sheet.GetColInfo().GetAuxValue(); });
}
WBError SetColAuxValue(CWBWindowView* view, int value) {
    return OnRowColSelection(view, [&](CWBBook& book, CWBSheetIter& iter) {
        // The cast keeps the low 16 bits: 65,537 goes to the book as 1 and -1 as 65,535.
        return book.SetColAux(iter, static_cast<WORD>(value));
    });
}
WBError GetRowAuxValue(CWBWindowView* view, int* value) {
    return ReadRowColValue(view, value,
                           [](CWBSheet& sheet) { return sheet.GetRowInfo().GetAuxValue(); });
}
WBError SetRowAuxValue(CWBWindowView* view, int value) {
    return OnRowColSelection(view, [&](CWBBook& book, CWBSheetIter& iter) {
        return book.SetRowAux(iter, static_cast<WORD>(value));
    });
}

// ---- Heading texts

WBError GetRowHeading(CWBWindowView* view, LONG row, char* buffer, int size) {
    return ReadHeading(view, true, row, buffer, size);
}
WBError GetColHeading(CWBWindowView* view, LONG col, char* buffer, int size) {
    return ReadHeading(view, false, col, buffer, size);
}
WBError SetRowHeading(CWBWindowView* view, LONG row, const char* text) {
    return StoreHeading(view, true, row, text);
}
WBError SetColHeading(CWBWindowView* view, LONG col, const char* text) {
    return StoreHeading(view, false, col, text);
}

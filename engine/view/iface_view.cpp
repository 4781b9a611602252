// The view's selection, position and coordinates through the control
// interface layer.
#include "engine/view/iface_view.h"

#include "engine/core/book/book.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/model/ref_text.h"
#include "engine/view/idle_update.h"
#include "engine/view/iface_entry.h"
#include "engine/view/window_view.h"

#include <vector>

namespace {
// The selected ranges of the shown sheet as 3-D ranges of that sheet.
std::vector<CWBArea3D> SelectedAreas(const CWBWindowView& view) {
    std::vector<CWBArea3D> areas;
    const CWBRangeList& ranges = view.Selection().Ranges();
    const LONG sheet = view.GetSheetIndex();
    for (int i = 0; i < ranges.GetCount(); ++i) {
        CWBArea3D area;
        // First and last sheet are the same number, so each 3-D area spans exactly the shown
        // sheet. The order of the selection's ranges is kept, and an empty selection gives an
        // empty vector.
        area.Set(sheet, sheet, ranges[i]);
        areas.push_back(area);
    }
    return areas;
}

// Shared by GetSelectionText and GetSelectionTextLocal, which differ only in local. ToView has to
// succeed before the selection is read, because SelectedAreas takes the view by reference.
WBError SelectedRangesText(CWBWindowView* view, char* buffer, int size, bool local) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    const std::vector<CWBArea3D> areas = SelectedAreas(*view);
    // The flags argument is 0, so neither kRefAbsCol nor kRefAbsRow is set and the text carries no
    // "$"; GetRefRange passes both. With nothing selected the count is 0 and areas.data() may be
    // null.
    return view->GetRangesText(static_cast<int>(areas.size()), areas.data(), buffer, size, true, 0,
                               local);
}

// Shared by the two text setters. The text is not checked here: GoToReference judges it, and its
// error goes to the caller unchanged.
WBError GoToReferenceText(CWBWindowView* view, const char* text, bool local) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return view->GoToReference(text, local);
}

// The range checked, then selected with its first cell active.
WBError SelectCheckedRange(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2,
                           bool noScroll) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // The check also turns the caller's 1-based numbers into 0-based ones in place, so the values
    // passed on below are 0-based. It must run exactly once, and before any use of the
    // coordinates.
    if (WBError error = CheckRange(row1, col1, row2, col2); error != WBERR_NONE)
        return error;
    return view->SelectRangeAt(row1, col1, row2, col2, noScroll);
}

// The first scrolled row or column of the laid-out screen, 1-based.
WBError FirstScrolledIndex(CWBWindowView* view, bool rows, LONG* out) {
    if (WBError error = ToLaidOutView(view); error != WBERR_NONE)
        return error;
    // Pending changes are laid out before the screen is read; otherwise the answer could describe
    // the position before the last change. The layout counts from 0, so a first scrolled index of
    // 4 is reported as 5.
    view->BringLayoutUpToDate();
    const ViewInfo& screen = view->Screen();
    *out = (rows ? screen.Rows() : screen.Columns()).FirstScrolled() + 1;
    return WBERR_NONE;
}
} // namespace

WBError GetSelection(CWBWindowView* view, LONG index, LONG* row1, LONG* col1, LONG* row2,
                     LONG* col2) {
    *row1 = *col1 = *row2 = *col2 = 0;
    // The four results are zeroed before this check, so they read 0 on every error path and not
    // only for a bad index.
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    const CWBRangeList& ranges = view->Selection().Ranges();
    // The index is compared as a LONG before it is narrowed to int, so the cast below cannot lose
    // anything. The index counts from 0 although the cells handed out count from 1: a stored range
    // of rows 0 to 4 in column 1 comes back as 1, 2, 5, 2.
    if (index < 0 || index >= ranges.GetCount())
        return WBERR_INVALID_PARAMETER;
    const CWBRange& range = ranges[static_cast<int>(index)];
    *row1 = range.row1 + 1;
    *col1 = range.col1 + 1;
    *row2 = range.row2 + 1;
    *col2 = range.col2 + 1;
    return WBERR_NONE;
}

WBError SetSelection(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2) {
    return SelectCheckedRange(view, row1, col1, row2, col2, false);
}

WBError SelectRangeOnly(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2) {
    return SelectCheckedRange(view, row1, col1, row2, col2, true);
}

WBError GetSelectionCount(CWBWindowView* view, LONG* count) {
    // On an error count is left as the caller had it, unlike GetSelection, which zeroes its
    // results first.
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    *count = view->Selection().Ranges().GetCount();
    return WBERR_NONE;
}

WBError GetActiveCell(CWBWindowView* view, LONG* row, LONG* col) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    const CWBCellPos active = view->GetActiveCell();
    *row = active.row + 1;
    *col = active.col + 1;
    return WBERR_NONE;
}

WBError SetActiveCell(CWBWindowView* view, LONG row, LONG col) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    constexpr LONG kWhole = -1;
    // The whole-axis case is split off before CheckCell, which is for a pair of real coordinates.
    // Only the coordinate that is not -1 is checked here, and a bad one always answers
    // WBERR_CELL_REFERENCE.
    if (row == kWhole || col == kWhole) {
        // A whole column, a whole row or the whole sheet.
        if (row != kWhole && CheckRow(row) != WBERR_NONE)
            return WBERR_CELL_REFERENCE;
        if (col != kWhole && CheckColumn(col) != WBERR_NONE)
            return WBERR_CELL_REFERENCE;
        // After the checks a given coordinate is 0-based, so the limits are 0-based too. For row 3
        // and col -1, row has become 2: rows 2 to 2 and columns 0 to kWBMaxCol, the whole third
        // row. With both -1 the range runs from 0 to the maximum on both axes.
        const LONG row1 = row == kWhole ? 0 : row, row2 = row == kWhole ? kWBMaxRow : row;
        const LONG col1 = col == kWhole ? 0 : col, col2 = col == kWhole ? kWBMaxCol : col;
        return view->SelectRangeAt(row1, col1, row2, col2, false);
    }
    if (WBError error = CheckCell(row, col); error != WBERR_NONE)
        return error;
    // Only this path keeps the existing selection where it can; the whole-axis path above replaces
    // it through SelectRangeAt. CheckCell has made row and col 0-based by now.
    view->Selection().SetActiveCell(CWBCellPos{row, col}, -1);
    return WBERR_NONE;
}

WBError GetSelectionFlags(CWBWindowView* view, int* wholeSheet, int* wholeRows, int* wholeColumns) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    const CWBSelection& selection = view->Selection();
    *wholeSheet = selection.HasMark(CWBSelection::kWholeSheet) ? 1 : 0;
    *wholeRows = selection.HasMark(CWBSelection::kWholeRows) ? 1 : 0;
    *wholeColumns = selection.HasMark(CWBSelection::kWholeColumns) ? 1 : 0;
    return WBERR_NONE;
}

WBError SetSelectionFlags(CWBWindowView* view, int wholeSheet, int wholeRows, int wholeColumns) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // All three marks are handed over together, and any nonzero value counts as on. To change one
    // mark, a caller reads the others with GetSelectionFlags first and passes them back.
    view->Selection().SetMarks(wholeSheet != 0, wholeRows != 0, wholeColumns != 0);
    return WBERR_NONE;
}

WBError GetSelectionText(CWBWindowView* view, char* buffer, int size) {
    return SelectedRangesText(view, buffer, size, false);
}

WBError GetSelectionTextLocal(CWBWindowView* view, char* buffer, int size) {
    return SelectedRangesText(view, buffer, size, true);
}

WBError SetSelectionText(CWBWindowView* view, const char* text) {
    return GoToReferenceText(view, text, false);
}

WBError SetSelectionTextLocal(CWBWindowView* view, const char* text) {
    return GoToReferenceText(view, text, true);
}

WBError GetRefRange(CWBWindowView* view, char* buffer, int size) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return view->GetRangeText(view->BookWindow().area, buffer, size, true, kRefAbsCol | kRefAbsRow);
}

WBError SetRefRange(CWBWindowView* view, const char* text) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    CWBArea3D area;
    // The text is parsed into a local area, so a text that is refused leaves the reference range
    // of every view as it was.
    if (WBError error = view->ParseReference(text, &area); error != WBERR_NONE)
        return error;
    CWBBook& book = *view->GetBook();
    // Views are matched by the sheet they show, so views of the same book on other sheets keep
    // their own range.
    for (int i = 0; i < book.GetViewCount(); ++i)
        if (CWBView* other = book.GetView(i); other->GetSheet() == view->GetSheet())
            other->BookWindow().area = area;
    // This view is set explicitly as well, so its range does not depend on the loop having met it.
    view->BookWindow().area = area;
    return WBERR_NONE;
}

WBError GetLeftCol(CWBWindowView* view, LONG* col) {
    return FirstScrolledIndex(view, false, col);
}

WBError GetTopRow(CWBWindowView* view, LONG* row) {
    return FirstScrolledIndex(view, true, row);
}

WBError SetLeftCol(CWBWindowView* view, LONG col) {
    // ToLaidOutView is asked first, so a missing book or window is reported ahead of a bad column.
    // The column is 0-based once CheckColumn has passed it.
    if (WBError error = ToLaidOutView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckColumn(col); error != WBERR_NONE)
        return error;
    view->SetLeftColumn(col);
    return WBERR_NONE;
}

WBError SetTopRow(CWBWindowView* view, LONG row) {
    if (WBError error = ToLaidOutView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckRow(row); error != WBERR_NONE)
        return error;
    view->SetTopRow(row);
    return WBERR_NONE;
}

WBError ScrollToActiveCell(CWBWindowView* view) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    view->ScrollToActiveCell();
    return WBERR_NONE;
}

WBError TwipsToRC(CWBWindowView* view, LONG x, LONG y, LONG* row, LONG* col) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    view->TwipsToCell(x, y, row, col);
    // TwipsToCell answers 0-based positions, with -1 for a heading. Adding one gives the 1-based
    // cell and turns the heading's -1 into 0: row 4, column -1 becomes 5 and 0.
    ++*row;
    ++*col;
    return WBERR_NONE;
}

WBError RangeShown(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, LONG* x,
                   LONG* y, LONG* width, LONG* height, int* shown) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckRange(row1, col1, row2, col2); error != WBERR_NONE)
        return error;
    // Starts as all zeros, so no undefined value can reach the caller. The results are written
    // only after both checks have passed; on an error they stay untouched.
    RECT twips{};
    *shown = view->CellsToTwips(row1, col1, row2, col2, &twips);
    *x = twips.left;
    *y = twips.top;
    *width = twips.right;
    *height = twips.bottom;
    return WBERR_NONE;
}

RECT CellsToRect(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2) {
    RECT pixels{0, 0, 0, 0};
    // There is no error code to return, so a bad range shows only as the zero rectangle, and it
    // returns before the idle update is run. ToView is not called, so the caller must pass a valid
    // view.
    if (CheckRange(row1, col1, row2, col2) != WBERR_NONE)
        return pixels;
    // The layout catches up with what changed before the host asks.
    IdleUpdate();
    view->RangeToPixels(CWBRange{row1, col1, row2, col2}, &pixels);
    return pixels;
}

WBError SaveViewState(CWBWindowView* view) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    view->SaveSheetWindow();
    return WBERR_NONE;
}

WBError EnsureBook(CWBWindowView* view) {
    // ToView's answer is the whole result: 0 means the operations that start with ToView can go
    // ahead.
    return ToView(view);
}

// CWBWindowView: operations on the sheets the view selects, and the
// recalculation a host asks for.
#include "engine/view/window_view.h"

#include "engine/core/book/book.h"

namespace {
// The selected sheets are not one unbroken run (the engine's code for a
// selection of the wrong shape).
constexpr WBError kSelectionNotOneRun = WBERR_MERGE_WHOLE_AXIS;

// The first and last selected sheet, the sheet shown counting as
// selected; false when a sheet between them is not selected.
bool SelectedRun(const CWBWindowView& view, int sheetCount, int* first, int* last) {
    const CWBBookWindow& bookWindow = view.BookWindow();
    auto selected = [&](int n) {
        return n == view.GetSheetIndex() || bookWindow.IsSheetSelected(n);
    };
    *first = -1;
    *last = -1;
    for (int n = 0; n < sheetCount; ++n) {
        if (!selected(n))
            continue;
        if (*first < 0)
            *first = n;
        else if (*last != n - 1)
            return false;
        *last = n;
    }
    return *first >= 0;
}

// The run of selected sheets: 10 without a book, 35 when not one run.
WBError SelectedRunOf(const CWBWindowView& view, int* first, int* last) {
    const CWBBook* book = view.GetBook();
    if (book == nullptr)
        return WBERR_NO_TABLE;
    return SelectedRun(view, book->GetSheetCount(), first, last) ? WBERR_NONE : kSelectionNotOneRun;
}
} // namespace

void CWBWindowView::SetSheetSelected(int n, bool selected) {
    CWBBookWindow& bookWindow = BookWindow();
    if (CWBBook* book = GetBook())
        bookWindow.GrowSelected(book->GetSheetCount());
    bookWindow.SetSheetSelected(n, selected);
    // The tab strip's own rectangle comes with the pane layout; until then
    // the whole view repaints.
    SetStateFlags(kStateTabsChanged);
    Invalidate(nullptr);
    FireSelChange();
}

WBError CWBWindowView::InsertSheetsAtSelection() {
    int first = 0;
    int last = 0;
    if (WBError error = SelectedRunOf(*this, &first, &last); error != WBERR_NONE)
        return error;
    // The new sheets take the run's places, and so its selected marks.
    return GetBook()->InsertSheets(first, last - first + 1);
}

WBError CWBWindowView::DeleteSelectedSheets() {
    int first = 0;
    int last = 0;
    if (WBError error = SelectedRunOf(*this, &first, &last); error != WBERR_NONE)
        return error;
    CWBBook* book = GetBook();
    WBError error = book->DeleteSheets(first, last - first + 1);
    if (error != WBERR_NONE || GetBook() != book)
        return error;
    // The marks of the deleted sheets would fall on the sheets behind them.
    CWBBookWindow& bookWindow = BookWindow();
    for (int n = 0; n < bookWindow.GetSelectedStored(); ++n)
        bookWindow.SetSheetSelected(n, n == GetSheetIndex());
    bookWindow.SetSheetSelected(GetSheetIndex(), true);
    return WBERR_NONE;
}

WBError CWBWindowView::Recalculate() {
    CWBBook* book = GetBook();
    if (book == nullptr)
        return WBERR_NO_TABLE;
    book->SetFlags(CWBBook::kRecalcPending);
    return book->Recalc(-1);
}

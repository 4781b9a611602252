/*
 * Lets the book reach its views through plain functions, most of which hand their arguments
 * straight to a CWBView method. The functions taking a reference need a live view. Those for
 * measuring take a pointer instead and accept null, in which case they do nothing or return a
 * fallback value.
 */
#include "engine/core/book/book_view_calls.h"

#include "engine/core/book/book.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/layout/view_info.h"

namespace {
// Set on every view by CWBBook::MarkViewsChanged.
constexpr WORD kViewsChanged = 0x0040;
constexpr LONG kMaxRowHeight = 28'800;
} // namespace

void ViewFireCalcStart(CWBView& view) {
    view.FireCalcStart();
}
void ViewFireCalcDone(CWBView& view) {
    view.FireCalcDone();
}
void ViewFireEvent1050(CWBView& view, LPARAM text, WPARAM value) {
    // text carries a pointer to a C string packed into an LPARAM, and only the low 16 bits of
    // value are passed on.
    view.FireEvent1050(reinterpret_cast<const char*>(text), static_cast<WORD>(value));
}
LRESULT ViewFireEvent(CWBView& view, UINT code, WPARAM wParam, LPARAM lParam) {
    return view.FireEvent(code, wParam, lParam);
}
void ViewSetModified(CWBView& view) {
    view.SetModified();
}
void ViewClearChangeReported(CWBView& view) {
    view.ClearModifiedMark();
}
void ViewMarkChanged(CWBView& view) {
    view.SetStateFlags(kViewsChanged);
}
void ViewInvalidateRange(CWBView& view, int a, int b, int c, int d) {
    // The first three integers are flags, where any nonzero value means true; d goes through as a
    // number.
    view.InvalidateRange(a != 0, b != 0, c != 0, d);
}
void ViewLoadSheetWindow(CWBView& view, bool restoreBookWindow) {
    view.LoadSheetWindow(restoreBookWindow);
}
void ViewRefreshLayout(CWBView& view, bool markChanged) {
    view.RefreshLayout(markChanged);
}
void ViewFreeObjectSelection(CWBView& view) {
    view.FreeObjectSelection();
}
int ViewSheetIndex(const CWBView& view) {
    return view.GetSheetIndex();
}
void ViewSelectSheet(CWBView& view, int index) {
    view.SelectSheet(index);
}
void ViewSetBookSheet(CWBView& view, CWBBook* book, int index) {
    view.SetBookSheet(book, 0, true, index, true);
}
void ViewDropBook(CWBView& view) {
    view.DropBook();
}

void ViewBeginMeasure(CWBView* view) {
    if (view != nullptr)
        view->SetupViewInfo(false, nullptr, 0);
}
void ViewEndMeasure(CWBView* view) {
    if (view != nullptr)
        view->ReleaseDCs();
}

// Returns 0 both without a view and when the view reports a negative height, so a caller cannot
// tell these from a measured height of 0.
WORD MeasureRowHeight(CWBView* view, CWBSheet& sheet, LONG row) {
    if (view == nullptr)
        return 0;
    LONG height = view->CalcRowAutoHeight(nullptr, &sheet, row, 0, 255);
    if (height < 0)
        return 0;
    // Capping before the cast keeps the value within a WORD: a height of 70000 becomes 28800
    // instead of wrapping to 4464.
    return static_cast<WORD>(height > kMaxRowHeight ? kMaxRowHeight : height);
}

// The book's default metrics are used if there is no view, its layout cannot be set up or it has
// no screen info, so the caller gets values in each case.
CWBCharMetrics ViewCharMetrics(CWBView* view) {
    if (view != nullptr && view->EnsureLayout())
        if (const ViewInfo* screen = view->ScreenInfo())
            return {screen->ScaledResolutionX(), screen->DigitWidth()};
    return {CWBBook::kDefaultPixelsPerInch, CWBBook::kDefaultCharWidthPixels};
}

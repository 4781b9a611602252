// Printing and the print-setup dialog through the control interface.
#include "engine/core/book/book.h"
#include "engine/core/book/book_window.h"
#include "engine/core/book/name.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/printer_defaults.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/model/ref_text.h"
#include "engine/core/window/print_dc.h"
#include "engine/view/iface_entry.h"
#include "engine/view/iface_print.h"
#include "engine/view/print_setup.h"
#include "engine/view/view_print.h"
#include "engine/view/window_view.h"
#include "platform/cp1252.h"
#include "platform/printing.h"

WBError PrintFile(CWBWindowView* view, bool showDialog) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // Passing *view picks the overload that takes the view itself. The last argument, false, keeps
    // the job to the current or selected sheets.
    return PrintFile(*view, showDialog, false);
}

WBError PrintFileEx(CWBWindowView* view, bool showDialog, bool wholeBook) {
    TraceLog("PrintEx", "Starting");
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    TraceLog("PrintEx", "Call Print");
    // Starts out true and is cleared only once printing has returned. An exception skips the
    // clearing, so the trace can tell a thrown error from one that was returned normally, although
    // both end up as a plain code in result.
    bool thrown = true;
    const WBError result = CatchEngineErrors(WBCatchSite::Edit, [&] {
        const WBError printed = PrintFile(*view, showDialog, wholeBook);
        thrown = false;
        return printed;
    });
    if (thrown)
        TraceLog("Print Process", "Exception");
    TraceLogInt("PrintEx", "Done", result);
    return result;
}

WBError PrintFileSetupDlg(CWBWindowView* view) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // Checked before the dialog is set up, so that a missing printer answers its own error and
    // cannot be taken for a cancelled dialog.
    if (WBError error = CheckPrinter(*view); error != WBERR_NONE)
        return error;
    PRINTDLGA dialog{};
    dialog.lStructSize = kPrintDlgSize32;
    // PD_PRINTSETUP makes the common dialog show the printer setup instead of the print options.
    dialog.Flags = PD_PRINTSETUP;
    if (!RunPrintDialog(*view, dialog))
        return WBERR_INVALID_PARAMETER; // 2: cancelled
    // Confirmation answers 1, not WBERR_NONE, so a caller must not read every nonzero result of
    // this function as a failure.
    return static_cast<WBError>(1);
}

WBError PrintFilePreview(CWBWindowView* view) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return PrintPreview(*view);
}

WBError PrintPageToDC(CWBWindowView* view, HDC dc, int page, int* pageCount) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // The dereference matters: with the bare pointer the same argument list would match this
    // function again and recurse without end. The null dc is left to the called overload.
    return PrintPageToDC(*view, dc, page, pageCount);
}

WBError PreviewPage(CWBWindowView* view, HWND window, int x, int y, int width, int height, int page,
                    int* pageCount) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return PreviewPage(*view, window, x, y, width, height, page, pageCount);
}

WBError DrawRangeToDC(CWBWindowView* view, HDC dc, int x, int y, int width, int height, LONG row,
                      LONG col, LONG* rows, LONG* cols, LONG fixedRow, LONG fixedCol,
                      LONG fixedRows, LONG fixedCols) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // A null count pointer reads as 0, the value that stands for running to the last row or
    // column.
    const LONG rowCount = rows != nullptr ? *rows : 0;
    const LONG colCount = cols != nullptr ? *cols : 0;
    if (WBError error = CheckCell(row, col); error != WBERR_NONE)
        return error;
    // The fixed position is checked even when both fixed counts are 0, so callers have to pass a
    // valid cell here in any case.
    if (WBError error = CheckCell(fixedRow, fixedCol); error != WBERR_NONE)
        return error;
    constexpr LONG kRows = 65'536;
    constexpr LONG kColumns = 256;
    // The end is exclusive: with first 65,530 a row count of 6 gives 65,536 and passes, while 7 is
    // refused. A count of 0 passes for every position that got through CheckCell, and a negative
    // count is refused.
    const auto within = [](LONG first, LONG count, LONG end) {
        return count >= 0 && first + count <= end;
    };
    if (!within(row, rowCount, kRows) || !within(col, colCount, kColumns) ||
        !within(fixedRow, fixedRows, kRows) || !within(fixedCol, fixedCols, kColumns))
        return WBERR_CELL_REFERENCE;
    if (dc == nullptr)
        return WBERR_INVALID_PARAMETER;
    // RECT holds edges, not sizes: x = 10 with width = 100 gives a right edge of 110.
    const RECT room{x, y, x + width, y + height};
    // The counts travel twice: by value as the request, with null already turned into 0, and as
    // the caller's pointers, through which the counts drawn can be written back.
    return DrawRangeToDC(*view, dc, room,
                         {row, col, rowCount, colCount, fixedRow, fixedCol, fixedRows, fixedCols},
                         rows, cols);
}

namespace {
constexpr size_t kMaxSelectionText = 200;

// The selection's ranges that `take` accepts, as "$A$1:$B$2" texts joined
// by the locale's list separator; false when the text grows too long.
template <class Take> bool SelectionText(const CWBWindowView& view, Take take, std::string& text) {
    const char separator = static_cast<char>(TheLocale().m_listSep);
    for (const CWBRange& range : view.Selection().Ranges()) {
        // Whole-sheet ranges are dropped here for both names, before the caller's own test is
        // asked.
        if (range.IsWholeSheet() || !take(range))
            continue;
        if (!text.empty())
            text += separator;
        // The corners are narrowed to 16 bits, which just holds the last 0-based row, 65,535.
        const CWBRefWords first{static_cast<WORD>(range.row1), static_cast<WORD>(range.col1)};
        const CWBRefWords last{static_cast<WORD>(range.row2), static_cast<WORD>(range.col2)};
        // Both corners are written even for a single cell, so C3 becomes "$C$3:$C$3".
        text += RefToA1String(first, true) + ":" + RefToA1String(last, true);
        // Tested after each range is added, separators included: 200 characters pass and 201 fail.
        // On failure the text is left partly built and must not be used. If no range is accepted,
        // the result is true with an empty text.
        if (text.size() > kMaxSelectionText)
            return false;
    }
    return true;
}

// Defines the sheet-scoped built-in name on every sheet selected in the
// book window, stopping at the first error.
template <class Take>
WBError DefineFromSelection(CWBWindowView* view, const char* name, Take take) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    std::string text;
    // The text is built once, before any sheet is touched, so a selection that is too long leaves
    // the names of all sheets as they were.
    if (!SelectionText(*view, take, text))
        return WBERR_PRINT_TITLES_TOO_LONG;
    CWBBook& book = *view->GetBook();
    const CWBCellPos active = view->GetActiveCell();
    for (int i = 0; i < book.GetSheetCount(); ++i) {
        // The view's own sheet is included even when the book window does not list it as selected.
        if (!view->BookWindow().IsSheetSelected(i) && i != view->GetSheetIndex())
            continue;
        CWBNameContext context{book.GetSheet(i), active.row, active.col};
        // The scope argument is the sheet's index plus 1, so the first sheet passes 1. An error on
        // a later sheet leaves the names already defined on earlier ones in place.
        if (WBError error = book.DefineName(context, 0, cp1252::ToUtf16(name), text.c_str(),
                                            static_cast<WORD>(i + 1), true);
            error != WBERR_NONE)
            return error;
    }
    return WBERR_NONE;
}
} // namespace

WBError SetPrintAreaFromSelection(CWBWindowView* view) {
    return DefineFromSelection(view, "Print_Area", [](const CWBRange&) { return true; });
}

WBError SetPrintTitlesFromSelection(CWBWindowView* view) {
    return DefineFromSelection(view, "Print_Titles", [](const CWBRange& range) {
        // True when exactly one of the two holds. Rows 1 to 2 in full are taken, while a block
        // such as B2:C5 is neither whole rows nor whole columns and is skipped.
        return range.IsWholeRows() != range.IsWholeColumns();
    });
}

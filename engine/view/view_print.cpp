/*
 * Runs print jobs, and draws single pages or cell ranges on a DC the caller gives. PrintFile
 * settles the pages, opens the job and goes through the sheets, switching the view to each one
 * before a PrintLayout divides it into pages for PrintSheetPages. One page counter runs through
 * the whole job. PrintPageMeasuredOn and DrawRangeToDC use the same layout class without a job.
 * For pages, Begin must succeed before they are counted or drawn.
 */
#include "engine/view/view_print.h"

#include "engine/core/book/book.h"
#include "engine/core/book/book_window.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/printer_defaults.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/window/print_dc.h"
#include "engine/view/idle_update.h"
#include "engine/view/preview_dlg.h"
#include "engine/view/print_layout.h"
#include "engine/view/print_setup.h"
#include "engine/view/printing_dlg.h"
#include "engine/view/window_view.h"
#include "platform/gdi/dc.h"
#include "platform/printing.h"
#include "platform/responder.h"
#include "platform/window/message_queue.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {
constexpr UINT kStartDocFailedString = 12489;
constexpr UINT kEngineCaptionString = 12025;
constexpr const char* kDocumentName = "Tax Return";
constexpr int kLastPage = 0xFFFF;

// The hook gets the page number after each page of a job is drawn, and 0 after DrawRangeToDC has
// drawn a range.
std::function<void(int)>& PageHook() {
    static std::function<void(int)> hook;
    return hook;
}

// A DC deleted on every way out.
struct PrinterDCOwner {
    HDC dc;
    ~PrinterDCOwner() {
        if (dc != nullptr)
            DeleteDC(dc);
    }
};

// The views of the process printing now.
int g_printingViews = 0;

// While a job runs: the modal counter raised, idle updates suspended, the
// view painting only its background, the process's printing count up.
// Every way out restores them.
class PrintingScope {
public:
    explicit PrintingScope(CWBWindowView& view) : m_view(view) {
        m_view.RaiseModal();
        m_view.SetDisplayFlags(CWBView::kDisplayPrinting);
        ++g_printingViews;
    }
    ~PrintingScope() {
        --g_printingViews;
        m_view.ClearDisplayFlags(CWBView::kDisplayPrinting);
        m_view.LowerModal();
    }
    PrintingScope(const PrintingScope&) = delete;
    PrintingScope& operator=(const PrintingScope&) = delete;

private:
    CWBWindowView& m_view;
    // As a member it is made before the constructor's body runs and goes after the destructor's
    // body, so idle updates stay suspended until the view's flags and modal counter are back.
    IdleUpdateSuspension m_idle;
};

// What the print dialog adds: the choice between the current sheet and
// the whole book, and the Preview button.
constexpr int kWholeBookChoice = 1;
constexpr const char* kCurrentSheetLabel = "&Current sheet";
constexpr const char* kWholeBookLabel = "&Whole book";
constexpr const char* kPreviewLabel = "Pre&view";

enum class DialogAnswer { kCancelled, kPrint, kPreview };

// The print dialog: the pages asked for go to first and last and the
// sheets to allSheets.
DialogAnswer AskForPrinter(CWBWindowView& view, int& first, int& last, bool& allSheets) {
    PRINTDLGA dialog{};
    dialog.lStructSize = kPrintDlgSize32;
    dialog.Flags = 0x40004; // no selection; copies kept in the device mode
    dialog.nMinPage = 1;
    dialog.nMaxPage = kLastPage;
    dialog.nFromPage = 1;
    dialog.nToPage = kLastPage;
    dialog.nCopies = 1;
    PrintDlgExtras extras;
    extras.choices = {kCurrentSheetLabel, kWholeBookLabel};
    extras.chosen = allSheets ? kWholeBookChoice : 0;
    extras.buttons = {kPreviewLabel};
    if (!RunPrintDialog(view, dialog, &extras))
        return DialogAnswer::kCancelled;
    // Without a page range chosen in the dialog, the caller's first and last stay as they were.
    if ((dialog.Flags & PD_PAGENUMS) != 0) {
        first = dialog.nFromPage;
        last = dialog.nToPage;
    }
    allSheets = extras.chosen == kWholeBookChoice;
    // `pressed` is an index into extras.buttons, where Preview is the only entry; any other value
    // means print.
    return extras.pressed == 0 ? DialogAnswer::kPreview : DialogAnswer::kPrint;
}

// The book, and the printer and port the job goes to.
void FillProgress(CWBPrintingDlg& progress, CWBBook& book) {
    CString driver, device, port;
    if (CWSPrinterDefaults* defaults = ThePrinterDefaults())
        ReadDevNames(defaults->GetDefaultDevNames(), &driver, &device, &port);
    progress.Fill(book.GetBookName().GetString(), device.GetString(), port.GetString());
}

// The pages of one sheet, from its first requested page on; false when
// the printer aborted the job.
struct PageRun {
    // The number of the next page. It carries over from one sheet to the next.
    int counter;
    int step;
    // One step past the last requested page: 2 to 5 gives 6, and 5 to 2 gives 1.
    int stop;
};

bool PrintSheetPages(PrintLayout& layout, HDC printer, const PrintInfo& print, PageRun& run,
                     CWBPrintingDlg& progress) {
    const int first = print.firstPage;
    // The index into the layout is the counter less the sheet's first page. With first page 1 and
    // a range of 5 to 2 on a sheet of at least five pages, the counter goes 5, 4, 3, 2 and ends at
    // 1, where 1 - 1 + 1 equals stop. A counter outside the sheet's pages prints nothing and still
    // returns true.
    while (run.counter - first + 1 != run.stop && run.counter - first < layout.PageCount() &&
           run.counter - first >= 0) {
        TraceLogInt("PrintFile", "Print Current Page=", run.counter);
        progress.ShowPage(run.counter);
        StartPage(printer);
        layout.DrawPage(run.counter - first, run.counter, layout.PageCount());
        if (PageHook())
            PageHook()(run.counter);
        // A negative result means that the page failed or the job was cancelled. The counter stays
        // on that page.
        if (EndPage(printer) < 0) {
            TraceLogInt("PrintFile", "Done with Current Page=", run.counter);
            return false;
        }
        run.counter += run.step;
    }
    return true;
}
} // namespace

WBError PrintFile(CWBWindowView& view, bool showDialog, bool allSheets) {
    TraceLog("PrintFile", "Starting");
    WBError result = CheckPrinter(view);
    if (result != WBERR_NONE)
        return result;
    CWBBook* book = view.GetBook();
    int firstPage = 1;
    int lastPage = kLastPage;
    if (showDialog) {
        switch (AskForPrinter(view, firstPage, lastPage, allSheets)) {
        case DialogAnswer::kCancelled:
            return WBERR_ABORTED;
        case DialogAnswer::kPreview:
            // Leaves before PrintingScope is made, so the preview does not run with the view
            // marked as printing.
            return PrintPreview(view);
        case DialogAnswer::kPrint:
            break;
        }
    }
    PrintingScope scope(view);
    HDC printer = CreateDefaultPrinterDC();
    if (printer == nullptr) {
        // Once more with the printer asked for again.
        if (CWSPrinterDefaults* defaults = ThePrinterDefaults())
            defaults->Forget();
        if (CheckPrinter(view) == WBERR_NONE)
            printer = CreateDefaultPrinterDC();
    }
    if (printer == nullptr) {
        TraceLog("CWBView", "Prepare Printing Failed");
        return WBERR_PRINTER_INIT;
    }
    PrinterDCOwner owner{printer};
    TraceLog("PrintFile", "Init Dlg");
    // Closed before the layout is refreshed, and on every way out.
    std::optional<CWBPrintingDlg> progress(std::in_place, view);
    FillProgress(*progress, *book);
    // GDI expects the abort procedure to be set before the document starts.
    SetAbortProc(printer, &CWBPrintingDlg::AbortProc);
    TraceLog("PrintFile", "Init Doc");
    DOCINFOA doc{20, kDocumentName, nullptr, nullptr, 0};
    TraceLog("PrintFile", "Start Doc");
    if (StartDocA(printer, &doc) <= 0) {
        CString text, caption;
        LoadEngineString(kStartDocFailedString, text);
        LoadEngineString(kEngineCaptionString, caption);
        view.ModalMessageBox(text.GetString(), caption.GetString(), MB_OK);
        // Nothing needs undoing by hand: the progress dialog, the printer DC and the printing
        // scope go in that order, the reverse of their making.
        return static_cast<WBError>(1);
    }
    // Pages run backwards when the range does: 5 to 2 prints 5, 4, 3, 2.
    const int step = lastPage < firstPage ? -1 : 1;
    PageRun run{1, step, lastPage == kLastPage ? kLastPage : lastPage + step};
    TraceLogInt("PrintFile", "Start Page=", firstPage);
    TraceLogInt("PrintFile", "Eng Page=", lastPage);
    const int shown = view.GetSheetIndex();
    bool nothingPrinted = true;
    bool aborted = false;
    for (int i = 0; i < book->GetSheetCount() && result == WBERR_NONE && !aborted; ++i) {
        // The shown sheet is printed even when it is not among the selected ones.
        if (!allSheets && !view.BookWindow().IsSheetSelected(i) && i != shown)
            continue;
        TraceLogInt("PrintFile", "Init Sheet=", i);
        view.SwitchSheet(i);
        PrintInfo& print = book->GetSheet(i)->GetPrintInfo();
        // An automatic first page continues the numbering: if the sheet before ended with page 3,
        // the counter is 4 and this sheet starts at 4. Otherwise the sheet's own number resets the
        // counter.
        if ((print.flags & PrintInfo::kAutoFirstPage) != 0)
            print.firstPage = static_cast<WORD>(run.counter);
        else
            run.counter = print.firstPage;
        // When printing is asked for from page 3 on, a first sheet numbered from 1 starts with the
        // counter at 3, so drawing begins at its third page.
        run.counter = std::max(run.counter, firstPage);
        // Must come before the layout, which measures on this DC, and must stay between pages,
        // since GDI refuses a reset between StartPage and EndPage.
        print.ResetDC(printer);
        PrintLayout layout(view, printer, printer);
        result = layout.Begin();
        TraceLogInt("PrintFile", "Set Miniumn Page=", print.firstPage);
        // An empty sheet is skipped without ending the job. WBERR_PRINT_NOTHING is reported only
        // if no sheet had anything to print.
        if (result == WBERR_PRINT_NOTHING) {
            result = WBERR_NONE;
            continue;
        }
        if (result != WBERR_NONE)
            break;
        nothingPrinted = false;
        aborted = !PrintSheetPages(layout, printer, print, run, *progress);
        TraceLog("PrintFile", "worksheet clean up");
    }
    view.SwitchSheet(shown);
    if (nothingPrinted && result == WBERR_NONE)
        result = WBERR_PRINT_NOTHING;
    // Any failure, and a job without pages, is discarded whole; only a complete run is handed over
    // by EndDoc.
    if (nothingPrinted || result != WBERR_NONE || aborted)
        AbortDoc(printer);
    else
        EndDoc(printer);
    TraceLog("PrintFile", "Print DC detach");
    progress.reset();
    view.RefreshLayout(true);
    // An abort is reported only when no earlier error is.
    if (result == WBERR_NONE && aborted)
        result = WBERR_ABORTED;
    TraceLogInt("PrintFile", "Done, error=", result);
    return result;
}

WBError PrintPageToDC(CWBWindowView& view, HDC dc, int page, int* pageCount) {
    if (dc == nullptr)
        return WBERR_INVALID_PARAMETER;
    if (WBError error = CheckPrinter(view); error != WBERR_NONE)
        return error;
    HDC printer = CreateDefaultPrinterDC();
    if (printer == nullptr)
        return WBERR_PRINTER_INIT;
    // The printer DC serves for measuring only; the page itself is drawn on dc.
    const WBError result = PrintPageMeasuredOn(view, dc, printer, page, pageCount);
    DeleteDC(printer);
    return result;
}

WBError PrintPageMeasuredOn(CWBWindowView& view, HDC dc, HDC printer, int page, int* pageCount) {
    const int saved = SaveDC(dc);
    WBError result = WBERR_NONE;
    {
        // The inner block ends the layout and the suspension before the DC's saved state is
        // restored.
        IdleUpdateSuspension idle;
        PrintLayout layout(view, dc, printer);
        result = layout.Begin();
        if (result == WBERR_NONE) {
            if (pageCount != nullptr)
                *pageCount = layout.PageCount();
            // Page numbers out of range go to the nearest page: with four pages, 0 draws page 1
            // and 9 draws page 4. DrawPage takes the index from 0 first and the number second.
            page = std::clamp(page, 1, layout.PageCount());
            RECT whole{0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
            // In the page's own units: the printer measures, dc may scale.
            DPtoLP(printer, reinterpret_cast<POINT*>(&whole), 2);
            Rectangle(dc, whole.left, whole.top, whole.right, whole.bottom);
            layout.DrawPage(page - 1, page, layout.PageCount());
        }
    }
    RestoreDC(dc, saved);
    return result;
}

WBError DrawRangeToDC(CWBWindowView& view, HDC dc, const RECT& room,
                      const PrintLayout::RangeToDraw& range, LONG* rows, LONG* cols) {
    static std::vector<const CWBView*> drawing;
    // A view that is already drawing a range is refused, so a drawing that calls back into this
    // function for the same view cannot recurse without end. Other views may nest.
    if (std::find(drawing.begin(), drawing.end(), &view) != drawing.end())
        return static_cast<WBError>(1);
    drawing.push_back(&view);
    const int saved = SaveDC(dc);
    // Engine errors are turned into a result here, so that the DC is restored and the view leaves
    // `drawing` afterwards. A view left in the list would be refused from then on.
    const WBError result = CatchEngineErrors(WBCatchSite::Edit, [&] {
        IdleUpdateSuspension idle;
        PrintLayout layout(view, dc, dc);
        LONG rowsDrawn = 0, colsDrawn = 0;
        const WBError drawn = layout.DrawRange(room, range, &rowsDrawn, &colsDrawn);
        // The drawn counts are passed back only when the caller left both counts of the range at
        // 0; otherwise the outputs stay untouched.
        if (drawn == WBERR_NONE && range.rows == 0 && range.cols == 0) {
            if (rows != nullptr)
                *rows = rowsDrawn;
            if (cols != nullptr)
                *cols = colsDrawn;
        }
        if (PageHook())
            PageHook()(0);
        return drawn;
    });
    RestoreDC(dc, saved);
    drawing.erase(std::find(drawing.begin(), drawing.end(), &view));
    return result;
}

int PrintingViewCount() {
    return g_printingViews;
}

void AbortPrinting() {
    CWBPrintingDlg::RequestAbort();
}

void SetPrintPageHook(std::function<void(int page)> hook) {
    // An empty function turns the hook off, since both places that call it test it first.
    PageHook() = std::move(hook);
}

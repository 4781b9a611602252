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
    return PrintFile(*view, showDialog, false);
}

WBError PrintFileEx(CWBWindowView* view, bool showDialog, bool wholeBook) {
    TraceLog("PrintEx", "Starting");
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    TraceLog("PrintEx", "Call Print");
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
    if (WBError error = CheckPrinter(*view); error != WBERR_NONE)
        return error;
    CWSPrinterDefaults* defaults = ThePrinterDefaults();
    PRINTDLGA dialog{};
    dialog.lStructSize = kPrintDlgSize32;
    dialog.hwndOwner = view->m_hWnd;
    dialog.Flags = PD_PRINTSETUP;
    dialog.hDevNames = CopyGlobalBlock(defaults->GetDefaultDevNames());
    dialog.hDevMode = CopyGlobalBlock(defaults->GetDefaultDevMode());
    view->RaiseModal();
    const BOOL chosen = PrintDlg(&dialog);
    view->LowerModal();
    if (!chosen) {
        GlobalFree(dialog.hDevNames);
        GlobalFree(dialog.hDevMode);
        return WBERR_INVALID_PARAMETER; // 2: cancelled
    }
    defaults->SetDefaultDevNames(dialog.hDevNames);
    defaults->SetDefaultDevMode(dialog.hDevMode);
    // Every sheet prints at the chosen quality; the selected sheets take
    // the chosen printer's settings.
    const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(dialog.hDevMode));
    CWBBook* book = view->GetBook();
    for (int i = 0; mode != nullptr && i < book->GetSheetCount(); ++i) {
        CWBSheet* sheet = book->GetSheet(i);
        PrintInfo& print = sheet->GetPrintInfo();
        print.quality = static_cast<WORD>(mode->dmPrintQuality);
        print.yResolution = static_cast<WORD>(mode->dmYResolution);
        if (view->BookWindow().IsSheetSelected(i) || i == view->GetSheetIndex())
            print.SetDevMode(CopyGlobalBlock(dialog.hDevMode), sheet);
    }
    if (mode != nullptr)
        GlobalUnlock(dialog.hDevMode);
    return static_cast<WBError>(1);
}

namespace {
constexpr size_t kMaxSelectionText = 200;

// The selection's ranges that `take` accepts, as "$A$1:$B$2" texts joined
// by the locale's list separator; false when the text grows too long.
template <class Take> bool SelectionText(const CWBWindowView& view, Take take, std::string& text) {
    const char separator = static_cast<char>(TheLocale().m_listSep);
    for (const CWBRange& range : view.Selection().Ranges()) {
        if (range.IsWholeSheet() || !take(range))
            continue;
        if (!text.empty())
            text += separator;
        const CWBRefWords first{static_cast<WORD>(range.row1), static_cast<WORD>(range.col1)};
        const CWBRefWords last{static_cast<WORD>(range.row2), static_cast<WORD>(range.col2)};
        text += RefToA1String(first, true) + ":" + RefToA1String(last, true);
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
    if (!SelectionText(*view, take, text))
        return WBERR_PRINT_TITLES_TOO_LONG;
    CWBBook& book = *view->GetBook();
    const CWBCellPos active = view->GetActiveCell();
    for (int i = 0; i < book.GetSheetCount(); ++i) {
        if (!view->BookWindow().IsSheetSelected(i) && i != view->GetSheetIndex())
            continue;
        CWBNameContext context{book.GetSheet(i), active.row, active.col};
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
        return range.IsWholeRows() != range.IsWholeColumns();
    });
}

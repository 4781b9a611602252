// Printing and the print-setup dialog through the control interface.
#include "engine/core/book/book.h"
#include "engine/core/book/book_window.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/printer_defaults.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/window/print_dc.h"
#include "engine/view/iface_entry.h"
#include "engine/view/iface_print.h"
#include "engine/view/print_setup.h"
#include "engine/view/view_print.h"
#include "engine/view/window_view.h"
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

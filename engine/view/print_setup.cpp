#include "engine/view/print_setup.h"

#include "engine/core/book/book.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/printer_defaults.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/window/print_dc.h"
#include "platform/printing.h"

namespace {
// The platform's default printer as the engine's: false when it gives none.
bool QueryDefaultPrinter(CWSPrinterDefaults& defaults) {
    PRINTDLGA dialog{};
    dialog.lStructSize = kPrintDlgSize32;
    dialog.Flags = PD_RETURNDEFAULT | PD_NOWARNING;
    if (!PrintDlg(&dialog))
        return false;
    defaults.SetDefaultDevNames(dialog.hDevNames);
    defaults.SetDefaultDevMode(dialog.hDevMode);
    return defaults.GetDefaultDevMode() != nullptr;
}
} // namespace

WBError CheckPrinter(CWBView& view, WBError err) {
    if (err != WBERR_NONE)
        return err;
    TraceLog("CWBView", "Check Printer Starts");
    CWSPrinterDefaults* defaults = ThePrinterDefaults();
    if (defaults == nullptr ||
        (defaults->GetDefaultDevMode() == nullptr && !QueryDefaultPrinter(*defaults))) {
        TraceLog("CWBView", "Check Printer failed");
        return WBERR_PRINTER_INIT;
    }
    if (CWBBook* book = view.GetBook()) {
        for (int i = 0; i < book->GetSheetCount(); ++i) {
            CWBSheet* sheet = book->GetSheet(i);
            if (sheet != nullptr)
                sheet->GetPrintInfo().SetDevMode(CopyGlobalBlock(defaults->GetDefaultDevMode()),
                                                 sheet);
        }
    }
    TraceLog("CWBView", "Check Printer Ends");
    return WBERR_NONE;
}

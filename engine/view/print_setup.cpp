#include "engine/view/print_setup.h"

#include "engine/core/book/book.h"
#include "engine/core/book/book_window.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/printer_defaults.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/window/print_dc.h"
#include "engine/view/window_view.h"
#include "platform/globalmem.h"
#include "platform/printing.h"

#include <string>

namespace {
constexpr int kMostCopies = 32'767; // the device mode holds a short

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

void TraceDeviceName(const char* category, HGLOBAL devNames) {
    CString device;
    ReadDevNames(devNames, nullptr, &device, nullptr);
    TraceLog(category, device.GetString());
}

void FreeDialogBlocks(PRINTDLGA& dialog) {
    if (dialog.hDevNames != nullptr)
        GlobalFree(dialog.hDevNames);
    if (dialog.hDevMode != nullptr)
        GlobalFree(dialog.hDevMode);
    dialog.hDevNames = dialog.hDevMode = nullptr;
}

// The chosen printer becomes the engine's; every sheet prints at its
// quality and resolution, the selected ones take its device mode.
void TakeChosenPrinter(CWBWindowView& view, PRINTDLGA& dialog) {
    CWSPrinterDefaults* defaults = ThePrinterDefaults();
    if (defaults == nullptr) {
        FreeDialogBlocks(dialog);
        return;
    }
    defaults->SetDefaultDevNames(dialog.hDevNames);
    defaults->SetDefaultDevMode(dialog.hDevMode);
    const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(dialog.hDevMode));
    if (mode == nullptr) {
        dialog.hDevNames = dialog.hDevMode = nullptr;
        return;
    }
    CWBBook* book = view.GetBook();
    for (int i = 0; book != nullptr && i < book->GetSheetCount(); ++i) {
        CWBSheet* sheet = book->GetSheet(i);
        PrintInfo& print = sheet->GetPrintInfo();
        print.quality = static_cast<WORD>(mode->dmPrintQuality);
        print.yResolution = static_cast<WORD>(mode->dmYResolution);
        if (view.BookWindow().IsSheetSelected(i) || i == view.GetSheetIndex())
            print.SetDevMode(CopyGlobalBlock(dialog.hDevMode), sheet);
    }
    GlobalUnlock(dialog.hDevMode);
    // The blocks are the engine's now.
    dialog.hDevNames = dialog.hDevMode = nullptr;
}

// The default printer's device mode, locked and checked, or null (traced
// as the failure of `what`).
DEVMODEA* LockDefaultDevMode(const char* failure) {
    CWSPrinterDefaults* defaults = ThePrinterDefaults();
    DEVMODEA* mode =
        defaults != nullptr ? LockCheckedDevMode(defaults->GetDefaultDevMode()) : nullptr;
    if (mode == nullptr)
        TraceLog("CWBView", failure);
    return mode;
}

void UnlockDefaultDevMode() {
    GlobalUnlock(ThePrinterDefaults()->GetDefaultDevMode());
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

HDC CreateDefaultPrinterDC() {
    CWSPrinterDefaults* defaults = ThePrinterDefaults();
    if (defaults == nullptr)
        return nullptr;
    return CreateDCFromDevNames(defaults->GetDefaultDevNames(), defaults->GetDefaultDevMode());
}

int PrepareDefaultPrinter(CWBWindowView& view, PRINTDLGA& dialog) {
    TraceLog("CWBView", "Default Printer Starts");
    dialog.hwndOwner = view.GetWindow();
    CWSPrinterDefaults* defaults = ThePrinterDefaults();
    if (defaults == nullptr)
        return 1;
    TraceLog("CWBView", "Get Printer Defaults");
    if (defaults->GetDefaultDevNames() == nullptr || defaults->GetDefaultDevMode() == nullptr) {
        QueryDefaultPrinter(*defaults);
        TraceLog("CWBView", "New Printer Info");
        TraceDeviceName("CWBView New Printer name", defaults->GetDefaultDevNames());
    }
    TraceDeviceName("CWBView Default Printer name: ", defaults->GetDefaultDevNames());
    FreeDialogBlocks(dialog);
    dialog.hDevNames = CopyGlobalBlock(defaults->GetDefaultDevNames());
    dialog.hDevMode = CopyGlobalBlock(defaults->GetDefaultDevMode());
    CWBSheet* sheet = view.GetSheet();
    DEVMODEA* mode = LockCheckedDevMode(dialog.hDevMode);
    if (sheet != nullptr && mode != nullptr) {
        const PrintInfo& print = sheet->GetPrintInfo();
        // The copies stay the printer's: they are the engine's printer
        // setting (SetPrinterCopies), which the page setup never changes.
        if ((print.flags & PrintInfo::kNoPrinterData) == 0) {
            mode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
            mode->dmOrientation =
                (print.flags & PrintInfo::kLandscape) != 0 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            mode->dmPaperSize = static_cast<short>(print.paperSize);
            if (print.quality != 0) {
                mode->dmFields |= DM_PRINTQUALITY;
                mode->dmPrintQuality = static_cast<short>(print.quality);
            }
            if (print.yResolution != 0) {
                mode->dmFields |= DM_YRESOLUTION;
                mode->dmYResolution = static_cast<short>(print.yResolution);
            }
        }
    }
    if (mode != nullptr)
        GlobalUnlock(dialog.hDevMode);
    TraceLog("CWBView", "Default Printer Ends");
    return 1;
}

bool ForgetDefaultPrinter(PRINTDLGA& dialog) {
    const bool freed = dialog.hDevNames != nullptr || dialog.hDevMode != nullptr;
    FreeDialogBlocks(dialog);
    CWSPrinterDefaults* defaults = ThePrinterDefaults();
    return (defaults != nullptr && defaults->Forget()) || freed;
}

bool RunPrintDialog(CWBWindowView& view, PRINTDLGA& dialog, PrintDlgExtras* extras) {
    PrintDlgExtras none;
    PrintDlgExtras& asked = extras != nullptr ? *extras : none;
    for (int attempt = 0; attempt < 2; ++attempt) {
        PrepareDefaultPrinter(view, dialog);
        const int ok = view.AskModal([&] { return PrintDlgWithExtras(&dialog, asked); });
        if (ok) {
            TakeChosenPrinter(view, dialog);
            return true;
        }
        // Cancelled by the user: no second question.
        if (CommDlgExtendedError() == 0)
            break;
        ForgetDefaultPrinter(dialog);
    }
    FreeDialogBlocks(dialog);
    return false;
}

WBError GetPrinterCopies(CWBView& view, int* copies) {
    TraceLog("CWBView", "Get Printer Starts");
    if (WBError error = CheckPrinter(view); error != WBERR_NONE)
        return error;
    DEVMODEA* mode = LockDefaultDevMode("CWBView Get Printer Failed");
    if (mode == nullptr)
        return WBERR_PRINTER_INIT;
    if (copies != nullptr)
        *copies = mode->dmCopies;
    UnlockDefaultDevMode();
    TraceLog("CWBView", "Get Printer Ends");
    return WBERR_NONE;
}

WBError SetPrinterCopies(CWBView& view, int copies) {
    TraceLog("CWBView", "Set Printer Starts");
    if (copies < 1 || copies > kMostCopies)
        return WBERR_INVALID_PARAMETER;
    if (WBError error = CheckPrinter(view); error != WBERR_NONE)
        return error;
    DEVMODEA* mode = LockDefaultDevMode("CWBView Set Printer Failed");
    if (mode == nullptr)
        return WBERR_PRINTER_INIT;
    mode->dmFields |= DM_COPIES;
    mode->dmCopies = static_cast<short>(copies);
    UnlockDefaultDevMode();
    TraceLog("CWBView", "Set Printer Ends");
    return WBERR_NONE;
}

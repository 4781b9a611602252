// The page-setup exports: each drops the operation's error.
#include "engine/view/grx_export_call.h"
#include "engine/view/iface_print.h"

extern "C" GRX_API void PrintWS(HWND worksheet, int showPrintDialog) {
    WithView(worksheet, [&](CWBWindowView* view) { PrintFile(view, showPrintDialog != 0); });
}

extern "C" GRX_API void PrintWSEx(HWND worksheet, int showPrintDialog, int wholeBook) {
    WithView(worksheet,
             [&](CWBWindowView* view) { PrintFileEx(view, showPrintDialog != 0, wholeBook != 0); });
}

extern "C" GRX_API long PrintDlgA(HWND worksheet) {
    return WithView(worksheet, -1L, [&](CWBWindowView* view) {
        return static_cast<long>(PrintFileSetupDlg(view));
    });
}

extern "C" GRX_API void SetPrnHder(HWND worksheet, const char* text) {
    WithView(worksheet, [&](CWBWindowView* view) { SetPrintHeader(view, text); });
}

extern "C" GRX_API void SetPrnFter(HWND worksheet, const char* text) {
    WithView(worksheet, [&](CWBWindowView* view) { SetPrintFooter(view, text); });
}

extern "C" GRX_API void SetPrnMargin(HWND worksheet, double left, double top, double right,
                                     double bottom) {
    WithView(worksheet,
             [&](CWBWindowView* view) { SetPrintMargins(view, left, top, right, bottom); });
}

extern "C" GRX_API void SetPrnHdrMargin(HWND worksheet, double inches) {
    WithView(worksheet,
             [&](CWBWindowView* view) { SetPrintMargin(view, PrintMargin::kHeader, inches); });
}

extern "C" GRX_API void SetPrnFtMargin(HWND worksheet, double inches) {
    WithView(worksheet,
             [&](CWBWindowView* view) { SetPrintMargin(view, PrintMargin::kFooter, inches); });
}

extern "C" GRX_API void SetPrnScal(HWND worksheet, int percent) {
    WithView(worksheet, [&](CWBWindowView* view) { SetPrintScaleOnly(view, percent); });
}

extern "C" GRX_API void SetPrnFit(HWND worksheet, int fit) {
    WithView(worksheet, [&](CWBWindowView* view) { SetPrintFitOnly(view, fit != 0); });
}

extern "C" GRX_API void SetPrnNoColor(HWND worksheet, int blackAndWhite) {
    WithView(worksheet,
             [&](CWBWindowView* view) { SetPrintFlag(view, PrintFlag::kNoColor, blackAndWhite); });
}

extern "C" GRX_API void SetPrnStyle(HWND worksheet, int landscape) {
    WithView(worksheet,
             [&](CWBWindowView* view) { SetPrintFlag(view, PrintFlag::kLandscape, landscape); });
}

extern "C" GRX_API void SetPrnCells(HWND worksheet, const char* range) {
    WithView(worksheet, [&](CWBWindowView* view) { SetPrintArea(view, range); });
}

extern "C" GRX_API void SetWatermk(HWND worksheet, const char* text) {
    WithView(worksheet, [&](CWBWindowView* view) { SetWatermark(view, text); });
}

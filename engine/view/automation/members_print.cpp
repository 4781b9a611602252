// Members on the current sheet's page setup and on printing.
#include "engine/view/automation/handle_numbers.h"
#include "engine/view/automation/member_binding.h"
#include "engine/view/iface_print.h"

namespace {
using View = CWBWindowView*;

template <PrintFlag F> WBError GetFlag(View view, int* on) {
    return GetPrintFlag(view, F, on);
}
template <PrintFlag F> WBError SetFlag(View view, int on) {
    return SetPrintFlag(view, F, on);
}
template <PrintMargin M> WBError GetMargin(View view, double* inches) {
    return GetPrintMargin(view, M, inches);
}
template <PrintMargin M> WBError SetMargin(View view, double inches) {
    return SetPrintMargin(view, M, inches);
}

// The scale settings one at a time, the others read and written back.
struct Scale {
    int scale = 0;
    int fit = 0;
    int tall = 0;
    int wide = 0;
    WBError Read(View view) { return GetPrintScale(view, &scale, &fit, &tall, &wide); }
    WBError Write(View view) { return SetPrintScale(view, scale, fit != 0, tall, wide); }
};
template <int Scale::*Field> WBError GetScaleValue(View view, int* value) {
    Scale s;
    WBError error = s.Read(view);
    if (error == WBERR_NONE)
        *value = s.*Field;
    return error;
}
template <int Scale::*Field> WBError SetScaleValue(View view, int value) {
    Scale s;
    WBError error = s.Read(view);
    if (error != WBERR_NONE)
        return error;
    s.*Field = value;
    return s.Write(view);
}

// Blocks travel as their numbers; a number no block has is refused.
template <WBError (*Get)(View, HGLOBAL*)> WBError GetBlockNumber(View view, LONG* number) {
    HGLOBAL block = nullptr;
    WBError error = Get(view, &block);
    if (error == WBERR_NONE)
        *number = HandleNumber(block);
    return error;
}
template <WBError (*Set)(View, HGLOBAL)> WBError SetBlockNumber(View view, LONG number) {
    HGLOBAL block = BlockFromNumber(number);
    if (UnknownHandle(number, block))
        return WBERR_INVALID_PARAMETER;
    return Set(view, block);
}

// DCs and windows travel as numbers too: 0 stands for none (the operation
// answers for it), and a number the platform's tables do not know as a DC
// (window) is refused before anything is drawn.
WBError PageToDcNumber(View view, LONG dcNumber, int page, int* pageCount) {
    HDC dc = DcFromNumber(dcNumber);
    if (UnknownHandle(dcNumber, dc))
        return WBERR_INVALID_PARAMETER;
    return PrintPageToDC(view, dc, page, pageCount);
}

WBError PreviewPageOfWindowNumber(View view, LONG windowNumber, int x, int y, int width, int height,
                                  int page, int* pageCount) {
    HWND window = WindowFromNumber(windowNumber);
    if (UnknownHandle(windowNumber, window))
        return WBERR_INVALID_PARAMETER;
    return PreviewPage(view, window, x, y, width, height, page, pageCount);
}

WBError RangeToDcNumber(View view, LONG dcNumber, int x, int y, int width, int height, LONG row,
                        LONG col, LONG* rows, LONG* cols, LONG fixedRow, LONG fixedCol,
                        LONG fixedRows, LONG fixedCols) {
    HDC dc = DcFromNumber(dcNumber);
    if (UnknownHandle(dcNumber, dc))
        return WBERR_INVALID_PARAMETER;
    return DrawRangeToDC(view, dc, x, y, width, height, row, col, rows, cols, fixedRow, fixedCol,
                         fixedRows, fixedCols);
}

// The interface forms by their own signatures (the view's printer has
// functions of the same names).
WBError GetCopies(View view, int* copies) {
    return GetPrinterCopies(view, copies);
}
WBError SetCopies(View view, int copies) {
    return SetPrinterCopies(view, copies);
}

// The dialog's answer (1 confirmed, 2 cancelled) is the member's answer;
// any other code is an error.
WBError SetupDialog(View view, LONG* answer) {
    WBError result = PrintFileSetupDlg(view);
    if (result != 1 && result != 2)
        return result;
    *answer = result;
    return WBERR_NONE;
}
} // namespace

std::optional<HRESULT> InvokePrintMember(MemberContext& c) {
    switch (c.member.id) {
    case 35:
        return Property(c, GetFlag<PrintFlag::kGridLines>, SetFlag<PrintFlag::kGridLines>);
    case 36:
        return Property(c, GetFlag<PrintFlag::kRowHeadings>, SetFlag<PrintFlag::kRowHeadings>);
    case 37:
        return Property(c, GetFlag<PrintFlag::kCenterHoriz>, SetFlag<PrintFlag::kCenterHoriz>);
    case 38:
        return Property(c, GetFlag<PrintFlag::kCenterVert>, SetFlag<PrintFlag::kCenterVert>);
    case 39:
        return Property(c, GetFlag<PrintFlag::kLeftToRight>, SetFlag<PrintFlag::kLeftToRight>);
    case 48:
        return Property(c, GetFlag<PrintFlag::kNoColor>, SetFlag<PrintFlag::kNoColor>);
    case 60:
        return Property(c, GetFlag<PrintFlag::kColHeadings>, SetFlag<PrintFlag::kColHeadings>);
    case 80:
        return Property(c, GetFlag<PrintFlag::kLandscape>, SetFlag<PrintFlag::kLandscape>);
    case 40:
        return Property(c, GetPrintHeader, SetPrintHeader);
    case 41:
        return Property(c, GetPrintFooter, SetPrintFooter);
    case 42:
        return Property(c, GetMargin<PrintMargin::kLeft>, SetMargin<PrintMargin::kLeft>);
    case 43:
        return Property(c, GetMargin<PrintMargin::kTop>, SetMargin<PrintMargin::kTop>);
    case 44:
        return Property(c, GetMargin<PrintMargin::kRight>, SetMargin<PrintMargin::kRight>);
    case 45:
        return Property(c, GetMargin<PrintMargin::kBottom>, SetMargin<PrintMargin::kBottom>);
    case 1311:
        return Property(c, GetMargin<PrintMargin::kHeader>, SetMargin<PrintMargin::kHeader>);
    case 1312:
        return Property(c, GetMargin<PrintMargin::kFooter>, SetMargin<PrintMargin::kFooter>);
    case 104:
        return Property(c, GetBlockNumber<GetPrinterDevMode>, SetBlockNumber<SetPrinterDevMode>);
    case 1450:
        return Property(c, GetBlockNumber<GetDefaultDevNames>, SetBlockNumber<SetDefaultDevNames>);
    case 122:
        return CallOp(c, InsertColPageBreak);
    case 123:
        return CallOp(c, InsertPageBreak);
    case 124:
        return CallOp(c, InsertRowPageBreak);
    case 205:
        return CallOp(c, RemoveColPageBreak);
    case 206:
        return CallOp(c, RemovePageBreak);
    case 207:
        return CallOp(c, RemoveRowPageBreak);
    case 249:
        return CallOp(c, GetNextColPageBreak);
    case 250:
        return CallOp(c, GetNextRowPageBreak);
    case 151:
        return CallOp(c, PrintFile);
    case 152:
        return CallOp(c, SetupDialog);
    case 1324:
        return CallOp(c, PrintFileEx);
    case 173:
        return CallOp(c, GetPrintScale);
    case 223:
        return CallOp(c, SetPrintScale);
    case 1389:
        return Property(c, GetScaleValue<&Scale::scale>, SetScaleValue<&Scale::scale>);
    case 1390:
        return Property(c, GetScaleValue<&Scale::fit>, SetScaleValue<&Scale::fit>);
    case 1391:
        return Property(c, GetScaleValue<&Scale::wide>, SetScaleValue<&Scale::wide>);
    case 1392:
        return Property(c, GetScaleValue<&Scale::tall>, SetScaleValue<&Scale::tall>);
    case 222:
        return CallOp(c, SetPrintAreaFromSelection);
    case 224:
        return CallOp(c, SetPrintTitlesFromSelection);
    case 1500:
        return CallOp(c, SetWatermark);
    case 46:
        return Property(c, GetPrintArea, SetPrintArea);
    case 47:
        return Property(c, GetPrintTitles, SetPrintTitles);
    case 1456:
        return Property(c, GetCopies, SetCopies);
    case 1313:
    case 1386:
        return CallOp(c, PageToDcNumber);
    case 1314:
    case 1387:
        return CallOp(c, PreviewPageOfWindowNumber);
    case 140:
        return CallOp(c, RangeToDcNumber);
    case 1325:
        return CallOp(c, PrintFilePreview);
    default:
        return std::nullopt;
    }
}

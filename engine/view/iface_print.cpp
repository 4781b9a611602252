/*
 * Reads and changes the page setup of the view's current sheet, its page breaks, printer settings
 * and print names. Setup calls pass a lambda to OnPrintInfo, which supplies the sheet and its
 * PrintInfo or returns an error without running it. Orientation and scaling also need CheckPrinter
 * to succeed, and changes to breaks end with RefreshLayout so that the view follows them. Default
 * device names, the watermark and the copy count need only ToView, while the print area and titles
 * are defined names and go through DefineName and GetNameFormula.
 */
#include "engine/view/iface_print.h"

#include "engine/core/book/book.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/printer_defaults.h"
#include "engine/core/book/sheet.h"
#include "engine/view/iface_entry.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/print_setup.h"
#include "engine/view/window_view.h"

#include <cstring>

namespace {
// The limit itself is allowed: SetPrintMargin accepts 48 and refuses anything above it.
constexpr double kMaxMarginInches = 48;
constexpr size_t kMaxHeaderBytes = 255;
constexpr int kMinScale = 10;
constexpr int kMaxScale = 400;

// Runs op on the current sheet's page setup once ToView has given the
// view a book.
template <class Op> WBError OnPrintInfo(CWBWindowView* view, Op op) {
    // op is called at most once and before this returns, so lambdas may capture the caller's
    // locals by reference. The error op returns becomes the error of the call. A view with a book
    // but no current sheet gives WBERR_NO_TABLE.
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    CWBSheet* sheet = view->GetSheet();
    if (sheet == nullptr)
        return WBERR_NO_TABLE;
    return op(*sheet, sheet->GetPrintInfo());
}

// There is no default case, so a compiler can warn when a new PrintFlag is left out. A value
// outside the list gives 0, which GetPrintFlag reads as off and which makes SetBit change nothing.
WORD FlagBit(PrintFlag flag) {
    switch (flag) {
    case PrintFlag::kGridLines:
        return PrintInfo::kGridLines;
    case PrintFlag::kRowHeadings:
        return PrintInfo::kRowHeadings;
    case PrintFlag::kColHeadings:
        return PrintInfo::kColHeadings;
    case PrintFlag::kCenterHoriz:
        return PrintInfo::kCenterAcross;
    case PrintFlag::kCenterVert:
        return PrintInfo::kCenterDown;
    case PrintFlag::kLeftToRight:
        return PrintInfo::kAcrossThenDown;
    case PrintFlag::kLandscape:
        return PrintInfo::kLandscape;
    case PrintFlag::kNoColor:
        return PrintInfo::kBlackAndWhite;
    }
    return 0;
}

// The operands are promoted to int, so ~bit has its upper bits set and the result must be cast
// back to 16 bits. Clearing bit 0x02 in 0x06 leaves 0x04; the other flags stay as they are.
void SetBit(WORD& flags, WORD bit, bool on) {
    flags = static_cast<WORD>(on ? flags | bit : flags & ~bit);
}

// From now on the setup imposes its own settings on the printer.
void ImposeOnPrinter(CWBSheet& sheet, PrintInfo& print) {
    // The mask clears this one flag and keeps the rest. A sheet without a book still gets the
    // change; there is only nothing to mark as modified.
    print.flags &= static_cast<WORD>(~PrintInfo::kNoPrinterData);
    if (CWBBook* book = sheet.GetBook())
        book->SetModified();
}

// A value outside the list falls back to the left margin, so the result can be used as an index
// without a further test.
int MarginIndex(PrintMargin margin) {
    switch (margin) {
    case PrintMargin::kLeft:
        return PrintInfo::kLeft;
    case PrintMargin::kRight:
        return PrintInfo::kRight;
    case PrintMargin::kTop:
        return PrintInfo::kTop;
    case PrintMargin::kBottom:
        return PrintInfo::kBottom;
    case PrintMargin::kHeader:
        return PrintInfo::kHeader;
    case PrintMargin::kFooter:
        return PrintInfo::kFooter;
    }
    return PrintInfo::kLeft;
}

// Serves the header and the footer, which share one limit counted in bytes: 255 pass, 256 do not.
// Null skips the length test and is handed on. The view is checked first, so its error wins over a
// text that is too long.
WBError SetHeaderText(CWBWindowView* view, const char* text, bool footer) {
    return OnPrintInfo(view, [&](CWBSheet& sheet, PrintInfo& print) -> WBError {
        if (text != nullptr && std::strlen(text) > kMaxHeaderBytes)
            return WBERR_INVALID_PARAMETER;
        if (footer)
            print.SetFooter(text);
        else
            print.SetHeader(text);
        if (CWBBook* book = sheet.GetBook())
            book->SetModified();
        return WBERR_NONE;
    });
}

// Adds or removes a break along one axis and lays the view out again.
WBError ChangeBreak(CWBWindowView* view, bool rows, LONG index, bool add) {
    // The callers have already checked index against its axis. The refresh is needed because the
    // list of breaks belongs to the page setup, and changing it does not by itself lay the view
    // out again.
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo& print) -> WBError {
        PageBreaks& breaks = rows ? print.rowBreaks : print.colBreaks;
        if (add)
            breaks.Insert(index);
        else
            breaks.Remove(index);
        view->RefreshLayout(true);
        return WBERR_NONE;
    });
}

// The answer is one higher than the index found, which keeps 0 free to mean that there is no
// further break: one found at 9 is returned as 10. *out is zeroed before the index is checked, so
// it reads 0 after an error as well. OnPrintInfo serves here only for its checks of view and
// sheet.
WBError NextBreak(CWBWindowView* view, bool rows, LONG index, LONG* out) {
    if (out == nullptr)
        return WBERR_INVALID_PARAMETER;
    *out = 0;
    if (WBError error = rows ? CheckRow(index) : CheckColumn(index); error != WBERR_NONE)
        return error;
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo&) -> WBError {
        LONG found = -1;
        if (rows ? view->NextRowBreak(index, &found) : view->NextColumnBreak(index, &found))
            *out = found + 1;
        return WBERR_NONE;
    });
}
} // namespace

WBError GetPrintFlag(CWBWindowView* view, PrintFlag flag, int* on) {
    if (on == nullptr)
        return WBERR_INVALID_PARAMETER;
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo& print) -> WBError {
        // Orientation is the one flag that needs a printer; the others can be read without one.
        if (flag == PrintFlag::kLandscape)
            if (WBError error = CheckPrinter(*view); error != WBERR_NONE)
                return error;
        *on = (print.flags & FlagBit(flag)) != 0 ? 1 : 0;
        return WBERR_NONE;
    });
}

WBError SetPrintFlag(CWBWindowView* view, PrintFlag flag, int on) {
    return OnPrintInfo(view, [&](CWBSheet& sheet, PrintInfo& print) -> WBError {
        switch (flag) {
        case PrintFlag::kLandscape:
            if (WBError error = CheckPrinter(*view); error != WBERR_NONE)
                return error;
            // Orientation goes through the sheet instead of SetBit, although GetPrintFlag reads it
            // back from the same flags word.
            sheet.SetLandscape(on != 0);
            break;
        // Page order and colour are imposed on the printer as well, so they also clear
        // kNoPrinterData and mark the book; the flags under default change only their own bit.
        case PrintFlag::kLeftToRight:
        case PrintFlag::kNoColor:
            SetBit(print.flags, FlagBit(flag), on != 0);
            ImposeOnPrinter(sheet, print);
            break;
        default:
            SetBit(print.flags, FlagBit(flag), on != 0);
            break;
        }
        return WBERR_NONE;
    });
}

WBError GetPrintScale(CWBWindowView* view, int* scale, int* fitToPages, int* pagesTall,
                      int* pagesWide) {
    // All four outputs are required, even for a caller who wants one; if any is null, none is
    // written.
    if (scale == nullptr || fitToPages == nullptr || pagesTall == nullptr || pagesWide == nullptr)
        return WBERR_INVALID_PARAMETER;
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo& print) -> WBError {
        if (WBError error = CheckPrinter(*view); error != WBERR_NONE)
            return error;
        *scale = print.scale;
        *fitToPages = (print.flags & PrintInfo::kFitToPages) != 0 ? 1 : 0;
        *pagesTall = print.pagesTall;
        *pagesWide = print.pagesWide;
        return WBERR_NONE;
    });
}

WBError SetPrintScale(CWBWindowView* view, int scale, bool fitToPages, int pagesTall,
                      int pagesWide) {
    return OnPrintInfo(view, [&](CWBSheet& sheet, PrintInfo& print) -> WBError {
        if (WBError error = CheckPrinter(*view); error != WBERR_NONE)
            return error;
        // The scale must lie within 10 to 400 even when fitting to pages. Zero page counts are
        // refused only when fitting: scale 100 with counts 0 and 0 passes without it and fails
        // with it.
        if (scale < kMinScale || scale > kMaxScale ||
            (fitToPages && (pagesTall <= 0 || pagesWide <= 0)))
            return WBERR_INVALID_PARAMETER;
        // Counts beyond the record's 16 bits are no page counts either.
        if (pagesTall < 0 || pagesWide < 0 || pagesTall > 0xFFFF || pagesWide > 0xFFFF)
            return WBERR_INVALID_PARAMETER;
        // Every check lies above this point, so a refused call leaves the setup as it was.
        print.scale = static_cast<WORD>(scale);
        SetBit(print.flags, PrintInfo::kFitToPages, fitToPages);
        print.pagesTall = static_cast<WORD>(pagesTall);
        print.pagesWide = static_cast<WORD>(pagesWide);
        ImposeOnPrinter(sheet, print);
        return WBERR_NONE;
    });
}

// Reads all four values, replaces the scale and writes them back, since SetPrintScale takes them
// together. The stored fit flag and page counts pass through its checks again. oldScale is read
// only because GetPrintScale insists on every output.
WBError SetPrintScaleOnly(CWBWindowView* view, int scale) {
    int oldScale = 0, fit = 0, tall = 0, wide = 0;
    if (WBError error = GetPrintScale(view, &oldScale, &fit, &tall, &wide); error != WBERR_NONE)
        return error;
    return SetPrintScale(view, scale, fit != 0, tall, wide);
}

// The counterpart of SetPrintScaleOnly, with the scale kept and the fit flag replaced. Switching
// fitting on fails with WBERR_INVALID_PARAMETER while a stored page count is 0, so the counts have
// to be set first through SetPrintScale.
WBError SetPrintFitOnly(CWBWindowView* view, bool fitToPages) {
    int scale = 0, fit = 0, tall = 0, wide = 0;
    if (WBError error = GetPrintScale(view, &scale, &fit, &tall, &wide); error != WBERR_NONE)
        return error;
    return SetPrintScale(view, scale, fitToPages, tall, wide);
}

WBError GetPrintMargin(CWBWindowView* view, PrintMargin margin, double* inches) {
    if (inches == nullptr)
        return WBERR_INVALID_PARAMETER;
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo& print) -> WBError {
        *inches = print.margins[MarginIndex(margin)];
        return WBERR_NONE;
    });
}

WBError SetPrintMargin(CWBWindowView* view, PrintMargin margin, double inches) {
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo& print) -> WBError {
        // Written as a negated range test so that NaN is refused too: every comparison with NaN is
        // false, and `inches < 0 || inches > kMaxMarginInches` would let it through.
        if (!(inches >= 0 && inches <= kMaxMarginInches))
            return WBERR_INVALID_PARAMETER;
        print.margins[MarginIndex(margin)] = inches;
        return WBERR_NONE;
    });
}

// A negative value means that this margin stays as it is. The margins are set one by one and the
// first error ends the call with the earlier ones already changed: for left 1, top -1, right 50
// and bottom 1, left becomes 1, top is skipped, right fails and bottom is not reached. If all four
// are negative the call succeeds without looking at the view.
WBError SetPrintMargins(CWBWindowView* view, double left, double top, double right, double bottom) {
    const struct {
        PrintMargin margin;
        double inches;
    } order[] = {{PrintMargin::kLeft, left},
                 {PrintMargin::kTop, top},
                 {PrintMargin::kRight, right},
                 {PrintMargin::kBottom, bottom}};
    for (const auto& item : order) {
        if (item.inches < 0)
            continue;
        if (WBError error = SetPrintMargin(view, item.margin, item.inches); error != WBERR_NONE)
            return error;
    }
    return WBERR_NONE;
}

WBError GetPrintHeader(CWBWindowView* view, char* buffer, int size) {
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo& print) {
        return CopyToBuffer(print.header.GetString(), buffer, size);
    });
}

WBError SetPrintHeader(CWBWindowView* view, const char* text) {
    return SetHeaderText(view, text, false);
}

WBError GetPrintFooter(CWBWindowView* view, char* buffer, int size) {
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo& print) {
        return CopyToBuffer(print.footer.GetString(), buffer, size);
    });
}

WBError SetPrintFooter(CWBWindowView* view, const char* text) {
    return SetHeaderText(view, text, true);
}

WBError InsertPageBreak(CWBWindowView* view) {
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo& print) -> WBError {
        const CWBCellPos active = view->GetActiveCell();
        // A break stands before its row or column, and nothing comes before index 0, so that axis
        // is left out. Row 5, column 0 gets a row break only; in the first cell neither is added
        // and the call still succeeds.
        if (active.row != 0)
            print.rowBreaks.Insert(active.row);
        if (active.col != 0)
            print.colBreaks.Insert(active.col);
        view->RefreshLayout(true);
        return WBERR_NONE;
    });
}

// Takes away the breaks on both axes at the active cell. Remove is called without asking whether a
// break stands there, so it must tolerate an index that has none.
WBError RemovePageBreak(CWBWindowView* view) {
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo& print) -> WBError {
        const CWBCellPos active = view->GetActiveCell();
        print.rowBreaks.Remove(active.row);
        print.colBreaks.Remove(active.col);
        view->RefreshLayout(true);
        return WBERR_NONE;
    });
}

// The row is checked before the view, so a row out of range is reported even for a view that has
// no book. The other three insert and remove calls follow the same order.
WBError InsertRowPageBreak(CWBWindowView* view, LONG row) {
    if (WBError error = CheckRow(row); error != WBERR_NONE)
        return error;
    return ChangeBreak(view, true, row, true);
}

WBError InsertColPageBreak(CWBWindowView* view, LONG col) {
    if (WBError error = CheckColumn(col); error != WBERR_NONE)
        return error;
    return ChangeBreak(view, false, col, true);
}

WBError RemoveRowPageBreak(CWBWindowView* view, LONG row) {
    if (WBError error = CheckRow(row); error != WBERR_NONE)
        return error;
    return ChangeBreak(view, true, row, false);
}

WBError RemoveColPageBreak(CWBWindowView* view, LONG col) {
    if (WBError error = CheckColumn(col); error != WBERR_NONE)
        return error;
    return ChangeBreak(view, false, col, false);
}

WBError GetNextRowPageBreak(CWBWindowView* view, LONG row, LONG* out) {
    return NextBreak(view, true, row, out);
}

WBError GetNextColPageBreak(CWBWindowView* view, LONG col, LONG* out) {
    return NextBreak(view, false, col, out);
}

WBError GetPrinterDevMode(CWBWindowView* view, HGLOBAL* out) {
    if (out == nullptr)
        return WBERR_INVALID_PARAMETER;
    return OnPrintInfo(view, [&](CWBSheet&, PrintInfo& print) -> WBError {
        *out = print.GetDevMode();
        return WBERR_NONE;
    });
}

WBError SetPrinterDevMode(CWBWindowView* view, HGLOBAL devMode) {
    return OnPrintInfo(view, [&](CWBSheet& sheet, PrintInfo& print) -> WBError {
        // The sheet is handed over together with the device mode, and SetDevMode's own result,
        // converted to WBError, is the answer of the call.
        return static_cast<WBError>(print.SetDevMode(devMode, &sheet));
    });
}

WBError GetDefaultDevNames(CWBWindowView* view, HGLOBAL* out) {
    if (out == nullptr)
        return WBERR_INVALID_PARAMETER;
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // These defaults are not part of a sheet's setup. There may be no defaults object; the caller
    // then gets a null handle along with success.
    CWSPrinterDefaults* defaults = ThePrinterDefaults();
    *out = defaults != nullptr ? defaults->GetDefaultDevNames() : nullptr;
    return WBERR_NONE;
}

WBError SetDefaultDevNames(CWBWindowView* view, HGLOBAL devNames) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // Without a defaults object the names are ignored and the call still succeeds, in line with
    // the null GetDefaultDevNames then gives.
    if (CWSPrinterDefaults* defaults = ThePrinterDefaults())
        defaults->SetDefaultDevNames(devNames);
    return WBERR_NONE;
}

WBError SetWatermark(CWBWindowView* view, const char* text) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return view->GetBook()->SetWatermark(text);
}

WBError GetPrinterCopies(CWBWindowView* view, int* copies) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // Passing *view selects the overload that takes a reference. With the pointer this function
    // would call itself without end; SetPrinterCopies depends on the same difference.
    return GetPrinterCopies(*view, copies);
}

WBError SetPrinterCopies(CWBWindowView* view, int copies) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return SetPrinterCopies(*view, copies);
}

// DefineName and GetNameFormula give a print name the current sheet's
// scope, so a sheet never reads another sheet's area or titles.
namespace {
// Get and set must use the same spelling, since the name is the only link between them; that is
// why each is a constant here.
constexpr const char* kPrintAreaName = "Print_Area";
constexpr const char* kPrintTitlesName = "Print_Titles";
} // namespace

WBError GetPrintArea(CWBWindowView* view, char* buffer, int size) {
    return GetNameFormula(view, kPrintAreaName, buffer, size);
}

// The area is kept as the formula of a defined name, so checking the text and marking the change
// are left to DefineName, and its error is returned as it is. The titles work the same way under
// their own name.
WBError SetPrintArea(CWBWindowView* view, const char* text) {
    return DefineName(view, kPrintAreaName, text);
}

WBError GetPrintTitles(CWBWindowView* view, char* buffer, int size) {
    return GetNameFormula(view, kPrintTitlesName, buffer, size);
}

WBError SetPrintTitles(CWBWindowView* view, const char* text) {
    return DefineName(view, kPrintTitlesName, text);
}

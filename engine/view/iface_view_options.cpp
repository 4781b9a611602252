// The view's display options through the control interface layer: each
// getter reads the view's copy, each setter goes through the view, which
// changes every view of the sheet that keeps in step, repaints or lays out
// and marks the book changed.
#include "engine/view/iface_entry.h"
#include "engine/view/iface_view.h"
#include "engine/view/window_view.h"

#include <iterator>

namespace {
// The sheet-window option bits, in the order of ViewFlag up to
// kWantAllKeys: word B or A, and the bit.
struct SheetOptionBit {
    bool optionB;
    int bit;
};
// The flag's number is the index here, not the bit, because bits 4 and 6 to 8 of word A have no
// row: index 4 is bit 5 of A, and index 12 is bit 0 of B. A new sheet option needs its row at the
// place its ViewFlag has.
constexpr SheetOptionBit kSheetOptionBits[] = {
    {false, 0},  {false, 1},  {false, 2},  {false, 3},  {false, 5},  {false, 9}, {false, 10},
    {false, 11}, {false, 12}, {false, 13}, {false, 14}, {false, 15}, {true, 0},  {true, 1},
    {true, 2},   {true, 3},   {true, 4},   {true, 5},   {true, 6},   {true, 7},  {true, 8},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kSheetOptionBits) == static_cast<std::size_t>(ViewFlag::kWantAllKeys) + 1);

constexpr int kMaxViewMode = 2;
constexpr int kMinViewZoom = 10;
constexpr int kMaxViewZoom = 400;

// Rests on the sheet options being the first values of ViewFlag. It must hold before a flag is
// used as an index into kSheetOptionBits, or the read runs past the table.
bool IsSheetOption(ViewFlag flag) {
    return flag <= ViewFlag::kWantAllKeys;
}

// Answers 1 whatever the place of the bit: the word 0x0A00 with the mask 0x0200 leaves 0x0200, and
// so gives 1.
int ViewBitOf(WORD word, WORD mask) {
    return (word & mask) != 0 ? 1 : 0;
}

// The automatic bit wins over the stored colour, which a caller therefore does not see while the
// bit is set.
COLORREF AutomaticOrColour(const CWBSheetWindow& window, WORD automaticBit, COLORREF colour) {
    return (window.optionsB & automaticBit) != 0 ? CWBSheetWindow::kAutomaticColour : colour;
}
} // namespace

// ToView comes before the first use of the view, and its error goes back with *on untouched. Sheet
// options are read from word A or B, kScrollToEnd and kMarkCells from the book window's flags, the
// rest from the view itself.
WBError GetViewFlag(CWBWindowView* view, ViewFlag flag, int* on) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    const CWBSheetWindow& window = view->SheetWindow();
    if (IsSheetOption(flag)) {
        const SheetOptionBit option = kSheetOptionBits[static_cast<int>(flag)];
        *on = ViewBitOf(option.optionB ? window.optionsB : window.optionsA,
                        static_cast<WORD>(1u << option.bit));
        return WBERR_NONE;
    }
    switch (flag) {
    case ViewFlag::kScrollToEnd:
        *on = ViewBitOf(view->BookWindow().flags, CWBBookWindow::kScrollToEnd);
        break;
    case ViewFlag::kMarkCells:
        *on = ViewBitOf(view->BookWindow().flags, CWBBookWindow::kFrameStoredCells);
        break;
    case ViewFlag::kRepaint:
        *on = view->GetRepaint() ? 1 : 0;
        break;
    case ViewFlag::kAllowDrop:
        *on = view->IsAllowDrop() ? 1 : 0;
        break;
    // kCursorHandling lands here: it is a state flag of the view and part of neither window's
    // options.
    default:
        *on = ViewBitOf(view->GetStateFlags(), CWBView::kStateCursor);
        break;
    }
    return WBERR_NONE;
}

// Any nonzero value switches the flag on. The flags split up as in GetViewFlag, except that cursor
// handling is dealt with before ToView, so it can be changed even when ToView would answer an
// error.
WBError SetViewFlag(CWBWindowView* view, ViewFlag flag, int on) {
    const bool value = on != 0;
    // The cursor-handling flag takes the view as it is.
    if (flag == ViewFlag::kCursorHandling) {
        if (value)
            view->SetStateFlags(CWBView::kStateCursor);
        else
            view->ClearStateFlags(CWBView::kStateCursor);
        return WBERR_NONE;
    }
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (IsSheetOption(flag)) {
        const SheetOptionBit option = kSheetOptionBits[static_cast<int>(flag)];
        if (option.optionB)
            view->SetOptionB(option.bit, value);
        else
            view->SetOptionA(option.bit, value);
        return WBERR_NONE;
    }
    switch (flag) {
    case ViewFlag::kScrollToEnd:
        view->SetScrollToEnd(value);
        break;
    case ViewFlag::kMarkCells:
        view->SetBookWindowBit3(value);
        break;
    case ViewFlag::kRepaint:
        view->SetRepaint(value);
        break;
    // This is kAllowDrop; kCursorHandling has already returned above.
    default:
        view->SetAllowDrop(value);
        break;
    }
    return WBERR_NONE;
}

WBError GetViewMode(CWBWindowView* view, ViewMode mode, int* value) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    const CWBSheetWindow& window = view->SheetWindow();
    switch (mode) {
    // The mode shares word B with the option bits: the mask keeps its own bits and the shift
    // brings them down to a plain number.
    case ViewMode::kSelection:
        *value = (window.optionsB & CWBSheetWindow::kSelectionModeMask) >>
                 CWBSheetWindow::kSelectionModeShift;
        break;
    case ViewMode::kHScrollBar:
        *value = window.hScrollMode;
        break;
    case ViewMode::kVScrollBar:
        *value = window.vScrollMode;
        break;
    case ViewMode::kTabs:
        *value = view->BookWindow().tabMode;
        break;
    }
    return WBERR_NONE;
}

// The view is checked before the value, so a call that is wrong in both gets ToView's error. One
// range serves all the modes: 0, 1 and 2 pass, while -1 and 3 are refused before anything changes.
WBError SetViewMode(CWBWindowView* view, ViewMode mode, int value) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (value < 0 || value > kMaxViewMode)
        return WBERR_INVALID_PARAMETER;
    switch (mode) {
    case ViewMode::kSelection:
        view->SetSelectionMode(value);
        break;
    case ViewMode::kHScrollBar:
    case ViewMode::kVScrollBar:
        // One setter serves both bars; its first argument is true for the horizontal one.
        view->SetScrollBarMode(mode == ViewMode::kHScrollBar, value);
        break;
    case ViewMode::kTabs:
        view->SetTabMode(value);
        break;
    }
    return WBERR_NONE;
}

WBError GetBandOptions(CWBWindowView* view, int* first, int* second) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    *first = ViewBitOf(view->BookWindow().flags, CWBBookWindow::kBandOptionA);
    *second = ViewBitOf(view->BookWindow().flags, CWBBookWindow::kBandOptionB);
    return WBERR_NONE;
}

WBError SetBandOptions(CWBWindowView* view, int first, int second) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // Both options go in one call, so a caller who wants to change one must pass the other's
    // present value, as GetBandOptions gives it.
    view->SetBookWindowFlags(first != 0, second != 0);
    return WBERR_NONE;
}

WBError GetBackColor(CWBWindowView* view, COLORREF* colour) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    const CWBSheetWindow& window = view->SheetWindow();
    *colour = AutomaticOrColour(window, CWBSheetWindow::kAutoBackground, window.background);
    return WBERR_NONE;
}

WBError SetBackColor(CWBWindowView* view, COLORREF colour) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    view->SetBackColor(colour);
    return WBERR_NONE;
}

WBError GetOuterColor(CWBWindowView* view, COLORREF* colour) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    const CWBSheetWindow& window = view->SheetWindow();
    *colour = AutomaticOrColour(window, CWBSheetWindow::kAutoOutside, window.outside);
    return WBERR_NONE;
}

WBError SetOuterColor(CWBWindowView* view, COLORREF colour) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    view->SetOutsideColor(colour);
    return WBERR_NONE;
}

WBError GetZoomView(CWBWindowView* view, int* percent) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    *percent = view->SheetWindow().zoom;
    return WBERR_NONE;
}

// A percentage outside the limits is refused, not moved to the nearest one: 10 and 400 pass, 9 and
// 401 answer WBERR_INVALID_PARAMETER and the zoom stays as it was.
WBError SetZoomView(CWBWindowView* view, int percent) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (percent < kMinViewZoom || percent > kMaxViewZoom)
        return WBERR_INVALID_PARAMETER;
    view->SetZoom(percent);
    return WBERR_NONE;
}

WBError GetViewOption91(CWBWindowView* view, int* value) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    *value = view->GetViewOption91();
    return WBERR_NONE;
}

// Stricter than SetViewFlag: 2 is an error here, where a flag would take it as on.
WBError SetViewOption91(CWBWindowView* view, int value) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (value != 0 && value != 1)
        return WBERR_INVALID_PARAMETER;
    view->SetViewOption91(value);
    // Raised on each accepted call, even when the view already had this value.
    view->SetStateFlags(CWBView::kStateRebuildUpdateRegion);
    return WBERR_NONE;
}

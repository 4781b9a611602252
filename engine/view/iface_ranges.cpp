/*
 * Carries out range edits for the control interface by checking the caller's arguments and handing
 * the work to a sheet or a book. The target view goes through ToView, positions are checked and
 * turned from 1-based into 0-based, and only then is anything changed. Edits that reach several
 * sheets take a CWBSheetIter made from the view, while pasting and copying from another view
 * address one target sheet directly. Copies also look up a second view by its number, which passes
 * the same ToView check. The first error ends an operation and is returned as it is.
 */
#include "engine/view/iface_ranges.h"

#include "engine/core/book/book.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/ranges.h"
#include "engine/view/iface_entry.h"
#include "engine/view/view_ids.h"
#include "engine/view/window_view.h"

#include <cstring>

namespace {
constexpr int kLastClearKind = 3;

// ToView, then the range converted to 0-based corners.
WBError ToViewRange(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2,
                    CWBRange& range) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // CheckRange converts the four variables in place, so the range may only be built after it:
    // rows 1 to 2 and columns 1 to 3 become {0, 0, 1, 2}. On an error the caller's range stays
    // untouched.
    if (WBError error = CheckRange(row1, col1, row2, col2); error != WBERR_NONE)
        return error;
    range = {row1, col1, row2, col2};
    return WBERR_NONE;
}

// The live view a host's number names, with a book; 2 for a number that
// names none.
WBError ToSourceView(long id, CWBWindowView** source) {
    *source = WindowViewOfId(id);
    if (*source == nullptr)
        return WBERR_INVALID_PARAMETER;
    // The source view needs the same check as the target, because the callers go on to use its
    // book or its current sheet.
    return ToView(*source);
}

WBError CopyBetweenSheets(CWBSheet* target, const CWBRange& targetRange, CWBSheet* source,
                          const CWBRange& sourceRange) {
    // Callers pass the results of GetSheet straight in, so a missing sheet on either side is
    // turned into an error here.
    if (target == nullptr || source == nullptr)
        return WBERR_INVALID_PARAMETER;
    return target->CopyRange(targetRange, source, sourceRange, true, CWBSheet::kCopyAll);
}
} // namespace

WBError ClearRange(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, int kind) {
    CWBRange range;
    if (WBError error = ToViewRange(view, row1, col1, row2, col2, range); error != WBERR_NONE)
        return error;
    // Asked once, before the first sheet is touched, so a refusal changes nothing. The kind goes
    // in by address, and the loop below uses whatever value the call leaves in it.
    if (WBError error = view->ConfirmDelete(&kind); error != WBERR_NONE)
        return error;
    CWBSheetIter iter(view);
    while (iter.Next()) {
        CWBSheet* sheet = iter.GetSheet();
        // Protection is tested sheet by sheet during the walk: if the third sheet is protected,
        // the first two have already been cleared when the error is returned.
        if (sheet->IsProtected())
            return WBERR_SHEET_PROTECTED;
        WBError error = sheet->ClearRange(range.row1, range.col1, range.row2, range.col2, false,
                                          true, kind, false);
        if (error != WBERR_NONE)
            return error;
    }
    return WBERR_NONE;
}

WBError RemoveItem(CWBWindowView* view, int kind) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (WBError error = view->ConfirmDelete(&kind); error != WBERR_NONE)
        return error;
    // Uses the kind as ConfirmDelete left it, so the question has to come first.
    return view->ClearSelection(kind, true);
}

WBError CopyRangeEx(CWBWindowView* view, LONG dstSheet, LONG dstRow1, LONG dstCol1, LONG dstRow2,
                    LONG dstCol2, long srcView, LONG srcSheet, LONG srcRow1, LONG srcCol1,
                    LONG srcRow2, LONG srcCol2) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    CWBWindowView* source = nullptr;
    if (WBError error = ToSourceView(srcView, &source); error != WBERR_NONE)
        return error;
    // Each sheet number is checked against its own view, since the two books may hold different
    // numbers of sheets.
    if (WBError error = CheckSheet(view, dstSheet); error != WBERR_NONE)
        return error;
    if (WBError error = CheckSheet(source, srcSheet); error != WBERR_NONE)
        return error;
    if (WBError error = CheckRange(dstRow1, dstCol1, dstRow2, dstCol2); error != WBERR_NONE)
        return error;
    if (WBError error = CheckRange(srcRow1, srcCol1, srcRow2, srcCol2); error != WBERR_NONE)
        return error;
    return CopyBetweenSheets(
        view->GetBook()->GetSheet(dstSheet), {dstRow1, dstCol1, dstRow2, dstCol2},
        source->GetBook()->GetSheet(srcSheet), {srcRow1, srcCol1, srcRow2, srcCol2});
}

WBError CopyRange(CWBWindowView* view, LONG dstRow1, LONG dstCol1, LONG dstRow2, LONG dstCol2,
                  long srcView, LONG srcRow1, LONG srcCol1, LONG srcRow2, LONG srcCol2) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    CWBWindowView* source = nullptr;
    if (WBError error = ToSourceView(srcView, &source); error != WBERR_NONE)
        return error;
    if (WBError error = CheckRange(dstRow1, dstCol1, dstRow2, dstCol2); error != WBERR_NONE)
        return error;
    if (WBError error = CheckRange(srcRow1, srcCol1, srcRow2, srcCol2); error != WBERR_NONE)
        return error;
    const CWBRange target{dstRow1, dstCol1, dstRow2, dstCol2};
    const CWBRange sourceRange{srcRow1, srcCol1, srcRow2, srcCol2};
    // The views are compared, not their books, so a different view copies into the current sheet
    // alone even if it shows the same book.
    if (source != view)
        return CopyBetweenSheets(view->GetSheet(), target, source->GetSheet(), sourceRange);
    // Within one view the source is the current sheet, and the iterator supplies the selected
    // sheets as targets.
    CWBSheetIter iter(view);
    return view->GetBook()->CopyRange(iter, view->GetSheet(), sourceRange, target, true,
                                      CWBSheet::kCopyAll);
}

// The whole range has to stay on the sheet, not just its first cell. With 0-based rows 10 to 20, a
// row offset of -10 lands on row 0 and passes, while -11 is refused. Whole rows already span every
// column, so for them any column offset other than 0 is refused too.
WBError MoveRange(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, LONG rowOffset,
                  LONG colOffset) {
    CWBRange range;
    if (WBError error = ToViewRange(view, row1, col1, row2, col2, range); error != WBERR_NONE)
        return error;
    // Wide, so that no offset overflows on the way.
    if (range.row1 + static_cast<long long>(rowOffset) < 0 ||
        range.row2 + static_cast<long long>(rowOffset) > kWBMaxRow ||
        range.col1 + static_cast<long long>(colOffset) < 0 ||
        range.col2 + static_cast<long long>(colOffset) > kWBMaxCol)
        return WBERR_INVALID_PARAMETER;
    CWBSheetIter iter(view);
    return view->GetBook()->MoveRange(iter, range, rowOffset, colOffset, false, true, 0);
}

WBError InsertRange(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, int mode) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // The mode packs two values: 0x12 gives shift 2, cells down, and option 1.
    const int shift = mode & 0x0F;
    const int option = (mode >> 4) & 0x0F;
    // The full mode is tested besides its two halves because the masks drop higher bits: 0x101
    // would otherwise pass as shift 1 with option 0.
    if (mode < 0 || mode > 0xFF || shift < CWBBook::kShiftRight || shift > CWBBook::kShiftColumns ||
        option > 2)
        return WBERR_INVALID_PARAMETER;
    if (WBError error = CheckRange(row1, col1, row2, col2); error != WBERR_NONE)
        return error;
    CWBSheetIter iter(view);
    return view->GetBook()->InsertRange(iter, {row1, col1, row2, col2}, shift, option);
}

WBError DeleteRange(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, int mode) {
    CWBRange range;
    if (WBError error = ToViewRange(view, row1, col1, row2, col2, range); error != WBERR_NONE)
        return error;
    CWBSheetIter iter(view);
    // The mode is passed on without a range check, unlike in InsertRange, because values outside 1
    // to 4 have a meaning here: they only clear the range.
    return view->GetBook()->DeleteRange(iter, range, mode);
}

WBError PasteText(CWBWindowView* view, LONG row, LONG col, LONG* rows, LONG* cols,
                  bool useCellFormats, const char* text) {
    // The counts are required, and they are set to 0 before the view and the cell are checked, so
    // a refusal by those checks leaves 0 and not the caller's old values.
    if (rows == nullptr || cols == nullptr)
        return WBERR_INVALID_PARAMETER;
    *rows = 0;
    *cols = 0;
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckCell(row, col); error != WBERR_NONE)
        return error;
    if (view->GetSheet() == nullptr)
        return WBERR_INVALID_PARAMETER;
    // Null counts as an empty text, since strlen below must not be given a null pointer.
    if (text == nullptr)
        text = "";
    // The last two arguments are the highest row and column index of a sheet.
    return view->GetSheet()->ImportTextString(text, std::strlen(text), row, col, rows, cols,
                                              useCellFormats, kWBMaxRow, kWBMaxCol);
}

WBError GetCutPending(CWBWindowView* view, int* pending) {
    // The output is written only on success; after an error it keeps the caller's value.
    if (pending == nullptr)
        return WBERR_INVALID_PARAMETER;
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    *pending = view->IsCutPending() ? 1 : 0;
    return WBERR_NONE;
}

WBError SetCutPending(CWBWindowView* view, bool pending) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // Asking for the state the view is already in succeeds at once. Setting the mark again
    // therefore skips MarkCut and its demand for a single selected range.
    if (view->IsCutPending() == pending)
        return WBERR_NONE;
    if (!pending) {
        view->DropPendingCut();
        return WBERR_NONE;
    }
    // Marking can fail, so its error goes back to the caller, whereas dropping the cut above
    // reports success.
    return view->MarkCut();
}

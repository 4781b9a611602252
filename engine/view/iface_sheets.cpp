/*
 * Carries out the book and sheet operations of the control interface: sheets, protection, texts,
 * recalculation, book flags, custom lists, defined names and the palette. Calls go through OnBook,
 * which has ToView accept the view and then hands the book to a lambda; ReadValue and ReadBookText
 * put the clearing of the out-value in front of that. Sheet numbers are 1-based for callers and
 * 0-based inside: CheckSheet converts in place, while inserting and deleting take off the 1
 * themselves. Some argument tests come before ToView, and this order decides which error a caller
 * sees.
 */
#include "engine/view/iface_sheets.h"

#include "engine/core/book/book.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/palette.h"
#include "engine/view/iface_entry.h"
#include "engine/view/window_view.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs op on the view's book once ToView has given it one.
template <class Op> WBError OnBook(CWBWindowView* view, Op op) {
    // Only the book is promised to op; an op that needs the current sheet takes it from the view
    // itself.
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return op(*view->GetBook());
}

// An out-value: cleared first, then what read gives (a flag as 0 or 1).
template <class T, class Read> WBError ReadValue(CWBWindowView* view, T* out, Read read) {
    // A null pointer is refused before the view is tried. The clearing precedes OnBook, so a view
    // error leaves 0 and not an old value.
    if (out == nullptr)
        return WBERR_INVALID_PARAMETER;
    *out = T{};
    return OnBook(view, [&](CWBBook& book) -> WBError {
        *out = static_cast<T>(read(book));
        return WBERR_NONE;
    });
}

// A text out-value: the buffer emptied first, then the text op gives.
template <class Text> WBError ReadBookText(CWBWindowView* view, char* buffer, int size, Text text) {
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    return OnBook(view,
                  [&](CWBBook& book) -> WBError { return CopyToBuffer(text(book), buffer, size); });
}

bool BookFlag(const CWBBook& book, WORD flag) {
    return (book.GetFlags() & flag) != 0;
}

// Marking the book modified or its sheets dirty is left to the callers.
void SetBookFlag(CWBBook& book, WORD flag, bool on) {
    if (on)
        book.SetFlags(flag);
    else
        book.ClearFlags(flag);
}

// The scope a name is defined in and looked up from: the current sheet
// (n + 1) for a print name, else the book (0).
WORD ScopeOf(const CWBWindowView& view, const std::u16string& name) {
    // Adding 1 to the sheet index keeps 0 free for the book: a print area defined on the first
    // sheet gets scope 1.
    return IsPrintName(name) ? static_cast<WORD>(view.GetSheetIndex() + 1) : 0;
}

// A null name is refused before the view is checked, while a null formula counts as an empty one.
// english tells the book how to read the formula: true from DefineName, false from
// DefineNameLocal.
WBError DefineIn(CWBWindowView* view, const char* name, const char* formula, bool english) {
    if (name == nullptr)
        return WBERR_WRONG_NAME;
    return OnBook(view, [&](CWBBook& book) -> WBError {
        const std::u16string text = cp1252::ToUtf16(name);
        const CWBCellPos active = view->GetActiveCell();
        // The current sheet and active cell at the time of the call are the context in which the
        // formula is read.
        CWBNameContext context{view->GetSheet(), active.row, active.col};
        return book.DefineName(context, 0, text, formula != nullptr ? formula : "",
                               ScopeOf(*view, text), english);
    });
}

WBError NameFormula(CWBWindowView* view, const char* name, char* buffer, int size, bool english) {
    // Emptied first, so an unknown name leaves an empty text along with its error.
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    if (name == nullptr)
        return WBERR_NOT_EXIST;
    return OnBook(view, [&](CWBBook& book) -> WBError {
        int index = 0;
        // The scope passed is the current sheet's for ordinary and print names alike. FindName
        // wants a place for the index, which is not used afterwards.
        const CWBName* found = book.FindName(cp1252::ToUtf16(name),
                                             static_cast<WORD>(view->GetSheetIndex() + 1), &index);
        if (found == nullptr)
            return WBERR_NOT_EXIST;
        // The text is built for the active cell, the counterpart of the context that DefineIn
        // passes.
        const CWBCellPos active = view->GetActiveCell();
        return CopyToBuffer(
            found->GetFormulaText(book, view->GetSheet(), active.row, active.col, english), buffer,
            size);
    });
}

// A span no book of at most 1,024 sheets could take is refused before the
// book adds its parts up.
bool SheetSpanInBounds(LONG sheet, LONG count) {
    // sheet may be one past the largest possible sheet, the position behind a full book. At the
    // limits, index 1,024 plus count 1,024 makes 2,048, which a LONG holds easily. Whether the
    // span suits the sheets the book really has is left to the book.
    return sheet >= 1 && sheet <= CWBBook::kMaxSheets + 1 && count >= 1 &&
           count <= CWBBook::kMaxSheets;
}

// first (1-based) and count inside the 64 entries; as written they could
// reach past the palette.
bool PaletteRangeFits(int first, int count) {
    // Written as a subtraction because first - 1 + count could overflow, while kEntries - count
    // cannot once count is at least 0. first 1 with count 64 gives 0 <= 0 and fits; first 2 with
    // count 64 gives 1 <= 0 and does not. first 65 with count 0 passes as an empty range.
    return first >= 1 && count >= 0 && first - 1 <= CWSPalette::kEntries - count;
}

} // namespace

WBError GetNumSheets(CWBWindowView* view, LONG* count) {
    return ReadValue(view, count, [](CWBBook& book) { return book.GetSheetCount(); });
}

WBError SetNumSheets(CWBWindowView* view, LONG count) {
    return OnBook(view, [&](CWBBook& book) -> WBError { return book.SetSheetCount(count); });
}

WBError GetSheet(CWBWindowView* view, LONG* sheet) {
    return ReadValue(view, sheet, [&](CWBBook&) { return view->GetSheetIndex() + 1; });
}

WBError SetSheet(CWBWindowView* view, LONG sheet) {
    return OnBook(view, [&](CWBBook&) -> WBError {
        // Tests the number and leaves it 0-based, as SwitchSheet takes it: sheet 3 switches to
        // index 2.
        if (WBError error = CheckSheet(view, sheet); error != WBERR_NONE)
            return error;
        view->SwitchSheet(sheet);
        return WBERR_NONE;
    });
}

WBError GetSheetName(CWBWindowView* view, LONG sheet, char* buffer, int size) {
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    return OnBook(view, [&](CWBBook& book) -> WBError {
        // Must come before GetSheet, whose result is used without a null test.
        if (WBError error = CheckSheet(view, sheet); error != WBERR_NONE)
            return error;
        return CopyToBuffer(book.GetSheet(sheet)->GetName(), buffer, size);
    });
}

WBError SetSheetName(CWBWindowView* view, LONG sheet, const char* name) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        if (WBError error = CheckSheet(view, sheet); error != WBERR_NONE)
            return error;
        return book.GetSheet(sheet)->SetName(name, true, true);
    });
}

WBError InsertSheets(CWBWindowView* view, LONG sheet, LONG count) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        if (!SheetSpanInBounds(sheet, count))
            return WBERR_INVALID_PARAMETER;
        // The bounds were tested on the 1-based number; sheet 2 with count 3 reaches the book as
        // index 1 and 3.
        return book.InsertSheets(sheet - 1, count);
    });
}

WBError DeleteSheets(CWBWindowView* view, LONG sheet, LONG count) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        if (!SheetSpanInBounds(sheet, count))
            return WBERR_INVALID_PARAMETER;
        return book.DeleteSheets(sheet - 1, count);
    });
}

WBError InsertSheetsAtSelection(CWBWindowView* view) {
    return OnBook(view, [&](CWBBook&) -> WBError { return view->InsertSheetsAtSelection(); });
}

WBError DeleteSelectedSheets(CWBWindowView* view) {
    return OnBook(view, [&](CWBBook&) -> WBError { return view->DeleteSelectedSheets(); });
}

WBError GetProtected(CWBWindowView* view, int* on) {
    // Looks at the current sheet only, while SetProtected works on the selected ones.
    return ReadValue(view, on, [&](CWBBook&) { return view->GetSheet()->IsProtected(); });
}

WBError SetProtected(CWBWindowView* view, int on) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        CWBSheetIter iter(view);
        WBError error = book.ProtectSheets(iter, on != 0);
        // Raised after a failure as well as a success, which is why the error is held back until
        // here.
        view->SetStateFlags(CWBView::kStateRebuildUpdateRegion);
        return error;
    });
}

WBError GetSheetText(CWBWindowView* view, char* buffer, int size) {
    return ReadBookText(view, buffer, size,
                        [&](CWBBook&) -> std::string { return view->GetSheet()->GetSheetText(); });
}

WBError SetSheetText(CWBWindowView* view, const char* text) {
    // Tested before the view, so a text that is too long is reported even with a bad view. Null
    // skips the test and is passed on as null.
    if (text != nullptr && std::strlen(text) > static_cast<std::size_t>(CWBSheet::kMaxSheetText))
        return WBERR_LONG_STRING;
    return OnBook(view, [&](CWBBook& book) -> WBError {
        CWBSheetIter iter(view);
        return book.SetSheetText(iter, text);
    });
}

WBError GetBookName(CWBWindowView* view, char* buffer, int size) {
    return ReadBookText(view, buffer, size, [](CWBBook& book) -> std::string {
        return std::string(book.GetBookName().GetString());
    });
}

WBError SetBookName(CWBWindowView* view, const char* name) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        return book.SetBookName(name != nullptr ? name : "", 1);
    });
}

WBError Recalc(CWBWindowView* view) {
    return OnBook(view, [&](CWBBook&) -> WBError { return view->Recalculate(); });
}

WBError RecalcIfNeeded(CWBWindowView* view) {
    return OnBook(view, [](CWBBook& book) -> WBError { return book.RecalcIfNeeded(0); });
}

WBError GetAutoCalc(CWBWindowView* view, int* on) {
    return ReadValue(view, on, [](CWBBook& book) { return BookFlag(book, CWBBook::kAutoRecalc); });
}

WBError SetAutoCalc(CWBWindowView* view, int on) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        book.SetAutoRecalc(on != 0 ? 1 : 0);
        return WBERR_NONE;
    });
}

WBError SetStartCalc(CWBWindowView* view, int on) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        book.SetCalcEnabled(on != 0 ? 1 : 0);
        return WBERR_NONE;
    });
}

WBError GetIteration(CWBWindowView* view, int* on, int* maximum, double* change) {
    // Tested together before any is written, so one null pointer leaves the other two values
    // untouched.
    if (on == nullptr || maximum == nullptr || change == nullptr)
        return WBERR_INVALID_PARAMETER;
    *on = 0;
    *maximum = 0;
    *change = 0;
    return OnBook(view, [&](CWBBook& book) -> WBError {
        *on = BookFlag(book, CWBBook::kIterationAllowed) ? 1 : 0;
        *maximum = book.GetMaxIterations();
        *change = book.GetMaxChange();
        return WBERR_NONE;
    });
}

// maximum is clamped before the cast: 70,000 becomes 65,535, where the bare cast would give 4,464,
// and -5 becomes 0. The book is marked modified even when the values equal the old ones.
WBError SetIteration(CWBWindowView* view, int on, int maximum, double change) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        SetBookFlag(book, CWBBook::kIterationAllowed, on != 0);
        // The book keeps the count in 16 bits.
        book.SetMaxIterations(static_cast<WORD>(std::clamp(maximum, 0, 0xFFFF)));
        book.SetMaxChange(change);
        book.SetModified();
        return WBERR_NONE;
    });
}

WBError GetCharUnits(CWBWindowView* view, int* on) {
    return ReadValue(view, on, [](CWBBook& book) { return BookFlag(book, CWBBook::kCharUnits); });
}

WBError SetCharUnits(CWBWindowView* view, int on) {
    // Stricter than the other switches here, where a number other than 0 means on: 2 is refused,
    // and the book gets exactly 0 or 1.
    if (on != 0 && on != 1)
        return WBERR_INVALID_PARAMETER;
    return OnBook(view, [&](CWBBook& book) -> WBError {
        book.SetCharUnits(view, on);
        return WBERR_NONE;
    });
}

WBError GetBookFlag2000(CWBWindowView* view, int* on) {
    return ReadValue(view, on,
                     [](CWBBook& book) { return BookFlag(book, CWBBook::kEmptyPlainSave); });
}

WBError SetBookFlag2000(CWBWindowView* view, int on) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        // Both sides are bools, so an on of 5 with the flag already set is no change. Without this
        // test a repeated call would mark the book modified for nothing.
        if (BookFlag(book, CWBBook::kEmptyPlainSave) != (on != 0)) {
            SetBookFlag(book, CWBBook::kEmptyPlainSave, on != 0);
            book.SetModified();
        }
        return WBERR_NONE;
    });
}

WBError GetDirtyAllSheets(CWBWindowView* view, int* on) {
    // The stored flag has the opposite sense, so it is negated here and again in
    // SetDirtyAllSheets.
    return ReadValue(view, on, [](CWBBook& book) { return !BookFlag(book, CWBBook::kNoDirtyAll); });
}

WBError SetDirtyAllSheets(CWBWindowView* view, int on) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        const bool noDirtyAll = on == 0;
        if (BookFlag(book, CWBBook::kNoDirtyAll) != noDirtyAll) {
            SetBookFlag(book, CWBBook::kNoDirtyAll, noDirtyAll);
            // Runs only when the setting really changes, with the new flag already in place.
            book.DirtyAllSheets();
        }
        return WBERR_NONE;
    });
}

WBError GetModifiedFlag(CWBWindowView* view, int* on) {
    return ReadValue(
        view, on, [&](CWBBook&) { return (view->GetStateFlags() & CWBView::kStateModified) != 0; });
}

WBError SetModifiedFlag(CWBWindowView* view, int on) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        // Clearing goes through the book, setting through the view, whose state flags
        // GetModifiedFlag reads.
        if (on == 0)
            book.ClearModified();
        else
            view->SetModified();
        return WBERR_NONE;
    });
}

WBError GetCustomListCount(CWBWindowView* view, int* count) {
    return ReadValue(view, count, [](CWBBook& book) { return book.GetCustomListCount(); });
}

WBError GetCustomList(CWBWindowView* view, int n, char* buffer, int size) {
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    // The range of n is left to the book, whose error is returned as it is.
    return OnBook(view,
                  [&](CWBBook& book) -> WBError { return book.GetCustomList(n, buffer, size); });
}

WBError SetCustomList(CWBWindowView* view, int n, const char* text) {
    return OnBook(view, [&](CWBBook& book) -> WBError {
        return book.SetCustomList(n, text != nullptr ? text : "");
    });
}

WBError RemoveCustomList(CWBWindowView* view, int n) {
    return OnBook(view, [&](CWBBook& book) -> WBError { return book.RemoveCustomList(n); });
}

WBError DefineName(CWBWindowView* view, const char* name, const char* formula) {
    return DefineIn(view, name, formula, true);
}

WBError DefineNameLocal(CWBWindowView* view, const char* name, const char* formula) {
    return DefineIn(view, name, formula, false);
}

WBError GetNameFormula(CWBWindowView* view, const char* name, char* buffer, int size) {
    return NameFormula(view, name, buffer, size, true);
}

WBError GetNameFormulaLocal(CWBWindowView* view, const char* name, char* buffer, int size) {
    return NameFormula(view, name, buffer, size, false);
}

WBError GetNameCount(CWBWindowView* view, int* count) {
    return ReadValue(view, count, [](CWBBook& book) { return book.GetNameCount(); });
}

WBError GetNameAt(CWBWindowView* view, int index, char* buffer, int size) {
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    return OnBook(view, [&](CWBBook& book) -> WBError {
        // Names count from 1 in the book too, so index is passed on unchanged. With 3 names, 1 to
        // 3 are looked up, while 0 and 4 become null and share the error below with an entry that
        // GetName does not give.
        const CWBName* name =
            index >= 1 && index <= book.GetNameCount() ? book.GetName(index) : nullptr;
        if (name == nullptr)
            return WBERR_INVALID_PARAMETER;
        return CopyToBuffer(name->GetNameText(), buffer, size);
    });
}

WBError GetPaletteEntries(CWBWindowView* view, int first, int count, COLORREF* colours) {
    // colours must have room for count entries, and null is refused even for a count of 0. Nothing
    // is cleared first, so a view error leaves the array as it was.
    if (colours == nullptr || !PaletteRangeFits(first, count))
        return WBERR_INVALID_PARAMETER;
    return OnBook(view, [&](CWBBook& book) -> WBError {
        const CWSPalette& palette = book.GetPalette();
        // Palette entries run from 0: first 9 with count 2 reads entries 8 and 9.
        for (int i = 0; i < count; ++i)
            colours[i] = palette.GetColor(first - 1 + i);
        return WBERR_NONE;
    });
}

WBError SetPaletteEntries(CWBWindowView* view, int first, int count, const COLORREF* colours) {
    if (colours == nullptr || !PaletteRangeFits(first, count))
        return WBERR_INVALID_PARAMETER;
    return OnBook(view, [&](CWBBook& book) -> WBError {
        CWSPalette& palette = book.GetPalette();
        for (int i = 0; i < count; ++i)
            palette.SetColor(first - 1 + i, colours[i]);
        // Called once after the loop, so the views are updated with the whole range changed and
        // not once per entry.
        book.UpdateViews(0);
        return WBERR_NONE;
    });
}

// Decides for ScopeOf which names belong to a sheet; names other than these two built-in ones
// answer false and go to the book's scope.
bool IsPrintName(const std::u16string& name) {
    const int code = CWBName::BuiltinCodeOf(name);
    return code == CWBName::kPrintArea || code == CWBName::kPrintTitles;
}

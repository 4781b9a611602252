#include "engine/view/iface_cells.h"

#include "engine/core/book/book.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/ref_text.h"
#include "engine/core/model/value.h"
#include "engine/view/iface_entry.h"
#include "engine/view/window_view.h"

#include <string>

namespace {

// Where a cell operation reads or writes: one cell of one sheet, and
// whether writes reach every sheet selected in the view instead.
struct CellAt {
    CWBWindowView* view = nullptr;
    CWBSheet* sheet = nullptr;
    LONG row = 0;
    LONG col = 0;
    bool selectedSheets = false;
};

WBError AtRC(CWBWindowView* view, LONG row, LONG col, CellAt& at) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckCell(row, col); error != WBERR_NONE)
        return error;
    at = {view, view->GetSheet(), row, col, true};
    return at.sheet != nullptr ? WBERR_NONE : WBERR_INVALID_PARAMETER;
}

WBError AtSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, CellAt& at) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckCell(row, col); error != WBERR_NONE)
        return error;
    if (WBError error = CheckSheet(view, sheet); error != WBERR_NONE)
        return error;
    at = {view, view->GetBook()->GetSheet(sheet), row, col, false};
    return at.sheet != nullptr ? WBERR_NONE : WBERR_INVALID_PARAMETER;
}

WBError AtActive(CWBWindowView* view, CellAt& at) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    const CWBCellPos active = view->GetActiveCell();
    at = {view, view->GetSheet(), active.row, active.col, true};
    return at.sheet != nullptr ? WBERR_NONE : WBERR_INVALID_PARAMETER;
}

// A text result: the buffer emptied first, then the text when the cell was
// found.
template <class Read>
WBError ReadText(WBError found, const CellAt& at, char* buffer, int size, Read read) {
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    if (found != WBERR_NONE)
        return found;
    return CopyToBuffer(read(at), buffer, size);
}

// A write: through the book over the selected sheets, or to the one sheet.
template <class OnSelected, class OnSheet>
WBError WriteAt(WBError found, const CellAt& at, OnSelected onSelected, OnSheet onSheet) {
    if (found != WBERR_NONE)
        return found;
    if (!at.selectedSheets) {
        // A value must not replace a formula the running recalculation
        // still holds (a host answering its events may write).
        if (WBError error = at.sheet->CheckValueEdit(at.row, at.col); error != WBERR_NONE)
            return error;
        return onSheet(*at.sheet);
    }
    CWBSheetIter iter(at.view);
    return onSelected(*at.view->GetBook(), iter);
}

const char* TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// ---- What each operation does at its cell

std::string ValueTextAt(const CellAt& at) {
    return at.sheet->GetCellValueText(at.row, at.col, true);
}
std::string DisplayTextAt(const CellAt& at) {
    return at.sheet->GetCellDisplayText(at.row, at.col, true);
}
std::string EditTextAt(const CellAt& at) {
    return at.sheet->GetCellEditText(at.row, at.col, true);
}

std::string StandardFormula(const CellAt& at) {
    return at.sheet->GetCellFormulaText(at.row, at.col, false);
}
std::string LocalFormula(const CellAt& at) {
    return at.sheet->GetCellFormulaText(at.row, at.col, true);
}

WBError ReadNumber(WBError found, const CellAt& at, double* value) {
    if (value == nullptr)
        return WBERR_INVALID_PARAMETER;
    *value = 0;
    if (found != WBERR_NONE)
        return found;
    *value = at.sheet->GetCellNumber(at.row, at.col, true);
    return WBERR_NONE;
}

WBError ReadBool(WBError found, const CellAt& at, int* value) {
    if (value == nullptr)
        return WBERR_INVALID_PARAMETER;
    *value = 0;
    if (found != WBERR_NONE)
        return found;
    *value = at.sheet->GetCellBool(at.row, at.col, true) ? 1 : 0;
    return WBERR_NONE;
}

WBError ReadValueKind(WBError found, const CellAt& at, int* kind) {
    if (kind == nullptr)
        return WBERR_INVALID_PARAMETER;
    *kind = kValueKindNone;
    if (found != WBERR_NONE)
        return found;
    const CWBCell* cell = at.sheet->GetCell(at.row, at.col);
    if (cell == nullptr)
        return WBERR_NONE;
    const bool formula = cell->IsFormula();
    if (formula) {
        at.view->GetBook()->RecalcIfNeeded(1);
        cell = at.sheet->GetCell(at.row, at.col);
        if (cell == nullptr)
            return WBERR_NONE;
    }
    int value = kValueKindNone;
    switch (cell->Value().GetType()) {
    case WBV_NUMBER:
        value = kValueKindNumber;
        break;
    case WBV_SHORT_TEXT:
    case WBV_LONG_TEXT:
        value = kValueKindText;
        break;
    case WBV_BOOL:
        value = kValueKindBool;
        break;
    case WBV_ERROR:
        value = kValueKindError;
        break;
    default:
        break;
    }
    *kind = formula ? -value : value;
    return WBERR_NONE;
}

WBError WriteNumber(WBError found, const CellAt& at, double value) {
    return WriteAt(
        found, at,
        [&](CWBBook& book, CWBSheetIter& iter) {
            return book.SetCellNum(iter, at.row, at.col, value);
        },
        [&](CWBSheet& sheet) { return sheet.SetCellNumber(at.row, at.col, value); });
}

WBError WriteString(WBError found, const CellAt& at, const char* text) {
    text = TextOrEmpty(text);
    return WriteAt(
        found, at,
        [&](CWBBook& book, CWBSheetIter& iter) {
            return book.SetCellString(iter, at.row, at.col, text);
        },
        [&](CWBSheet& sheet) { return sheet.SetCellTextChecked(at.row, at.col, text); });
}

WBError WriteTyped(WBError found, const CellAt& at, const char* text) {
    text = TextOrEmpty(text);
    if (found != WBERR_NONE)
        return found;
    // Typed entry checks its cell itself (a formula may replace a formula).
    if (!at.selectedSheets)
        return at.sheet->EnterCellText(at.view, at.row, at.col, text);
    CWBSheetIter iter(at.view);
    return at.view->GetBook()->EnterText(iter, at.view, at.row, at.col, text);
}

// flags 0: the standard form.
WBError WriteFormula(WBError found, const CellAt& at, const char* text, int flags) {
    text = TextOrEmpty(text);
    if (found != WBERR_NONE)
        return found;
    if (!at.selectedSheets)
        return at.sheet->SetCellFormula(at.row, at.col, text, flags);
    CWBSheetIter iter(at.view);
    return at.view->GetBook()->SetCellFormula(iter, at.row, at.col, text, flags);
}
constexpr int kStandardForm = 0;
constexpr int kLocalForm = 1;

WBError WriteBool(WBError found, const CellAt& at, bool value) {
    CWBValue truth;
    truth.SetBool(value);
    return WriteAt(
        found, at,
        [&](CWBBook& book, CWBSheetIter& iter) {
            return book.SetCellBool(iter, at.row, at.col, value);
        },
        [&](CWBSheet& sheet) { return sheet.SetCellValue(at.row, at.col, truth); });
}

} // namespace

// clang-format off
WBError GetNumRC(CWBWindowView* view, LONG row, LONG col, double* value) {
    CellAt at; return ReadNumber(AtRC(view, row, col, at), at, value);
}
WBError GetNumSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, double* value) {
    CellAt at; return ReadNumber(AtSRC(view, sheet, row, col, at), at, value);
}
WBError GetNumber(CWBWindowView* view, double* value) {
    CellAt at; return ReadNumber(AtActive(view, at), at, value);
}
WBError SetNumRC(CWBWindowView* view, LONG row, LONG col, double value) {
    CellAt at; return WriteNumber(AtRC(view, row, col, at), at, value);
}
WBError SetNumSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, double value) {
    CellAt at; return WriteNumber(AtSRC(view, sheet, row, col, at), at, value);
}
WBError SetNumber(CWBWindowView* view, double value) {
    CellAt at; return WriteNumber(AtActive(view, at), at, value);
}

WBError GetTxtRC(CWBWindowView* view, LONG row, LONG col, char* buffer, int size) {
    CellAt at; return ReadText(AtRC(view, row, col, at), at, buffer, size, ValueTextAt);
}
WBError GetTxtSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, char* buffer, int size) {
    CellAt at; return ReadText(AtSRC(view, sheet, row, col, at), at, buffer, size, ValueTextAt);
}
WBError GetTxt(CWBWindowView* view, char* buffer, int size) {
    CellAt at; return ReadText(AtActive(view, at), at, buffer, size, ValueTextAt);
}
WBError SetTxtRC(CWBWindowView* view, LONG row, LONG col, const char* text) {
    CellAt at; return WriteString(AtRC(view, row, col, at), at, text);
}
WBError SetTxtSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, const char* text) {
    CellAt at; return WriteString(AtSRC(view, sheet, row, col, at), at, text);
}
WBError SetTxt(CWBWindowView* view, const char* text) {
    CellAt at; return WriteString(AtActive(view, at), at, text);
}

WBError GetFormattedTextRC(CWBWindowView* view, LONG row, LONG col, char* buffer, int size) {
    CellAt at; return ReadText(AtRC(view, row, col, at), at, buffer, size, DisplayTextAt);
}
WBError GetFormattedTextSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, char* buffer, int size) {
    CellAt at; return ReadText(AtSRC(view, sheet, row, col, at), at, buffer, size, DisplayTextAt);
}
WBError GetFormattedText(CWBWindowView* view, char* buffer, int size) {
    CellAt at; return ReadText(AtActive(view, at), at, buffer, size, DisplayTextAt);
}

WBError GetEditTextRC(CWBWindowView* view, LONG row, LONG col, char* buffer, int size) {
    CellAt at; return ReadText(AtRC(view, row, col, at), at, buffer, size, EditTextAt);
}
WBError GetEditTextSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, char* buffer, int size) {
    CellAt at; return ReadText(AtSRC(view, sheet, row, col, at), at, buffer, size, EditTextAt);
}
WBError GetEditText(CWBWindowView* view, char* buffer, int size) {
    CellAt at; return ReadText(AtActive(view, at), at, buffer, size, EditTextAt);
}
WBError SetEditTextRC(CWBWindowView* view, LONG row, LONG col, const char* text) {
    CellAt at; return WriteTyped(AtRC(view, row, col, at), at, text);
}
WBError SetEditTextSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, const char* text) {
    CellAt at; return WriteTyped(AtSRC(view, sheet, row, col, at), at, text);
}
WBError SetEditText(CWBWindowView* view, const char* text) {
    CellAt at; return WriteTyped(AtActive(view, at), at, text);
}

WBError GetFormulaRC(CWBWindowView* view, LONG row, LONG col, char* buffer, int size) {
    CellAt at; return ReadText(AtRC(view, row, col, at), at, buffer, size, StandardFormula);
}
WBError GetFormulaSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, char* buffer, int size) {
    CellAt at; return ReadText(AtSRC(view, sheet, row, col, at), at, buffer, size, StandardFormula);
}
WBError GetFormula(CWBWindowView* view, char* buffer, int size) {
    CellAt at; return ReadText(AtActive(view, at), at, buffer, size, StandardFormula);
}
WBError GetFormulaLocalRC(CWBWindowView* view, LONG row, LONG col, char* buffer, int size) {
    CellAt at; return ReadText(AtRC(view, row, col, at), at, buffer, size, LocalFormula);
}
WBError GetFormulaLocalSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, char* buffer, int size) {
    CellAt at; return ReadText(AtSRC(view, sheet, row, col, at), at, buffer, size, LocalFormula);
}
WBError GetFormulaLocal(CWBWindowView* view, char* buffer, int size) {
    CellAt at; return ReadText(AtActive(view, at), at, buffer, size, LocalFormula);
}
WBError SetFormulaRC(CWBWindowView* view, LONG row, LONG col, const char* text) {
    CellAt at; return WriteFormula(AtRC(view, row, col, at), at, text, kStandardForm);
}
WBError SetFormulaSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, const char* text) {
    CellAt at; return WriteFormula(AtSRC(view, sheet, row, col, at), at, text, kStandardForm);
}
WBError SetFormula(CWBWindowView* view, const char* text) {
    CellAt at; return WriteFormula(AtActive(view, at), at, text, kStandardForm);
}
WBError SetFormulaLocalRC(CWBWindowView* view, LONG row, LONG col, const char* text) {
    CellAt at; return WriteFormula(AtRC(view, row, col, at), at, text, kLocalForm);
}
WBError SetFormulaLocalSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, const char* text) {
    CellAt at; return WriteFormula(AtSRC(view, sheet, row, col, at), at, text, kLocalForm);
}
WBError SetFormulaLocal(CWBWindowView* view, const char* text) {
    CellAt at; return WriteFormula(AtActive(view, at), at, text, kLocalForm);
}

WBError GetBoolRC(CWBWindowView* view, LONG row, LONG col, int* value) {
    CellAt at; return ReadBool(AtRC(view, row, col, at), at, value);
}
WBError GetBoolSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, int* value) {
    CellAt at; return ReadBool(AtSRC(view, sheet, row, col, at), at, value);
}
WBError GetBool(CWBWindowView* view, int* value) {
    CellAt at; return ReadBool(AtActive(view, at), at, value);
}
WBError SetBoolRC(CWBWindowView* view, LONG row, LONG col, int value) {
    CellAt at; return WriteBool(AtRC(view, row, col, at), at, value != 0);
}
WBError SetBoolSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, int value) {
    CellAt at; return WriteBool(AtSRC(view, sheet, row, col, at), at, value != 0);
}
WBError SetBool(CWBWindowView* view, int value) {
    CellAt at; return WriteBool(AtActive(view, at), at, value != 0);
}

WBError GetValueTypeRC(CWBWindowView* view, LONG row, LONG col, int* kind) {
    CellAt at; return ReadValueKind(AtRC(view, row, col, at), at, kind);
}
WBError GetValueTypeSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, int* kind) {
    CellAt at; return ReadValueKind(AtSRC(view, sheet, row, col, at), at, kind);
}
WBError GetValueType(CWBWindowView* view, int* kind) {
    CellAt at; return ReadValueKind(AtActive(view, at), at, kind);
}
// clang-format on

WBError FormatCellRef(CWBWindowView* /*view*/, LONG row, LONG col, int absolute, char* buffer,
                      int size) {
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    if (WBError error = CheckCell(row, col); error != WBERR_NONE)
        return error;
    return CopyToBuffer(CellToA1String(row, col, static_cast<BYTE>(absolute)), buffer, size);
}

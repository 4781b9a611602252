// Reference functions: CHOOSE, ROW, COLUMN, ROWS, COLUMNS, ADDRESS, INDEX,
// OFFSET and INDIRECT. The searching lookups are in fn_lookup_search.cpp.
#include "engine/core/calc/formula_service.h"
#include "engine/core/functions/func_bodies.h"
#include "engine/core/model/range_list.h"
#include "engine/core/model/ref_text.h"
#include "engine/core/model/value_stack.h"

#include <string>

namespace {
bool IsLookupCellOrArea(const CWBValue& v) {
    return v.GetType() == WBV_CELL_REF || v.GetType() == WBV_AREA_REF;
}

// ROW and COLUMN: the first row or column (1-based) of a reference, or of
// the cell being evaluated.
template <bool kRow, int kNotRefError> void RowOrColumn(const CWBArgs& args) {
    CWBValue* first = args.first;
    if (args.count == 0) {
        const CWBCellPos& at = EvaluatedCell();
        first->SetNumber(static_cast<int>((kRow ? at.row : at.col) + 1));
        return;
    }
    if (first->IsError())
        return;
    if (!IsLookupCellOrArea(*first))
        return first->SetError(kNotRefError);
    CWBRange area = first->GetArea();
    first->SetNumber(static_cast<int>((kRow ? area.row1 : area.col1) + 1));
}

// ROWS and COLUMNS: the height or width of a reference.
template <bool kRows> void RowsOrColumns(const CWBArgs& args) {
    CWBValue* first = args.first;
    if (first->IsError())
        return;
    if (!IsLookupCellOrArea(*first))
        return first->SetError(WBVAL_VALUE);
    CWBRange area = first->GetArea();
    first->SetNumber(
        static_cast<int>(kRows ? area.row2 - area.row1 + 1 : area.col2 - area.col1 + 1));
}
} // namespace

// CHOOSE. Reached through the evaluator's jump, the chosen value is
// already the last argument slot. Called plainly it picks the argument
// its index names.
void ChooseFn(const CWBArgs& args) {
    const int count = args.count;
    CWBValueStack& stack = ValueStack();
    if (stack.TakeJumpCall()) {
        stack.SetTop(stack.Top() + count - 1);
        return;
    }
    int index = 0;
    if (!args.NonNegativeShort(0, &index))
        return;
    if (index < 1 || index >= count)
        return void(args.Fail(0, WBVAL_VALUE));
    args.SetValue(args[index]);
}

void RowFn(const CWBArgs& a) {
    RowOrColumn<true, WBVAL_REF>(a);
}
void ColumnFn(const CWBArgs& a) {
    RowOrColumn<false, WBVAL_VALUE>(a);
}
void RowsFn(const CWBArgs& a) {
    RowsOrColumns<true>(a);
}
void ColumnsFn(const CWBArgs& a) {
    RowsOrColumns<false>(a);
}

// ADDRESS (row, column, kind, A1 style, sheet text): A1 text only.
void AddressFn(const CWBArgs& args) {
    LONG row = 0;
    LONG col = 0;
    int kind = 1;
    bool a1 = true;
    std::string sheet;
    if (!args.Int32(0, &row) || !args.Int32(1, &col))
        return;
    if (args.Given(2) && !args.NonNegativeShort(2, &kind))
        return;
    if (args.Given(3) && !args.Bool(3, &a1))
        return;
    if (args.Given(4) && !args.Text(4, &sheet))
        return;
    if (row < 1 || row > kWBMaxRow + 1 || col < 1 || col > kWBMaxCol + 1 || kind < 1 || kind > 4 ||
        !a1)
        return args.SetError(WBVAL_VALUE);
    char letters[4];
    char digits[8];
    ColToLetters(col - 1, letters);
    RowToDigits(row - 1, digits);
    const bool absCol = kind == 1 || kind == 3;
    const bool absRow = kind == 1 || kind == 2;
    std::string text = sheet.empty() && !args.Given(4) ? "" : sheet + "!";
    text += (absCol ? "$" : "") + std::string(letters) + (absRow ? "$" : "") + digits;
    args.SetText(text.c_str());
}

// INDEX (reference, row, column, area): a reference to one cell of the
// area-th area, counted from its top-left.
void IndexFn(const CWBArgs& args) {
    CWBValue* first = args.first;
    const int count = args.count;
    LONG areaNumber = 1;
    if (args.Given(3) && !args.Int32(3, &areaNumber))
        return;
    CWBValue& ref = args[0];
    if (ref.IsError())
        return void(args.KeepFirstError());
    if (areaNumber < 1)
        return void(args.Fail(3, WBVAL_VALUE));
    CWBSheet* sheet = ref.GetSheet();
    CWBRange area;
    if (ref.GetType() == WBV_MULTI_AREA) {
        const CWBRangeList* list = ref.GetAreaList();
        if (areaNumber > list->GetCount())
            return args.SetError(WBVAL_REF);
        area = (*list)[areaNumber - 1];
    } else if (areaNumber > 1) {
        return args.SetError(WBVAL_REF);
    } else if (!IsLookupCellOrArea(ref)) {
        return args.SetError(WBVAL_VALUE);
    } else {
        area = ref.GetArea();
    }
    LONG row = 1;
    LONG col = 1;
    if (args.Given(1) && !args.Int32(1, &row))
        return;
    if (args.Given(2) && !args.Int32(2, &col))
        return;
    if (count == 2 && area.row1 == area.row2) {
        col = row;
        row = 1;
    }
    const LONG height = area.row2 - area.row1 + 1;
    const LONG width = area.col2 - area.col1 + 1;
    if (row < 0 || row > height || col < 0 || col > width)
        return args.SetError(WBVAL_REF);
    if (row == 0 || col == 0)
        return args.SetError(WBVAL_VALUE);
    args.ReleaseOthers();
    first->SetCellRef(sheet, area.row1 + row - 1, area.col1 + col - 1);
}

// OFFSET (reference, rows, columns, height, width).
void OffsetFn(const CWBArgs& args) {
    CWBValue* first = args.first;
    CWBValue& ref = args[0];
    if (ref.IsError())
        return void(args.KeepFirstError());
    if (!IsLookupCellOrArea(ref))
        return void(args.Fail(0, WBVAL_VALUE));
    CWBSheet* sheet = ref.GetSheet();
    CWBRange area = ref.GetArea();
    LONG rows = 0;
    LONG cols = 0;
    int height = area.row2 - area.row1 + 1;
    int width = area.col2 - area.col1 + 1;
    if (!args.Int32(1, &rows) || !args.Int32(2, &cols))
        return;
    if (args.Given(3) && !args.NonNegativeShort(3, &height))
        return;
    if (args.Given(4) && !args.NonNegativeShort(4, &width))
        return;
    const long long top = static_cast<long long>(area.row1) + rows;
    const long long left = static_cast<long long>(area.col1) + cols;
    if (height == 0 || width == 0 || top < 0 || left < 0 || left + width - 1 > kWBMaxCol ||
        top + height - 1 > kWBMaxRow)
        return args.SetError(WBVAL_REF);
    args.ReleaseOthers();
    const LONG row1 = static_cast<LONG>(top);
    const LONG col1 = static_cast<LONG>(left);
    if (height == 1 && width == 1)
        first->SetCellRef(sheet, row1, col1);
    else
        first->SetAreaRef(sheet, row1, row1 + height - 1, col1, col1 + width - 1);
}

// INDIRECT (text, A1 style): the text compiled on the current sheet; the
// style argument must be a truth value but A1 is always read.
void IndirectFn(const CWBArgs& args) {
    bool a1 = true;
    if (args.Given(1) && !args.Bool(1, &a1))
        return;
    std::string text;
    if (!args.Text(0, &text))
        return;
    CWBValue result;
    if (!EvaluateTextWhereEvaluating(text.c_str(), result))
        return args.SetError(WBVAL_REF);
    // An error the text gave passes, so a refused call (CALL gives #N/A)
    // still shows as refused.
    if (result.IsError() || result.IsReference())
        return args.SetValue(result);
    args.SetError(WBVAL_REF);
}

// Reference functions: CHOOSE, ROW, COLUMN, ROWS, COLUMNS, ADDRESS, INDEX,
// OFFSET and INDIRECT. The searching lookups are in fn_lookup_search.cpp.
#include "engine/core/book/ref_text.h"
#include "engine/core/calc/formula_service.h"
#include "engine/core/calc/value_stack.h"
#include "engine/core/functions/func_args.h"
#include "engine/core/functions/func_registry.h"
#include "engine/core/model/range_list.h"

#include <string>

void RegisterLookupSearchFunctions(FuncRegistry& registry);

namespace {
bool IsCellOrArea(const CWBValue& v) {
    return v.GetType() == WBV_CELL_REF || v.GetType() == WBV_AREA_REF;
}

// CHOOSE. Reached through the evaluator's jump, the chosen value is
// already the last argument slot. Called plainly it picks the argument
// its index names.
class CWBChooseFunc : public CWBVarFunc {
public:
    CWBChooseFunc() : CWBVarFunc("CHOOSE", 100, 2, 30) {
        SetRefMask(kRefMaskAllButFirst);
        SetReturnsRef();
    }
    void EvalVar(CWBValue* first, int count) override {
        CWBValueStack& stack = ValueStack();
        if (stack.TakeJumpCall()) {
            stack.SetTop(stack.Top() + count - 1);
            return;
        }
        CWBArgs args{first, count};
        int index = 0;
        if (!args.NonNegativeShort(0, &index))
            return;
        if (index < 1 || index >= count)
            return void(args.Fail(0, WBVAL_VALUE));
        args.SetValue(args[index]);
    }
};

// ROW and COLUMN: the first row or column (1-based) of a reference, or of
// the cell being evaluated.
class CWBRowColFunc : public CWBVarFunc {
public:
    CWBRowColFunc(const char* name, WORD number, bool row, int notRefError)
        : CWBVarFunc(name, number, 0, 1), m_row(row), m_notRefError(notRefError) {
        SetRefMask(1);
    }
    void EvalVar(CWBValue* first, int count) override {
        if (count == 0) {
            const CWBCellPos& at = EvaluatedCell();
            first->SetNumber(static_cast<int>((m_row ? at.row : at.col) + 1));
            return;
        }
        if (first->IsError())
            return;
        if (!IsCellOrArea(*first))
            return first->SetError(m_notRefError);
        CWBRange area = first->GetArea();
        first->SetNumber(static_cast<int>((m_row ? area.row1 : area.col1) + 1));
    }

private:
    bool m_row;
    int m_notRefError;
};

class CWBRowsColsFunc : public CWBFixedFunc {
public:
    CWBRowsColsFunc(const char* name, WORD number, bool rows)
        : CWBFixedFunc(name, number, 1), m_rows(rows) {
        SetRefMask(1);
        SetVolatile();
    }
    void Eval(CWBValue* first) override {
        if (first->IsError())
            return;
        if (!IsCellOrArea(*first))
            return first->SetError(WBVAL_VALUE);
        CWBRange area = first->GetArea();
        first->SetNumber(
            static_cast<int>(m_rows ? area.row2 - area.row1 + 1 : area.col2 - area.col1 + 1));
    }

private:
    bool m_rows;
};

// ADDRESS (row, column, kind, A1 style, sheet text): A1 text only.
class CWBAddressFunc : public CWBVarFunc {
public:
    CWBAddressFunc() : CWBVarFunc("ADDRESS", 219, 2, 5) {}
    void EvalVar(CWBValue* first, int count) override {
        CWBArgs args{first, count};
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
        if (row < 1 || row > kWBMaxRow + 1 || col < 1 || col > kWBMaxCol + 1 || kind < 1 ||
            kind > 4 || !a1)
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
};

// INDEX (reference, row, column, area): a reference to one cell of the
// area-th area, counted from its top-left.
class CWBIndexFunc : public CWBVarFunc {
public:
    CWBIndexFunc() : CWBVarFunc("INDEX", 29, 1, 4) {
        SetRefMask(1);
        SetVolatile();
    }
    void EvalVar(CWBValue* first, int count) override {
        CWBArgs args{first, count};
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
        } else if (!IsCellOrArea(ref)) {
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
};

// OFFSET (reference, rows, columns, height, width).
class CWBOffsetFunc : public CWBVarFunc {
public:
    CWBOffsetFunc() : CWBVarFunc("OFFSET", 78, 3, 5) {
        SetRefMask(1);
        SetVolatile();
        SetReturnsRef();
    }
    void EvalVar(CWBValue* first, int count) override {
        CWBArgs args{first, count};
        CWBValue& ref = args[0];
        if (ref.IsError())
            return void(args.KeepFirstError());
        if (!IsCellOrArea(ref))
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
};

// INDIRECT (text, A1 style): the text compiled on the current sheet; the
// style argument must be a truth value but A1 is always read.
class CWBIndirectFunc : public CWBVarFunc {
public:
    CWBIndirectFunc() : CWBVarFunc("INDIRECT", 148, 1, 2) {
        SetVolatile();
        SetReturnsRef();
    }
    void EvalVar(CWBValue* first, int count) override {
        CWBArgs args{first, count};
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
        if (result.IsError() || result.IsReference()) return args.SetValue(result);
        args.SetError(WBVAL_REF);
    }
};
} // namespace

void RegisterLookupFunctions(FuncRegistry& registry) {
    static CWBChooseFunc choose;
    static CWBRowColFunc row("ROW", 8, true, WBVAL_REF);
    static CWBRowColFunc column("COLUMN", 9, false, WBVAL_VALUE);
    static CWBRowsColsFunc rows("ROWS", 76, true);
    static CWBRowsColsFunc columns("COLUMNS", 77, false);
    static CWBAddressFunc address;
    static CWBIndexFunc index;
    static CWBOffsetFunc offset;
    static CWBIndirectFunc indirect;
    for (CWBFunc* func : std::initializer_list<CWBFunc*>{&choose, &row, &column, &rows, &columns,
                                                         &address, &index, &offset, &indirect})
        registry.Add(*func);
    RegisterLookupSearchFunctions(registry);
}

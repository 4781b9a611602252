// Sums and products: SUM, PRODUCT, SUMSQ (argument walkers), SUMIF and
// SUMPRODUCT.
#include "engine/core/book/sheet.h"
#include "engine/core/functions/criteria_range.h"
#include "engine/core/functions/func_bodies.h"
#include "engine/core/functions/func_walk.h"
#include "engine/core/functions/stored_cells.h"
#include "engine/core/model/criteria.h"
#include "engine/core/model/range_list.h"

#include <algorithm>
#include <vector>

namespace {
struct SumAcc final : CWBNumSink {
    double total = 0;
    int AddNumber(double x) override {
        total += x;
        return 0;
    }
    void Finish(CWBValue& result) { result.SetNumber(total); }
};

struct SumSqAcc final : CWBNumSink {
    double total = 0;
    int AddNumber(double x) override {
        total += x * x;
        return 0;
    }
    void Finish(CWBValue& result) { result.SetNumber(total); }
};

// No number at all gives 0.
struct ProductAcc final : CWBNumSink {
    double product = 1;
    bool seen = false;
    int AddNumber(double x) override {
        product *= x;
        seen = true;
        return 0;
    }
    void Finish(CWBValue& result) { result.SetNumber(seen ? product : 0.0); }
};

// Finishing a walker: a total that overflowed is #NUM!.
template <class Acc> void FiniteTotal(const CWBArgs& args) {
    WalkNumbersInto<Acc>(args);
    args.first->ToNumber();
}
} // namespace

// SUMIF (range, criterion, sum range): each stored cell of the range that
// matches selects the cell at its offset from the sum range's top-left.
void SumIfFn(const CWBArgs& args) {
    const int count = args.count;
    CWBSheet* sheet = nullptr;
    CWBRange range;
    if (!CheckCriteriaArgs(args, 0, 1, &sheet, &range))
        return;
    CWBSheet* sumSheet = sheet;
    CWBCellPos sumOrigin = range.First();
    if (count > 2) {
        CWBRange sumRange;
        if (args[2].IsError())
            return void(args.KeepFirstError());
        sumSheet = args[2].GetRefRange(&sumRange);
        if (sumSheet == nullptr)
            return void(args.Fail(2, WBVAL_VALUE));
        sumOrigin = sumRange.First();
        if (sumOrigin.row + (range.row2 - range.row1) > kWBMaxRow ||
            sumOrigin.col + (range.col2 - range.col1) > kWBMaxCol)
            return args.SetError(WBVAL_VALUE);
    }
    CWBCriteria criteria(args[1]);
    double total = 0;
    int error = 0;
    ForEachStoredCell(sheet, range, [&](LONG row, LONG col, const CWBValue& value) {
        if (!criteria.Matches(value))
            return true;
        const CWBValue* summed = StoredValue(sumSheet, sumOrigin.row + row - range.row1,
                                             sumOrigin.col + col - range.col1);
        if (summed == nullptr)
            return true;
        if (summed->IsNumber())
            total += summed->GetNumber();
        if (summed->IsError())
            error = summed->GetError();
        return error == 0;
    });
    if (error != 0)
        return args.SetError(error);
    args.SetNumber(total);
}

namespace {
// One argument of SUMPRODUCT: a scalar, or areas of one sheet.
struct ProductTerm {
    double scalar = 0;
    const CWBSheet* sheet = nullptr;
    std::vector<CWBRange> areas;
};

// A stored number, another stored value converted (0 when it does not
// convert), a missing cell 0.
double NumberAt(const CWBSheet* sheet, LONG row, LONG col) {
    const CWBValue* cell = StoredValue(sheet, row, col);
    if (cell == nullptr)
        return 0;
    if (cell->IsNumber())
        return cell->GetNumber();
    CWBValue copy;
    copy.CopyFrom(*cell);
    return copy.ToNumber() ? copy.GetNumber() : 0;
}

// The areas of a reference argument; 0 or an error code.
int AreasOf(const CWBValue& arg, ProductTerm* term) {
    if (arg.GetType() == WBV_AREA_3D) {
        CWBArea3D area = arg.GetArea3D();
        if (area.sheet1 != area.sheet2)
            return WBVAL_REF;
        term->sheet = BookSheetAt(arg.GetBook(), static_cast<int>(area.sheet1));
        if (term->sheet == nullptr)
            return WBVAL_REF;
        term->areas.push_back(area.Range());
        return 0;
    }
    term->sheet = arg.GetSheet();
    if (term->sheet == nullptr)
        return WBVAL_REF;
    if (arg.GetType() == WBV_MULTI_AREA) {
        const CWBRangeList* list = arg.GetAreaList();
        for (int i = 0; i < list->GetCount(); ++i)
            term->areas.push_back((*list)[i]);
    } else {
        term->areas.push_back(arg.GetArea());
    }
    return 0;
}

} // namespace

void SumProductFn(const CWBArgs& args) {
    const int count = args.count;
    std::vector<ProductTerm> terms(static_cast<std::size_t>(count));
    LONG rows = 1;
    LONG cols = 1;
    for (int i = 0; i < count; ++i) {
        ProductTerm& term = terms[static_cast<std::size_t>(i)];
        CWBValue& arg = args[i];
        int code = 0;
        switch (arg.GetType()) {
        case WBV_NUMBER:
            term.scalar = arg.GetNumber();
            break;
        case WBV_BOOL:
            term.scalar = arg.GetBool() ? 1 : 0;
            break;
        case WBV_CELL_REF:
            if (arg.GetSheet() == nullptr)
                code = WBVAL_REF;
            else
                term.scalar = NumberAt(arg.GetSheet(), arg.GetCell().row, arg.GetCell().col);
            break;
        case WBV_AREA_REF:
        case WBV_MULTI_AREA:
        case WBV_AREA_3D:
            code = AreasOf(arg, &term);
            break;
        case WBV_ERROR:
            return void(args.KeepFirstError());
        default:
            code = WBVAL_VALUE;
            break;
        }
        if (code != 0)
            return void(args.Fail(i, code));
        if (i == 0 && !term.areas.empty()) {
            rows = term.areas[0].row2 - term.areas[0].row1 + 1;
            cols = term.areas[0].col2 - term.areas[0].col1 + 1;
        }
        bool fits = term.areas.empty() ? rows == 1 && cols == 1 : true;
        for (const CWBRange& area : term.areas)
            fits = fits && area.row2 - area.row1 + 1 == rows && area.col2 - area.col1 + 1 == cols;
        if (!fits)
            return void(args.Fail(i, WBVAL_VALUE));
    }
    // Rows past the last stored row of any referenced sheet add nothing.
    LONG usedRows = rows;
    for (const ProductTerm& term : terms)
        for (const CWBRange& area : term.areas)
            usedRows = std::min(usedRows, term.sheet->GetLastRow() - area.row1 + 1);
    double total = 0;
    for (LONG r = 0; r < usedRows; ++r) {
        for (LONG c = 0; c < cols; ++c) {
            double product = 1;
            for (const ProductTerm& term : terms) {
                if (term.areas.empty())
                    product *= term.scalar;
                for (const CWBRange& area : term.areas)
                    product *= NumberAt(term.sheet, area.row1 + r, area.col1 + c);
            }
            total += product;
        }
    }
    args.SetNumber(total);
}

void SumFn(const CWBArgs& a) {
    FiniteTotal<SumAcc>(a);
}
void ProductFn(const CWBArgs& a) {
    FiniteTotal<ProductAcc>(a);
}
void SumSqFn(const CWBArgs& a) {
    FiniteTotal<SumSqAcc>(a);
}

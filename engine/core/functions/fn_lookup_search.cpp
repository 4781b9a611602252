// The searching lookups: LOOKUP, MATCH, HLOOKUP and VLOOKUP, over one
// value search along the first row or column of a range.
#include "engine/core/framework/wildcard.h"
#include "engine/core/functions/func_args.h"
#include "engine/core/functions/func_registry.h"
#include "engine/core/model/model_seams.h"

#include <algorithm>
#include <string>

void RegisterLookupSearchFunctions(FuncRegistry& registry);

namespace {
enum SearchMode : int { kDescending = -1, kExact = 0, kAscending = 1, kWildcard = 2 };
enum Walk : int { kDown = 0, kAcross = 1, kEitherWay = 2 };

struct SearchHit {
    LONG index = 0;                 // 1-based position along the walk
    const CWBValue* cell = nullptr; // the result cell; null when it is missing
};

// Walks the first column (down) or first row (across) of the range; the
// result cell lies at the found index along the walk and `offset` across
// it (a negative offset: the result range's last row or column). 0 with
// the hit, or #N/A.
int FindValue(const CWBValue& value, const CWBSheet* sheet, const CWBRange& range,
              const CWBRange* resultRange, int mode, int walk, int offset, SearchHit* hit) {
    if (walk == kEitherWay)
        walk = range.row2 - range.row1 < range.col2 - range.col1 ? kAcross : kDown;
    const bool down = walk == kDown;
    const LONG length = down ? range.row2 - range.row1 + 1 : range.col2 - range.col1 + 1;
    std::string pattern;
    if (mode == kWildcard) {
        CWBValue text;
        text.CopyFrom(value);
        if (!text.ToText())
            return WBVAL_NA;
        pattern = text.GetText();
    }
    LONG found = 0;
    for (LONG i = 1; i <= length && found == 0; ++i) {
        const CWBValue* cell = down ? ModelSeams().cellValue(sheet, range.row1 + i - 1, range.col1)
                                    : ModelSeams().cellValue(sheet, range.row1, range.col1 + i - 1);
        if (cell == nullptr)
            continue;
        if (mode == kWildcard) {
            if (cell->IsText() && StrMatchWildcard(pattern.c_str(), cell->GetText()) != 0)
                found = i;
            continue;
        }
        int c = cell->Compare(value, true);
        if (mode == kDescending)
            c = -c;
        if (c == 0) {
            found = i;
        } else if (c > 0 && mode != kExact) {
            if (i == 1)
                return WBVAL_NA;
            found = i - 1;
        }
    }
    if (found == 0) {
        if (mode == kExact || mode == kWildcard)
            return WBVAL_NA;
        found = length;
    }
    const CWBRange& result = resultRange != nullptr ? *resultRange : range;
    LONG row;
    LONG col;
    if (down) {
        row = result.row1 + found - 1;
        col = offset < 0 ? result.col2 : range.col1 + offset;
    } else {
        col = result.col1 + found - 1;
        row = offset < 0 ? result.row2 : range.row1 + offset;
    }
    if (row < 0 || row > kWBMaxRow || col < 0 || col > kWBMaxCol)
        return WBVAL_NA;
    hit->index = found;
    hit->cell = ModelSeams().cellValue(sheet, row, col);
    return 0;
}

// The searched range of a lookup: a single cell counts as a one-cell area.
// 0, #N/A for a value that is no such reference, #REF! for a sheet that is
// gone.
int SearchRange(const CWBValue& ref, CWBSheet** sheet, CWBRange* range) {
    if (ref.GetType() != WBV_CELL_REF && ref.GetType() != WBV_AREA_REF)
        return WBVAL_NA;
    *range = ref.GetArea();
    *sheet = ref.GetSheet();
    return *sheet == nullptr ? WBVAL_REF : 0;
}

// The lookup value resolved and no error among the other arguments; false
// when the call ended in the first error.
bool ValueAndNoErrors(const CWBArgs& args) {
    if (!args.Resolve(0))
        return false;
    for (int i = 1; i < args.count; ++i)
        if (args[i].IsError())
            return args.KeepFirstError();
    return true;
}

void SetCellResult(const CWBArgs& args, const SearchHit& hit) {
    CWBValue copy;
    if (hit.cell != nullptr)
        copy.CopyFrom(*hit.cell);
    args.SetValue(copy);
}

// LOOKUP (value, vector, result vector): from the last row or column of
// the result vector, or of the vector itself.
class CWBLookupFunc : public CWBVarFunc {
public:
    CWBLookupFunc() : CWBVarFunc("LOOKUP", 28, 2, 3) { SetRefMask(6); }
    void EvalVar(CWBValue* first, int count) override {
        CWBArgs args{first, count};
        if (!ValueAndNoErrors(args))
            return;
        CWBSheet* sheet = nullptr;
        CWBRange range;
        if (int code = SearchRange(args[1], &sheet, &range))
            return args.SetError(code);
        CWBRange resultRange;
        CWBSheet* resultSheet = nullptr;
        if (count > 2) {
            if (int code = SearchRange(args[2], &resultSheet, &resultRange))
                return args.SetError(code);
        }
        SearchHit hit;
        if (int code = FindValue(args[0], sheet, range, count > 2 ? &resultRange : nullptr,
                                 kAscending, kEitherWay, -1, &hit))
            return args.SetError(code);
        SetCellResult(args, hit);
    }
};

// MATCH (value, range, type): the 1-based position in one row or column.
class CWBMatchFunc : public CWBVarFunc {
public:
    CWBMatchFunc() : CWBVarFunc("MATCH", 64, 2, 3) { SetRefMask(6); }
    void EvalVar(CWBValue* first, int count) override {
        CWBArgs args{first, count};
        if (!ValueAndNoErrors(args))
            return;
        LONG type = 1;
        if (args.Given(2) && !args.Int32(2, &type))
            return;
        CWBSheet* sheet = nullptr;
        CWBRange range;
        if (int code = SearchRange(args[1], &sheet, &range))
            return args.SetError(code);
        if (range.row1 != range.row2 && range.col1 != range.col2)
            return args.SetError(WBVAL_NA);
        int mode = type >= 1 ? kAscending
                             : (type < 0 ? kDescending : (args[0].IsText() ? kWildcard : kExact));
        SearchHit hit;
        if (int code = FindValue(args[0], sheet, range, nullptr, mode, kEitherWay, 0, &hit))
            return args.SetError(code);
        args.SetNumber(static_cast<double>(hit.index));
    }
};

// HLOOKUP searches the first row, VLOOKUP the first column; the index
// picks the result row or column.
class CWBTableLookupFunc : public CWBVarFunc {
public:
    CWBTableLookupFunc(const char* name, WORD number, bool horizontal)
        : CWBVarFunc(name, number, 3, 4), m_horizontal(horizontal) {
        SetRefMask(2);
    }
    void EvalVar(CWBValue* first, int count) override {
        CWBArgs args{first, count};
        if (!ValueAndNoErrors(args))
            return;
        CWBSheet* sheet = nullptr;
        CWBRange range;
        int tableCode = SearchRange(args[1], &sheet, &range);
        if (tableCode == WBVAL_NA)
            return args.SetError(WBVAL_NA);
        LONG index = 0;
        bool approximate = true;
        if (!args.Int32(2, &index))
            return;
        if (args.Given(3) && !args.Bool(3, &approximate))
            return;
        const LONG across =
            m_horizontal ? range.row2 - range.row1 + 1 : range.col2 - range.col1 + 1;
        if (index < 1 || index > across || tableCode != 0)
            return args.SetError(WBVAL_REF);
        SearchHit hit;
        if (int code = FindValue(args[0], sheet, range, nullptr, approximate ? kAscending : kExact,
                                 m_horizontal ? kAcross : kDown, index - 1, &hit))
            return args.SetError(code);
        SetCellResult(args, hit);
    }

private:
    bool m_horizontal;
};
} // namespace

void RegisterLookupSearchFunctions(FuncRegistry& registry) {
    static CWBLookupFunc lookup;
    static CWBMatchFunc match;
    static CWBTableLookupFunc hlookup("HLOOKUP", 101, true);
    static CWBTableLookupFunc vlookup("VLOOKUP", 102, false);
    for (CWBFunc* func : std::initializer_list<CWBFunc*>{&lookup, &match, &hlookup, &vlookup})
        registry.Add(*func);
}

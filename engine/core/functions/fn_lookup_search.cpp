// The searching lookups: LOOKUP, MATCH, HLOOKUP and VLOOKUP, over one
// value search along the first row or column of a range.
#include "engine/core/book/sheet.h"
#include "engine/core/functions/func_bodies.h"
#include "engine/core/model/cell.h"

namespace {
struct SearchHit {
    LONG index = 0;                 // 1-based position along the walk
    const CWBValue* cell = nullptr; // the result cell's value; null when it is missing
};

// The sheet's value search; 0 with the hit, or #N/A.
int FindValue(const CWBValue& value, CWBSheet* sheet, const CWBRange& range,
              const CWBRange* resultRange, int mode, int walk, int offset, SearchHit* hit) {
    CWBCell* cell = nullptr;
    if (sheet->FindValue(value, range, resultRange, mode, walk, offset, &hit->index, &cell) !=
        WBERR_NONE)
        return WBVAL_NA;
    hit->cell = cell != nullptr ? &cell->Value() : nullptr;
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

// HLOOKUP searches the first row (kHorizontal), VLOOKUP the first column;
// the index picks the result row or column.
template <bool kHorizontal> void TableLookup(const CWBArgs& args) {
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
    const LONG across = kHorizontal ? range.row2 - range.row1 + 1 : range.col2 - range.col1 + 1;
    if (index < 1 || index > across || tableCode != 0)
        return args.SetError(WBVAL_REF);
    SearchHit hit;
    if (int code =
            FindValue(args[0], sheet, range, nullptr, approximate ? kFindAscending : kFindExact,
                      kHorizontal ? kFindRight : kFindDown, index - 1, &hit))
        return args.SetError(code);
    SetCellResult(args, hit);
}
} // namespace

// LOOKUP (value, vector, result vector): from the last row or column of
// the result vector, or of the vector itself.
void LookupFn(const CWBArgs& args) {
    const int count = args.count;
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
                             kFindAscending, kFindByShape, -1, &hit))
        return args.SetError(code);
    SetCellResult(args, hit);
}

// MATCH (value, range, type): the 1-based position in one row or column.
void MatchFn(const CWBArgs& args) {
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
    int mode = type >= 1
                   ? kFindAscending
                   : (type < 0 ? kFindDescending : (args[0].IsText() ? kFindWildcard : kFindExact));
    SearchHit hit;
    if (int code = FindValue(args[0], sheet, range, nullptr, mode, kFindByShape, 0, &hit))
        return args.SetError(code);
    args.SetNumber(static_cast<double>(hit.index));
}

void HLookupFn(const CWBArgs& a) {
    TableLookup<true>(a);
}
void VLookupFn(const CWBArgs& a) {
    TableLookup<false>(a);
}

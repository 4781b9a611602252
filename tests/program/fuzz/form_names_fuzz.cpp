// Names and texts the form code reads from cells, files and users: form
// and sheet names, e-file codes, cell addresses, range keys, format
// patterns, decimals, field types and e-mail addresses, on any text. The
// input is two texts split at its first line feed. Besides not failing:
// a name that names a form gives the form whose own name names it again,
// pages and copies fit, a parsed cell lies in the engine's range.
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/RangeKeys.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CString input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const int split = input.Find('\n');
    const CString first = split < 0 ? input : input.Left(split);
    const CString second = split < 0 ? CString() : input.Mid(split + 1);

    int page = -2;
    const FORM_TYPE form = GetFormTypeFromName(first, &page);
    Check(page >= -1 && page <= 0x7FFF);
    if (form != -1) {
        Check(FormNumberOf(form) <= forms::kHighestFormNumber);
        Check(CopyNumberOf(form) <= 0x7FFF);
        Check(GetFormTypeFromName(GetFormCodeName(form), nullptr) == form);
    }
    const FORM_TYPE fromCode = GetFormTypeFromEfileCode(first);
    Check(fromCode == -1 || FormNumberOf(fromCode) <= forms::kHighestFormNumber);

    int row = 0, col = 0;
    if (ParseCellAddress(first, &row, &col) && row != -1)
        Check(row >= 1 && row <= 65535 && col >= 1 && col <= 255);
    SplitCellAddress(first, &row, &col);
    CString sheet;
    if (ParseSheetCellAddress(first, &sheet, &row, &col) && row != -1)
        Check(row >= 1 && row <= 65535 && col >= 1 && col <= 255);

    int row1 = 0, row2 = 0, col1 = 0, col2 = 0;
    ParseRangeKey(first, &sheet, &row1, &row2, &col1, &col2);
    Check(sheet.GetLength() <= first.GetLength());

    const BOOL matched = MatchFormatPattern(first, second);
    Check(!matched || first.GetLength() == second.GetLength());
    Check(TruncateDecimals(first, second).GetLength() <= first.GetLength() + 1);
    MatchesFieldType(first, second);
    IsValidEmailAddress(first);
    return 0;
}

// The texts templates hold in their line columns and formulas, as the form
// code reads them: mapping items ("N"), row items ("R"), the source cell
// of a formula, an argument's cell and the extension of a copies' sum. The
// input is three texts split at its first two line feeds. Besides not
// failing: the readers answer within their ranges, the source search ends
// with a sheet and cell made of the characters it keeps, and a copies'
// sum only ever grows. The walk a double click takes from a calculated
// cell to where its value is entered runs too: a formula without a sheet
// is read for the cell it names, and the source's own formula (the third
// text) is searched once more, never further.
#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/forms/items/FormulaReferences.h"
#include "Ledgerly/forms/items/MappingItems.h"
#include "Ledgerly/forms/items/RowItems.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

bool KeptChars(const CString& text, bool underscore) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (underscore && c == '_')))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CString input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const int first = input.Find('\n');
    const CString one = first < 0 ? input : input.Left(first);
    const CString rest = first < 0 ? CString() : input.Mid(first + 1);
    const int second = rest.Find('\n');
    const CString two = second < 0 ? rest : rest.Left(second);
    const CString three = second < 0 ? CString() : rest.Mid(second + 1);

    for (const form_items::MappingItem& item : form_items::ReadMappingItems(one)) {
        Require(item.cell.col == -1 || (item.cell.col >= 1 && item.cell.col <= 18278));
        Require(item.cell.row >= 0);
        Require(item.filterCol >= -1);
        Require(!item.mapped || item.line.Find('*') < 0);
    }
    // The leading directives are passed over, all of them.
    const std::vector<form_items::RowItem> items = form_items::ReadRowItems(one);
    if (!items.empty() && !one.IsEmpty() && form_items::IsRowDirectiveMark(one[0]))
        Require(items[0].text.IsEmpty() || !form_items::IsRowDirectiveMark(items[0].text[0]));

    CString sheet, cell;
    bool bracket = false;
    const int found = form_items::FindSourceCellInFormula(
        one, [&](const CString& name) { return name == two; }, &sheet, &cell, &bracket);
    Require(found == 0 || found == 1);
    if (found == 0)
        Require(KeptChars(sheet, true) && KeptChars(cell, false));

    // The walk: a same-sheet formula names its cell; a found source's own
    // formula is followed once.
    if (one.Find('!') < 0) {
        int refRow = -1, refCol = -1;
        CString ref = one;
        ref.TrimLeft('=');
        SplitCellAddress(ref, &refRow, &refCol);
        if (refRow < 1 || refCol < 1)
            form_items::ParseArgumentCell(one, &refRow, &refCol);
    }
    if (found == 0) {
        int sourceRow = -1, sourceCol = -1;
        if (ParseCellAddress(cell, &sourceRow, &sourceCol))
            Require(sourceRow == -1 || (sourceRow >= 1 && sourceRow <= 65535));
        CString sheet2, cell2;
        bool bracket2 = false;
        const int again = form_items::FindSourceCellInFormula(
            three, [&](const CString& name) { return name == sheet; }, &sheet2, &cell2, &bracket2);
        Require(again == 0 || again == 1);
        if (again == 0)
            Require(KeptChars(sheet2, true) && KeptChars(cell2, false));
    }

    int row = 0, col = 0;
    form_items::ParseArgumentCell(two, &row, &col);

    int parks = 0;
    const CString extended = form_items::AppendCopyReference(one, two, static_cast<int>(size % 4),
                                                             three, [&](const CString&) {
                                                                 ++parks;
                                                                 return CString("W32");
                                                             });
    Require(extended.GetLength() >= one.GetLength());
    Require(extended.Left(one.GetLength()) == one);
    Require(parks <= 1);
    return 0;
}

#include "Ledgerly/forms/items/MappingItems.h"

#include "Ledgerly/forms/items/CellAddress.h"

#include <algorithm>

namespace {

bool IsItemLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The leading run of letters.
CString LeadingLetters(const CString& text) {
    int n = 0;
    while (n < text.GetLength() && IsItemLetter(text[n]))
        ++n;
    return text.Left(n);
}

// The line part as the lookups compare it.
CString LookupLine(const CString& linePart) {
    const int star = linePart.Find('*');
    CString line = star < 0 ? linePart : linePart.Left(star);
    line.Remove('#');
    line.Remove('@');
    line.Remove('~');
    line.MakeUpper();
    return line;
}

} // namespace

namespace form_items {

ItemCell ReadItemCell(const CString& text) {
    ItemCell cell;
    const CString letters = LeadingLetters(text);
    cell.col = ColumnOfLetters(letters);
    const CString rest = text.Mid(letters.GetLength());
    if (!rest.IsEmpty() && rest[0] >= '0' && rest[0] <= '9')
        cell.row = LeadingInteger(rest);
    return cell;
}

std::vector<MappingItem> ReadMappingItems(const CString& cellText) {
    std::vector<MappingItem> items;
    int start = 0;
    for (;;) {
        const int bar = cellText.Find('|', start);
        MappingItem item{};
        item.text = bar < 0 ? cellText.Mid(start) : cellText.Mid(start, bar - start);
        item.filterCol = -1;
        const int plus = cellText.Find('+', start);
        if (plus >= 0)
            item.filterCol = std::max(ColumnOfLetters(LeadingLetters(cellText.Mid(plus + 1))), 0);
        const int comma = item.text.Find(',');
        item.mapped = comma >= 0;
        if (item.mapped) {
            item.cellPart = item.text.Left(comma);
            item.linePart = item.text.Mid(comma + 1);
            item.cell = ReadItemCell(item.cellPart);
            item.line = LookupLine(item.linePart);
            item.lineIsCell = !item.line.IsEmpty() && item.line[0] >= 'A' && item.line[0] <= 'Z';
            if (item.lineIsCell)
                item.lineCell = ReadItemCell(item.line);
            else
                item.lineNumber = LeadingInteger(item.line);
        }
        items.push_back(item);
        if (bar < 0)
            return items;
        start = bar + 1;
    }
}

int LineNumberOfText(const CString& shown) {
    return LeadingInteger(shown);
}

} // namespace form_items

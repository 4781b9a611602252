#include "Ledgerly/forms/items/RowItems.h"

#include "Ledgerly/forms/items/CellAddress.h"

#include <cstring>

namespace form_items {

bool IsRowDirectiveMark(char c) {
    return c != '\0' && std::strchr(kRowDirectiveMarks, c) != nullptr;
}

namespace {

void ReadFormula(const CString& body, RowItem& item) {
    const int comma = body.Find(',');
    item.columnPart = comma < 0 ? body : body.Left(comma);
    item.col = ColumnOfLetters(item.columnPart);
    item.formula = comma < 0 ? CString() : body.Mid(comma + 1);
}

void ReadCarry(const CString& text, RowItem& item) {
    const int comma = text.Find(',');
    item.carryComplete = comma >= 0;
    if (!item.carryComplete)
        return;
    const CString source = text.Mid(1, comma - 1);
    const int dash = source.Find('-');
    if (dash < 0)
        item.source = ItemCell{ColumnOfLetters(source), 0};
    else
        item.source = ReadItemCell(source.Mid(dash + 1));
    CString target = text.Mid(comma + 1);
    const int bang = target.Find('!');
    if (bang >= 0) {
        item.targetSheet = target.Left(bang);
        target = target.Mid(bang + 1);
    }
    item.target = ReadItemCell(target);
}

} // namespace

RowItem ReadRowItem(const CString& text) {
    RowItem item{};
    item.text = text;
    item.col = -1;
    const char first = text.IsEmpty() ? '\0' : text[0];
    switch (first) {
    case '[':
        if (text.GetLength() > 1 && text[1] == '[') {
            item.kind = RowItemKind::kNeverApplied;
        } else {
            item.kind = RowItemKind::kOtherReturn;
            ReadFormula(text.Mid(1), item);
        }
        break;
    case '{':
        item.kind = RowItemKind::kGoTo;
        break;
    case '}':
        item.kind = RowItemKind::kCarry;
        ReadCarry(text, item);
        break;
    case '$':
        item.kind = RowItemKind::kPicture;
        break;
    default:
        item.kind = RowItemKind::kFormula;
        ReadFormula(text, item);
        break;
    }
    return item;
}

std::vector<RowItem> ReadRowItems(const CString& text) {
    std::vector<RowItem> items;
    if (text.Find(',') < 0)
        return items;
    CString rest = text;
    while (!rest.IsEmpty() && IsRowDirectiveMark(rest[0])) {
        const int bar = rest.Find('|');
        if (bar < 0)
            return items;
        rest = rest.Mid(bar + 1);
    }
    int start = 0;
    for (;;) {
        const int bar = rest.Find('|', start);
        items.push_back(ReadRowItem(bar < 0 ? rest.Mid(start) : rest.Mid(start, bar - start)));
        if (bar < 0)
            return items;
        start = bar + 1;
    }
}

bool FindHideMarker(const CString& text, CString* letters) {
    const int slash = text.Find('/');
    if (slash < 0 || (slash > 0 && text[slash - 1] != '|'))
        return false;
    const int bar = text.Find('|', slash + 1);
    *letters = bar < 0 ? text.Mid(slash + 1) : text.Mid(slash + 1, bar - slash - 1);
    return true;
}

} // namespace form_items

// Counting the cells of a range whose text matches a pattern.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"

WBError CWBView::CountMatches(const char* text, int sheet, LONG row1, LONG col1, LONG row2,
                              LONG col2, int flags, LONG* count) {
    CWBSheet* searched = m_book != nullptr ? m_book->GetSheet(sheet) : nullptr;
    if (searched == nullptr || count == nullptr)
        return WBERR_INVALID_PARAMETER;
    // Each step goes on from the last match and ends at the range's end.
    flags |= CWBSheet::kFindFromStart;
    LONG found = searched->MatchCell(text, {row1, col1}, flags) >= 0 ? 1 : 0;
    LONG row = row1;
    LONG col = col1;
    while (searched->FindNext(text, row, col, row1, col1, row2, col2, flags) >= 0 &&
           !(row == row1 && col == col1))
        ++found;
    *count = found;
    return WBERR_NONE;
}

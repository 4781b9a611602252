// Counting the cells of a range whose text matches a pattern.
#include "engine/core/book/book.h"
#include "engine/core/book/search.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"

WBError CWBView::CountMatches(const char* text, int sheet, LONG row1, LONG col1, LONG row2,
                              LONG col2, int flags, LONG* count) {
    CWBSheet* searched = m_book != nullptr ? m_book->GetSheet(sheet) : nullptr;
    if (searched == nullptr || count == nullptr)
        return WBERR_INVALID_PARAMETER;
    *count = 0;
    // No pattern matches nothing (a search would take it as the empty text).
    if (text == nullptr)
        return WBERR_NONE;
    // The find command's own stepping: each match once, up to the range's end.
    CWBSearch search(text, this, searched, {row1, col1, row2, col2}, flags);
    while (search.FindNext())
        ++*count;
    return WBERR_NONE;
}

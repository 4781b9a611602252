/*
 * Resolves the text in front of a reference to a book pointer and a pair of sheet indexes. A
 * bracketed book name is taken off first, then the rest is tried as one sheet or two joined by a
 * colon, and last as the name of an open book. The index outputs are written only on success,
 * while explicitBook is cleared at the start.
 */
#include "engine/core/book/book_prefix.h"

#include "engine/core/book/book.h"

#include <string>

namespace {
int SheetIndexByName(const CWBBook& book, std::string_view name) {
    const CWBSheet* sheet = book.FindSheetByName(std::string(name).c_str());
    return sheet != nullptr ? book.IndexOfSheet(sheet) : -1;
}
} // namespace

CWBBook* ParseBookSheetPrefix(CWBBook* book, std::string_view text, bool* explicitBook,
                              int* firstSheet, int* lastSheet) {
    *explicitBook = false;
    bool namedBook = false;
    if (!text.empty() && text.front() == '[') {
        size_t close = text.find(']');
        if (close == std::string_view::npos)
            return nullptr;
        // In "[Book]Sheet" the "]" is at 5, so four characters from 1 give "Book", and removing
        // six leaves "Sheet".
        book = FindBookByName(std::string(text.substr(1, close - 1)).c_str());
        if (book == nullptr)
            return nullptr;
        text.remove_prefix(close + 1);
        namedBook = true;
    }
    if (book == nullptr)
        return nullptr;
    size_t colon = text.find(':');
    // Without a colon, npos makes substr take the whole text.
    int first = SheetIndexByName(*book, text.substr(0, colon));
    if (first >= 0) {
        int last = first;
        if (colon != std::string_view::npos) {
            last = SheetIndexByName(*book, text.substr(colon + 1));
            if (last < 0)
                return nullptr;
        }
        *firstSheet = first;
        *lastSheet = last;
        *explicitBook = namedBook;
        return book;
    }
    // No such sheet: the whole text names an open book, shown by its first
    // sheet.
    CWBBook* other = FindBookByName(std::string(text).c_str());
    if (other == nullptr || other->GetSheetCount() == 0)
        return nullptr;
    *firstSheet = *lastSheet = 0;
    *explicitBook = true;
    return other;
}

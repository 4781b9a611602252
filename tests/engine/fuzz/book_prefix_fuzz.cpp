// The book and sheet part of a reference as formula text brings it: the
// answer is null or an open book, and its sheet indexes lie in that book.
#include "../numfmt_tables.h"

#include "engine/core/book/book.h"
#include "engine/core/book/book_prefix.h"
#include "engine/core/book/sheet.h"

#include <cstdint>
#include <string>

namespace {
CWBBook* Books() {
    static CWBBook* here = [] {
        EnsureNumFmtTables();
        auto* other = new CWBBook;
        other->Reset(0);
        other->InsertSheets(1, 2);
        other->SetBookName("/data/Other.vwb", 0);
        auto* book = new CWBBook;
        book->Reset(0);
        book->InsertSheets(1, 1);
        book->SetBookName("C:\\Returns\\Here.vwb", 0);
        return book;
    }();
    return here;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CWBBook* here = Books();
    std::string text(reinterpret_cast<const char*>(data), size);
    bool explicitBook = false;
    int first = -1, last = -1;
    CWBBook* book = ParseBookSheetPrefix(here, text, &explicitBook, &first, &last);
    if (book == nullptr)
        return 0;
    AbortUnless(CWBBook::IsOpen(book));
    AbortUnless(first >= 0 && first < book->GetSheetCount());
    AbortUnless(last >= 0 && last < book->GetSheetCount());
    AbortUnless(explicitBook || book == here);
    return 0;
}

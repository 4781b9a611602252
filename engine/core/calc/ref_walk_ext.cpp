// The walk's view of a book's external-sheet table. An entry of the book
// itself holds sheet indexes; an entry of another book holds positions in
// that entry's list of sheet names, which name the open book's sheets.
#include "engine/core/calc/ref_walk_ext.h"

#include "engine/core/book/book.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/sheet.h"

namespace {

// The list position of the open book's sheet, added when missing.
int PositionOf(CWBExtBook& entry, int sheet) {
    if (sheet < 0 || entry.GetBook() == nullptr)
        return sheet;
    const int position = entry.FindSheetIndex(sheet);
    if (position >= 0)
        return position;
    const CWBSheet* found = entry.GetBook()->GetSheet(sheet);
    return found != nullptr ? entry.FindOrAddSheetName(found->GetName(), sheet)
                            : CWBExtSheet::kLostSheet;
}

} // namespace

int BookExtSheetCount(CWBBook* book) {
    return book->GetExtSheetTable().GetSize();
}

bool BookExtSheet(CWBBook* book, int index, CWBBook** target, int* first, int* last) {
    const CWBExtSheet* sheet = book->GetExtSheet(index);
    if (sheet == nullptr)
        return false;
    const CWBExtBook* entry = book->GetExtBook(sheet->GetBook());
    *target = nullptr;
    *first = sheet->GetFirst();
    *last = sheet->GetLast();
    if (entry == nullptr || entry->IsAddIn())
        return true;
    if (entry->IsOwnBook()) {
        *target = book;
        return true;
    }
    *target = entry->GetBook();
    *first = entry->OpenSheetAt(*first);
    *last = entry->OpenSheetAt(*last);
    return true;
}

void SetBookExtSheetSpan(CWBBook* book, int index, int first, int last) {
    CWBExtSheet* sheet = book->GetExtSheet(index);
    if (sheet == nullptr)
        return;
    CWBExtBook* entry = book->GetExtBook(sheet->GetBook());
    if (entry != nullptr && !entry->IsOwnBook() && !entry->IsAddIn()) {
        first = PositionOf(*entry, first);
        last = PositionOf(*entry, last);
    }
    sheet->SetSheets(first, last);
}

void RelinkBookExtSheets(CWBBook* owner, CWBBook* book) {
    CWBTable& books = owner->GetExtBookTable();
    for (int i = 0; i < books.GetSize(); ++i) {
        CWBExtBook* entry = owner->GetExtBook(i);
        if (entry == nullptr || entry->IsAddIn())
            continue;
        if (entry->IsOwnBook()) {
            if (owner != book)
                continue;
            // The own entry lists the book's sheets in order.
            entry->SheetNames().DeleteAt(0, entry->SheetNames().GetSize());
            entry->Relink(book);
        } else if (entry->GetBook() == book) {
            entry->Relink(book);
        }
    }
}

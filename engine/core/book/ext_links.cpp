// The book's external sheets and external names as evaluation and the
// recalculation chain read them.
#include "engine/core/book/book.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/calc/name_eval.h"

bool CWBBook::GetExtSheetRef(int index, CWBExtSheetRef* out) {
    const CWBExtSheet* sheet = GetExtSheet(index);
    const CWBExtBook* entry = sheet != nullptr ? GetExtBook(sheet->GetBook()) : nullptr;
    if (entry == nullptr)
        return false;
    CWBExtSheetRef ref;
    ref.ownBook = entry->IsOwnBook();
    ref.addIn = entry->IsAddIn();
    if (ref.ownBook) {
        // A copied book's own entry may still name its source.
        ref.book = this;
        ref.firstSheet = sheet->GetFirst();
        ref.lastSheet = sheet->GetLast();
    } else {
        ref.book = IsOpen(entry->GetBook()) ? entry->GetBook() : nullptr;
        ref.firstSheet = entry->OpenSheetAt(sheet->GetFirst());
        ref.lastSheet = entry->OpenSheetAt(sheet->GetLast());
    }
    *out = ref;
    return true;
}

int CWBBook::GetExtNameTarget(int extSheet, int nameIndex) const {
    const CWBExtBook* entry = GetExtBookOf(extSheet);
    if (entry == nullptr || entry->IsAddIn() || !IsOpen(entry->GetBook()))
        return 0;
    const CWBExtName* name = entry->GetName(nameIndex - 1);
    if (name == nullptr)
        return 0;
    return entry->GetBook()->FindNameFrom(nullptr, NameTextToEngine(name->GetText()));
}

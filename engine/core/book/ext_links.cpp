#include "engine/core/book/ext_links.h"

#include "engine/core/book/book.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/ext_copy.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/model/model_seams.h"

namespace {
// A position of the entry's sheet list as a sheet of the open book; a
// negative position (no sheets, sheets gone) stays.
int OpenSheet(const CWBExtBook& entry, int position) {
    if (position < 0) return position;
    const CWBExtSheetName* name = entry.GetSheetName(position);
    return name != nullptr ? name->GetSheet() : CWBExtSheet::kLostSheet;
}

bool ExtSheetOf(CWBBook* book, int index, CWBExtSheetRef* out) {
    const CWBExtSheet* sheet = book != nullptr ? book->GetExtSheet(index) : nullptr;
    const CWBExtBook* entry = sheet != nullptr ? book->GetExtBook(sheet->GetBook()) : nullptr;
    if (entry == nullptr) return false;
    CWBExtSheetRef ref;
    ref.ownBook = entry->IsOwnBook();
    ref.addIn = entry->IsAddIn();
    if (ref.ownBook) {
        // A copied book's own entry may still name its source.
        ref.book = book;
        ref.firstSheet = sheet->GetFirst();
        ref.lastSheet = sheet->GetLast();
    } else {
        ref.book = CWBBook::IsOpen(entry->GetBook()) ? entry->GetBook() : nullptr;
        ref.firstSheet = OpenSheet(*entry, sheet->GetFirst());
        ref.lastSheet = OpenSheet(*entry, sheet->GetLast());
    }
    *out = ref;
    return true;
}

// Looked up by text on each use: the other book's names may have come and
// gone since the last relink.
int ExtNameTarget(CWBBook* book, int extSheet, int nameIndex) {
    const CWBExtBook* entry = book != nullptr ? book->GetExtBookOf(extSheet) : nullptr;
    if (entry == nullptr || entry->IsAddIn() || !CWBBook::IsOpen(entry->GetBook())) return 0;
    const CWBExtName* name = entry->GetName(nameIndex - 1);
    if (name == nullptr) return 0;
    return EvalLinks().findName(entry->GetBook(), nullptr, NarrowEngineText(name->GetText()));
}
} // namespace

void InstallExtLinks() {
    CWBEvalLinks links{};
    links.extSheet = &ExtSheetOf;
    links.extNameTarget = &ExtNameTarget;
    SetEvalLinks(links);
    CWBModelSeams seams{};
    seams.translateCopiedFormula = &TranslateCopiedFormula;
    SetModelSeams(seams);
}

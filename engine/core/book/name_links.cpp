#include "engine/core/book/name_links.h"

#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/name_eval.h"

namespace {
CWBFormula* NameFormula(CWBBook* book, int index) {
    CWBName* name = book != nullptr ? book->GetName(index) : nullptr;
    return name != nullptr ? name->GetFormula() : nullptr;
}

const CWBFormula* ConstNameFormula(CWBBook* book, int index) { return NameFormula(book, index); }

int FindNameFrom(CWBBook* book, CWBSheet* sheet, const std::string& text) {
    if (book == nullptr) return 0;
    const int sheetIndex = sheet != nullptr ? book->IndexOfSheet(sheet) : -1;
    int index = 0;
    book->FindName(text.c_str(), static_cast<WORD>(sheetIndex + 1), &index);
    return index;
}

int NameCount(CWBBook* book) { return book != nullptr ? book->GetNameCount() : 0; }

bool NameChanged(CWBBook* book, int index) {
    CWBName* name = book != nullptr ? book->GetName(index) : nullptr;
    return name != nullptr && name->IsChanged();
}

void ClearNameChanged(CWBBook* book, int index) {
    if (CWBName* name = book != nullptr ? book->GetName(index) : nullptr) name->ClearFlags(CWBName::kChanged);
}
} // namespace

void InstallNameLinks() {
    CWBEvalLinks eval{};
    eval.nameFormula = &ConstNameFormula;
    eval.findName = &FindNameFrom;
    SetEvalLinks(eval);
    CWBChainLinks chain{};
    chain.nameCount = &NameCount;
    chain.nameFormula = &NameFormula;
    chain.nameChanged = &NameChanged;
    chain.clearNameChanged = &ClearNameChanged;
    SetChainLinks(chain);
}

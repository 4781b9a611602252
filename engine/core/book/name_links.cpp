// The book's defined names as evaluation, the recalculation chain and the
// reference walk read them: formulas, finding a name from a sheet, and the
// changed marks.
#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"

CWBFormula* CWBBook::GetNameFormula(int index) const {
    CWBName* name = GetName(index);
    return name != nullptr ? name->GetFormula() : nullptr;
}

bool CWBBook::IsNameChanged(int index) const {
    const CWBName* name = GetName(index);
    return name != nullptr && name->IsChanged();
}

void CWBBook::MarkNameChanged(int index) {
    if (CWBName* name = GetName(index))
        name->SetFlags(CWBName::kChanged);
}

void CWBBook::ClearNameChanged(int index) {
    if (CWBName* name = GetName(index))
        name->ClearFlags(CWBName::kChanged);
}

int CWBBook::FindNameFrom(const CWBSheet* sheet, const std::string& text) const {
    const int sheetIndex = sheet != nullptr ? IndexOfSheet(sheet) : -1;
    int index = 0;
    FindName(text.c_str(), static_cast<WORD>(sheetIndex + 1), &index);
    return index;
}

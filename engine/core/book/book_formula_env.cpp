// The book's names for the parser and the writer.
#include "engine/core/book/book_formula_env.h"

#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/framework/errors.h"

namespace {
WORD ScopeOf(CWBBook& book, CWBSheet* sheet) {
    const int index = sheet != nullptr ? book.IndexOfSheet(sheet) : -1;
    return index >= 0 ? static_cast<WORD>(index + 1) : WORD(0);
}
} // namespace

int CWBBookFormulaEnv::FindName(const std::string& text, bool create) {
    const std::u16string wide = NameTextFromEngine(text.c_str());
    int index = 0;
    if (m_book.FindName(wide, ScopeOf(m_book, m_sheet), &index) != nullptr)
        return index;
    // An unknown name used in a formula is added undefined, for the book.
    if (!create ||
        m_book.DefineName(CWBNameContext{m_sheet, 0, 0}, 0, wide, nullptr, 0, false) != WBERR_NONE)
        return 0;
    m_book.FindName(wide, 0, &index);
    return index;
}

std::string CWBBookFormulaEnv::NameText(int index) {
    CWBName* name = m_book.GetName(index);
    return name != nullptr ? name->GetNameText() : std::string();
}

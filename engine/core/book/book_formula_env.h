// CWBBookFormulaEnv: the book a formula belongs to, as the parser and the
// text writer see it, from one of its sheets (names of that sheet come
// before the book's). The name members live in book_formula_env.cpp; the
// external-sheet, external-name and add-in members live in
// book_formula_env_ext.cpp, which the external-books code owns.
#pragma once

#include "engine/core/formula/formula_env.h"

class CWBBook;
class CWBSheet;

class CWBBookFormulaEnv : public CWBFormulaEnv {
public:
    // sheet may be null: only the book's own names are seen.
    CWBBookFormulaEnv(CWBBook& book, CWBSheet* sheet) : m_book(book), m_sheet(sheet) {}

    CWBBook& GetBook() const { return m_book; }
    CWBSheet* GetSheet() const { return m_sheet; }

    // External sheets, external names and add-ins.
    int ExtSheetForPrefix(const std::string& prefix) override;
    int FindExtName(int extSheet, const std::string& text) override;
    bool AddInName(const std::string& text, int* extSheet, int* nameIndex) override;
    bool ExtSheetText(int extSheet, CWBExtSheetText* text) override;
    std::string ExtNameText(int extSheet, int nameIndex) override;

    // Names. With create an unknown valid name is added undefined, global.
    int FindName(const std::string& text, bool create) override;
    std::string NameText(int index) override;

private:
    CWBBook& m_book;
    CWBSheet* m_sheet;
};

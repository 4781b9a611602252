// Cell formulas of a sheet through the parser and the text writer: the
// compile and text seams the sheet calls. Until the book keeps defined
// names and external sheets, a formula that needs one (a name, a 3-D
// reference, an add-in call) does not compile.
#pragma once

#include "engine/core/formula/formula_env.h"

class CWBSheet;

// The formula environment of one sheet of a book.
class CWBSheetFormulaEnv : public CWBFormulaEnv {
public:
    explicit CWBSheetFormulaEnv(CWBSheet& sheet) : m_sheet(sheet) {}

    int ExtSheetForPrefix(const std::string& prefix) override;
    int FindName(const std::string& text, bool create) override;
    int FindExtName(int extSheet, const std::string& text) override;
    bool AddInName(const std::string& text, int* extSheet, int* nameIndex) override;
    std::string NameText(int index) override;
    bool ExtSheetText(int extSheet, CWBExtSheetText* text) override;
    std::string ExtNameText(int extSheet, int nameIndex) override;

private:
    CWBSheet& m_sheet;
};

// Installs the parser and the writer as the sheet's formula seams.
void InstallFormulaSeams();

#include "engine/core/formula/sheet_formulas.h"

#include "engine/core/book/sheet.h"
#include "engine/core/book/sheet_formula_seams.h"
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_text.h"
#include "engine/core/model/fmla_cell.h"

// No external-sheet table, names or external names yet: nothing is found.
int CWBSheetFormulaEnv::ExtSheetForPrefix(const std::string&) { return -1; }
int CWBSheetFormulaEnv::FindName(const std::string&, bool) { return 0; }
int CWBSheetFormulaEnv::FindExtName(int, const std::string&) { return 0; }
bool CWBSheetFormulaEnv::AddInName(const std::string&, int*, int*) { return false; }
std::string CWBSheetFormulaEnv::NameText(int) { return {}; }
bool CWBSheetFormulaEnv::ExtSheetText(int, CWBExtSheetText*) { return false; }
std::string CWBSheetFormulaEnv::ExtNameText(int, int) { return {}; }

namespace {
// The sheet hands its caller's flag inverted: set, the text is English.
WBError CompileCellFormula(CWBSheet& sheet, LONG row, LONG col, const char* text, int option,
                           std::vector<BYTE>& tokens) {
    CWBSheetFormulaEnv env(sheet);
    CWBFmlaParser parser(&env, row, col, 0, 0, true, option != 0);
    BYTE flags = 0;
    return parser.Compile(text, &tokens, &flags, false);
}

std::string CellFormulaText(const CWBFmlaCell& cell, bool /*displayForm*/) {
    CWBSheet* sheet = cell.GetSheet();
    if (sheet == nullptr) return {};
    CWBSheetFormulaEnv env(*sheet);
    CWBFormulaTextContext context{&env, 0, 0, false};
    return FormulaText(context, cell.Formula().Tokens(), cell.Formula().length);
}
} // namespace

void InstallFormulaSeams() {
    CWBSheetFormulaSeams seams{};
    seams.compile = &CompileCellFormula;
    seams.formulaText = &CellFormulaText;
    SetSheetFormulaSeams(seams);
}

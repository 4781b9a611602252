#include "engine/core/formula/sheet_formulas.h"

#include "engine/core/book/book_formula_env.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/sheet_formula_seams.h"
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_text.h"
#include "engine/core/model/fmla_cell.h"

#include <optional>

namespace {
// The book's view of formulas from sheet; none for a sheet without a book.
std::optional<CWBBookFormulaEnv> EnvFor(CWBSheet& sheet) {
    if (sheet.GetBook() == nullptr) return std::nullopt;
    return CWBBookFormulaEnv(*sheet.GetBook(), &sheet);
}

// The sheet hands its caller's flag inverted: set, the text is English.
WBError CompileCellFormula(CWBSheet& sheet, LONG row, LONG col, const char* text, int option,
                           std::vector<BYTE>& tokens) {
    std::optional<CWBBookFormulaEnv> env = EnvFor(sheet);
    CWBFmlaParser parser(env ? &*env : nullptr, row, col, 0, 0, true, option != 0);
    BYTE flags = 0;
    return parser.Compile(text, &tokens, &flags, false);
}

std::string CellFormulaText(const CWBFmlaCell& cell, bool /*displayForm*/) {
    CWBSheet* sheet = cell.GetSheet();
    if (sheet == nullptr) return {};
    std::optional<CWBBookFormulaEnv> env = EnvFor(*sheet);
    CWBFormulaTextContext context{env ? &*env : nullptr, 0, 0, false};
    return FormulaText(context, cell.Formula().Tokens(), cell.Formula().length);
}
} // namespace

void InstallFormulaSeams() {
    CWBSheetFormulaSeams seams{};
    seams.compile = &CompileCellFormula;
    seams.formulaText = &CellFormulaText;
    SetSheetFormulaSeams(seams);
}

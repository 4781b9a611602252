// A cell rule's formula for typed entry: evaluated for the cell it guards,
// and written as text for the refusal message.
#include "engine/core/calc/rule_eval.h"

#include "engine/core/book/book_formula_env.h"
#include "engine/core/book/entry_seams.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/value_stack.h"
#include "engine/core/formula/formula_text.h"

namespace {
bool RuleAccepts(CWBSheet& sheet, LONG row, LONG col, const std::vector<BYTE>& tokens) {
    CWBValue result;
    try {
        CWBCalcFrame frame(sheet.GetBook(), &sheet, nullptr, row, col);
        CWBValue* slot = frame.Eval(tokens.data(), static_cast<int>(tokens.size()));
        if (ValueStack().IndexOf(slot) < 0) return false;
        TakeCellResult(*slot, result);
        slot->SetType(WBV_EMPTY);
    } catch (const CWSException&) {
        return false;
    }
    // A truth value decides; a number counts as true when it is not zero.
    if (result.IsBool()) return result.GetBool();
    if (result.IsNumber()) return result.GetNumber() != 0;
    return false;
}

std::string RuleText(CWBSheet& sheet, LONG row, LONG col, const std::vector<BYTE>& tokens) {
    if (sheet.GetBook() == nullptr) return {};
    CWBBookFormulaEnv env(*sheet.GetBook(), &sheet);
    CWBFormulaTextContext context{&env, row, col, false};
    return FormulaText(context, tokens.data(), static_cast<int>(tokens.size()));
}
} // namespace

void InstallEntryRules() {
    CWBEntrySeams seams{};
    seams.ruleAccepts = &RuleAccepts;
    seams.ruleText = &RuleText;
    SetEntrySeams(seams);
}

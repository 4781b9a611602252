#include "engine/core/calc/name_eval.h"

#include "engine/core/calc/calc_seams.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/value_stack.h"

#include <algorithm>
#include <utility>

namespace {
const CWBFormula* NoNameFormulaHere(CWBBook*, int) {
    return nullptr;
}
bool NoExtSheet(CWBBook*, int, CWBExtSheetRef*) {
    return false;
}
int NoExtNameTarget(CWBBook*, int, int) {
    return 0;
}
int NoName(CWBBook*, CWBSheet*, const std::string&) {
    return 0;
}

CWBEvalLinks& CurrentEvalLinks() {
    static CWBEvalLinks links{&NoNameFormulaHere, &NoExtSheet, &NoExtNameTarget, &NoName};
    return links;
}

// The names being evaluated, innermost last. A name on this path is busy:
// using it again reads #NAME?.
struct ActiveNames {
    std::pair<CWBBook*, int> path[kWBMaxNameDepth];
    int depth = 0;
    bool Contains(CWBBook* book, int index) const {
        return std::find(path, path + depth, std::make_pair(book, index)) != path + depth;
    }
};
ActiveNames& Active() {
    static ActiveNames active;
    return active;
}

// Marks a name busy for its evaluation; the mark goes with the scope, an
// exception included.
class BusyName {
public:
    BusyName(CWBBook* book, int index) { Active().path[Active().depth++] = {book, index}; }
    ~BusyName() { --Active().depth; }
    BusyName(const BusyName&) = delete;
    BusyName& operator=(const BusyName&) = delete;
};

bool PushError(int code) {
    CWBValue* slot = ValueStack().Push();
    if (slot == nullptr)
        return false;
    slot->SetError(code);
    return true;
}

// The nested evaluation left its result just above the top: keep it there.
bool PushResult(CWBValue* result) {
    CWBValueStack& stack = ValueStack();
    if (stack.IndexOf(result) != stack.Top() + 1)
        return PushError(WBVAL_FORMULA);
    stack.SetTop(stack.Top() + 1);
    return true;
}

bool EvaluateName(CWBBook* book, int index, CWBSheet* homeSheet, CWBFmlaCell* cell,
                  CWBCellPos base) {
    const CWBFormula* formula = EvalLinks().nameFormula(book, index);
    if (formula == nullptr || Active().Contains(book, index) || Active().depth >= kWBMaxNameDepth)
        return PushError(WBVAL_NAME);
    BusyName busy(book, index);
    CWBCalcFrame frame(book, homeSheet, cell, base.row, base.col);
    return PushResult(frame.Eval(*formula));
}
} // namespace

const CWBEvalLinks& EvalLinks() {
    return CurrentEvalLinks();
}

CWBEvalLinks SetEvalLinks(const CWBEvalLinks& links) {
    CWBEvalLinks previous = CurrentEvalLinks();
    CWBEvalLinks& now = CurrentEvalLinks();
    if (links.nameFormula != nullptr)
        now.nameFormula = links.nameFormula;
    if (links.extSheet != nullptr)
        now.extSheet = links.extSheet;
    if (links.extNameTarget != nullptr)
        now.extNameTarget = links.extNameTarget;
    if (links.findName != nullptr)
        now.findName = links.findName;
    return previous;
}

bool PushNameValue(const CWBCalcFrame& caller, CWBBook* book, CWBSheet* homeSheet, int index) {
    return EvaluateName(book, index, homeSheet, caller.GetCell(), caller.GetPosition());
}

bool PushExtNameValue(const CWBCalcFrame& caller, const CWBExtSheetRef& entry, int extSheet,
                      int nameIndex) {
    if (entry.book == nullptr)
        return PushError(WBVAL_REF);
    const int target = EvalLinks().extNameTarget(caller.GetBook(), extSheet, nameIndex);
    if (target <= 0)
        return PushError(WBVAL_NAME);
    return EvaluateName(entry.book, target, CalcSeams().sheetAt(entry.book, 0), nullptr,
                        caller.GetPosition());
}

int NameDepth() {
    return Active().depth;
}

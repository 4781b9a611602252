#include "engine/core/calc/name_eval.h"

#include "engine/core/book/book.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/model/value_stack.h"

#include <algorithm>
#include <utility>

namespace {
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
    const CWBFormula* formula = book != nullptr ? book->GetNameFormula(index) : nullptr;
    if (formula == nullptr || Active().Contains(book, index) || Active().depth >= kWBMaxNameDepth)
        return PushError(WBVAL_NAME);
    BusyName busy(book, index);
    CWBCalcFrame frame(book, homeSheet, cell, base.row, base.col);
    return PushResult(frame.Eval(*formula));
}
} // namespace

bool PushNameValue(const CWBCalcFrame& caller, CWBBook* book, CWBSheet* homeSheet, int index) {
    return EvaluateName(book, index, homeSheet, caller.GetCell(), caller.GetPosition());
}

bool PushExtNameValue(const CWBCalcFrame& caller, const CWBExtSheetRef& entry, int extSheet,
                      int nameIndex) {
    if (entry.book == nullptr)
        return PushError(WBVAL_REF);
    const int target =
        caller.GetBook() != nullptr ? caller.GetBook()->GetExtNameTarget(extSheet, nameIndex) : 0;
    if (target <= 0)
        return PushError(WBVAL_NAME);
    return EvaluateName(entry.book, target, entry.book->GetSheet(0), nullptr, caller.GetPosition());
}

int NameDepth() {
    return Active().depth;
}

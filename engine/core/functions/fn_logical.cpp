// Logical functions: AND, OR, NOT, TRUE, FALSE and IF.
#include "engine/core/calc/value_stack.h"
#include "engine/core/functions/func_args.h"
#include "engine/core/functions/func_registry.h"

namespace {
constexpr WORD kAndNumber = 36;

// AND and OR: direct arguments count as truth values; stored cells count
// only when they hold one, anything else stored makes the result #VALUE!.
struct LogicAcc : CWBValueSink {
    const CWBFunc& func;
    bool all = true;
    bool any = false;
    bool truthSeen = false;
    bool otherSeen = false;
    explicit LogicAcc(const CWBFunc& f) : func(f) {}
    void Combine(bool truth) {
        all = all && truth;
        any = any || truth;
        truthSeen = true;
    }
    int AddValue(CWBValue& arg) override {
        bool truth = false;
        if (arg.ToBool(false, &truth))
            Combine(truth);
        return 0;
    }
    int AddCell(const CWBValue& cell) override {
        if (cell.IsBool())
            Combine(cell.GetBool());
        else
            otherSeen = true;
        return 0;
    }
    void Finish(CWBValue& result) {
        if (!truthSeen || otherSeen)
            result.SetError(WBVAL_VALUE);
        else
            result.SetBool(func.GetNumber() == kAndNumber ? all : any);
    }
};

class CWBNotFunc : public CWBFixedFunc {
public:
    CWBNotFunc() : CWBFixedFunc("NOT", 38, 1) {}
    void Eval(CWBValue* first) override {
        bool truth = false;
        if (first->ToBool(false, &truth))
            first->SetBool(!truth);
    }
};

class CWBConstBoolFunc : public CWBFixedFunc {
public:
    CWBConstBoolFunc(const char* name, WORD number, bool value)
        : CWBFixedFunc(name, number, 0), m_value(value) {}
    void Eval(CWBValue* first) override { first->SetBool(m_value); }

private:
    bool m_value;
};

// IF. Reached through the evaluator's conditional jump, the branch taken
// is already on the stack: only an IF without a false branch whose
// condition failed gets here, and stores FALSE above the stack. Called
// plainly on all its arguments it chooses itself.
class CWBIfFunc : public CWBVarFunc {
public:
    CWBIfFunc() : CWBVarFunc("IF", 1, 2, 3) {
        SetRefMask(6);
        SetReturnsRef();
    }
    void EvalVar(CWBValue* first, int count) override {
        CWBValueStack& stack = ValueStack();
        if (stack.TakeJumpCall() && count != 3) {
            stack.SetTop(stack.Top() + 2);
            if (CWBValue* slot = stack.TopSlot())
                slot->SetBool(false);
            return;
        }
        CWBArgs args{first, count};
        bool truth = false;
        if (!args.Bool(0, &truth))
            return;
        if (truth)
            return args.SetValue(args[1]);
        if (count == 3)
            return args.SetValue(args[2]);
        args.SetBool(false);
    }
};
} // namespace

void RegisterLogicalFunctions(FuncRegistry& registry) {
    static CWBValueWalkOf<LogicAcc> andFunc("AND", kAndNumber, 0);
    static CWBValueWalkOf<LogicAcc> orFunc("OR", 37, 0);
    static CWBNotFunc notFunc;
    static CWBConstBoolFunc trueFunc("TRUE", 34, true);
    static CWBConstBoolFunc falseFunc("FALSE", 35, false);
    static CWBIfFunc ifFunc;
    for (CWBFunc* func : std::initializer_list<CWBFunc*>{&andFunc, &orFunc, &notFunc, &trueFunc,
                                                         &falseFunc, &ifFunc})
        registry.Add(*func);
}

// Logical functions: AND, OR, NOT, TRUE, FALSE and IF.
#include "engine/core/functions/func_bodies.h"
#include "engine/core/functions/func_walk.h"
#include "engine/core/model/value_stack.h"

namespace {
// AND (kAll) and OR: direct arguments count as truth values; stored cells
// count only when they hold one, anything else stored makes the result
// #VALUE!.
template <bool kAll> struct LogicAcc final : CWBValueSink {
    bool all = true;
    bool any = false;
    bool truthSeen = false;
    bool otherSeen = false;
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
            result.SetBool(kAll ? all : any);
    }
};
} // namespace

void AndFn(const CWBArgs& a) {
    WalkValuesInto<LogicAcc<true>, 0>(a);
}
void OrFn(const CWBArgs& a) {
    WalkValuesInto<LogicAcc<false>, 0>(a);
}

void NotFn(const CWBArgs& args) {
    bool truth = false;
    if (args.first->ToBool(false, &truth))
        args.first->SetBool(!truth);
}

void TrueFn(const CWBArgs& args) {
    args.first->SetBool(true);
}
void FalseFn(const CWBArgs& args) {
    args.first->SetBool(false);
}

// IF. Reached through the evaluator's conditional jump, the branch taken
// is already on the stack: only an IF without a false branch whose
// condition failed gets here, and stores FALSE above the stack. Called
// plainly on all its arguments it chooses itself.
void IfFn(const CWBArgs& args) {
    CWBValueStack& stack = ValueStack();
    if (stack.TakeJumpCall() && args.count != 3) {
        stack.SetTop(stack.Top() + 2);
        if (CWBValue* slot = stack.TopSlot())
            slot->SetBool(false);
        return;
    }
    bool truth = false;
    if (!args.Bool(0, &truth))
        return;
    if (truth)
        return args.SetValue(args[1]);
    if (args.count == 3)
        return args.SetValue(args[2]);
    args.SetBool(false);
}

// Records whose evaluation is one plain function over the argument slots,
// so that a family lists its functions as (name, number, bounds, body).
// Whatever way the body ends, only the result slot holds a value after it:
// keeping the first error leaves error values behind in the other slots.
#pragma once

#include "engine/core/functions/func.h"
#include "engine/core/functions/func_args.h"

using CWBFuncBody = void (*)(const CWBArgs& args);

// A fixed count of 0 to 4 arguments.
class CWBFixedBodyFunc : public CWBFixedFunc {
public:
    CWBFixedBodyFunc(const char* englishName, WORD number, int arity, CWBFuncBody body)
        : CWBFixedFunc(englishName, number, arity), m_body(body) {}
    void Eval(CWBValue* first) override {
        const CWBArgs args{first, GetMaxArgs()};
        m_body(args);
        args.ReleaseOthers();
    }

private:
    CWBFuncBody m_body;
};

// A variable count between the bounds.
class CWBVarBodyFunc : public CWBVarFunc {
public:
    CWBVarBodyFunc(const char* englishName, WORD number, BYTE minArgs, BYTE maxArgs, CWBFuncBody body)
        : CWBVarFunc(englishName, number, minArgs, maxArgs), m_body(body) {}
    void EvalVar(CWBValue* first, int count) override {
        const CWBArgs args{first, count};
        m_body(args);
        args.ReleaseOthers();
    }

private:
    CWBFuncBody m_body;
};

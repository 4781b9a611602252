// Information functions: the IS tests, N, NA, TYPE and ERROR.TYPE. All but
// ISREF look at the argument's value (the cell's value for a reference).
#include "engine/core/functions/func_registry.h"

namespace {
// One argument, resolved (an error stays in place), then judged.
class CWBInfoFunc : public CWBFixedFunc {
public:
    using Judge = void (*)(CWBValue& value);
    CWBInfoFunc(const char* name, WORD number, Judge judge, bool resolve = true)
        : CWBFixedFunc(name, number, 1), m_judge(judge), m_resolve(resolve) {}
    void Eval(CWBValue* first) override {
        if (m_resolve)
            first->Resolve();
        m_judge(*first);
    }

private:
    Judge m_judge;
    bool m_resolve;
};

void IsBlank(CWBValue& v) {
    v.SetBool(v.IsEmpty());
}
void IsErr(CWBValue& v) {
    v.SetBool(v.IsError() && v.GetError() != WBVAL_NA);
}
void IsError(CWBValue& v) {
    v.SetBool(v.IsError());
}
void IsLogical(CWBValue& v) {
    v.SetBool(v.IsBool());
}
void IsNa(CWBValue& v) {
    v.SetBool(v.IsError() && v.GetError() == WBVAL_NA);
}
void IsNonText(CWBValue& v) {
    v.SetBool(!v.IsText());
}
void IsNumber(CWBValue& v) {
    v.SetBool(v.IsNumber());
}
void IsText(CWBValue& v) {
    v.SetBool(v.IsText());
}
void IsRef(CWBValue& v) {
    v.SetBool(v.GetType() == WBV_CELL_REF || v.GetType() == WBV_AREA_REF);
}

void N(CWBValue& v) {
    if (v.IsNumber() || v.IsError())
        return;
    v.SetNumber(v.IsBool() && v.GetBool() ? 1.0 : 0.0);
}

void Type(CWBValue& v) {
    int type = 16;
    if (v.IsNumber() || v.IsEmpty())
        type = 1;
    else if (v.IsText())
        type = 2;
    else if (v.IsBool())
        type = 4;
    v.SetNumber(type);
}

void ErrorType(CWBValue& v) {
    if (v.IsError())
        v.SetNumber(v.GetError());
    else
        v.SetError(WBVAL_NA);
}

class CWBNaFunc : public CWBFixedFunc {
public:
    CWBNaFunc() : CWBFixedFunc("NA", 10, 0) {}
    void Eval(CWBValue* first) override { first->SetError(WBVAL_NA); }
};
} // namespace

void RegisterInfoFunctions(FuncRegistry& registry) {
    static CWBInfoFunc isBlank("ISBLANK", 129, &IsBlank);
    static CWBInfoFunc isErr("ISERR", 126, &IsErr);
    static CWBInfoFunc isError("ISERROR", 3, &IsError);
    static CWBInfoFunc isLogical("ISLOGICAL", 198, &IsLogical);
    static CWBInfoFunc isNa("ISNA", 2, &IsNa);
    static CWBInfoFunc isNonText("ISNONTEXT", 190, &IsNonText);
    static CWBInfoFunc isNumber("ISNUMBER", 128, &IsNumber);
    static CWBInfoFunc isRef("ISREF", 105, &IsRef, false);
    static CWBInfoFunc isText("ISTEXT", 127, &IsText);
    static CWBInfoFunc n("N", 131, &N);
    static CWBNaFunc na;
    static CWBInfoFunc type("TYPE", 86, &Type);
    static CWBInfoFunc errorType("ERROR.TYPE", 261, &ErrorType);
    isRef.SetRefMask(1);
    n.SetRefMask(1);
    for (CWBFunc* func :
         std::initializer_list<CWBFunc*>{&isBlank, &isErr, &isError, &isLogical, &isNa, &isNonText,
                                         &isNumber, &isRef, &isText, &n, &na, &type, &errorType})
        registry.Add(*func);
}

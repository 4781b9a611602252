// Information functions: the IS tests, N, NA, TYPE and ERROR.TYPE. All but
// ISREF look at the argument's value (the cell's value for a reference).
#include "engine/core/functions/func_bodies.h"

namespace {
using Judge = void (*)(CWBValue& value);

// One argument, resolved (an error stays in place), then judged.
template <Judge kJudge> void Resolved(const CWBArgs& args) {
    args.first->Resolve();
    kJudge(*args.first);
}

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

} // namespace

void IsBlankFn(const CWBArgs& a) {
    Resolved<IsBlank>(a);
}
void IsErrFn(const CWBArgs& a) {
    Resolved<IsErr>(a);
}
void IsErrorFn(const CWBArgs& a) {
    Resolved<IsError>(a);
}
void IsLogicalFn(const CWBArgs& a) {
    Resolved<IsLogical>(a);
}
void IsNaFn(const CWBArgs& a) {
    Resolved<IsNa>(a);
}
void IsNonTextFn(const CWBArgs& a) {
    Resolved<IsNonText>(a);
}
void IsNumberFn(const CWBArgs& a) {
    Resolved<IsNumber>(a);
}
void IsTextFn(const CWBArgs& a) {
    Resolved<IsText>(a);
}
void NFn(const CWBArgs& a) {
    Resolved<N>(a);
}
void TypeFn(const CWBArgs& a) {
    Resolved<Type>(a);
}
void ErrorTypeFn(const CWBArgs& a) {
    Resolved<ErrorType>(a);
}
// ISREF looks at the argument itself, not at the cell it names.
void IsRefFn(const CWBArgs& a) {
    IsRef(*a.first);
}
void NaFn(const CWBArgs& a) {
    a.first->SetError(WBVAL_NA);
}

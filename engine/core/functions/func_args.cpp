#include "engine/core/functions/func_args.h"

#include <cfenv>
#include <cmath>

bool MathFlagsRaised() {
    return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
}

void ClearMathFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

bool CWBArgs::Fail(int i, int code) const {
    first[i].SetError(code);
    return KeepFirstError();
}

bool CWBArgs::KeepFirstError() const {
    CWBValue::PropagateErrors(first, count);
    ReleaseOthers();
    return false;
}

bool CWBArgs::Number(int i, double* out) const {
    // Written on failure too: callers return at once then, but the optimiser
    // cannot always see that and would warn about every caller's local.
    if (!first[i].ToNumber()) {
        *out = 0;
        return KeepFirstError();
    }
    *out = first[i].GetNumber();
    return true;
}

bool CWBArgs::Int32(int i, LONG* out) const {
    return first[i].ToInt32(out) || KeepFirstError();
}

bool CWBArgs::Short(int i, SHORT* out) const {
    return first[i].ToInt16(out) || KeepFirstError();
}

bool CWBArgs::NonNegativeShort(int i, int* out) const {
    return first[i].ToNonNegative16(out) || KeepFirstError();
}

bool CWBArgs::Bool(int i, bool* out) const {
    return first[i].ToBool(false, out) || KeepFirstError();
}

bool CWBArgs::Text(int i, std::string* out) const {
    if (!first[i].ToText())
        return KeepFirstError();
    out->assign(first[i].GetText());
    return true;
}

bool CWBArgs::Resolve(int i) const {
    return first[i].Resolve() || KeepFirstError();
}

void CWBArgs::ReleaseOthers() const {
    for (int i = 1; i < count; ++i)
        first[i].SetType(WBV_EMPTY);
}

void CWBArgs::SetNumber(double x) const {
    ReleaseOthers();
    if (std::isfinite(x))
        first[0].SetNumber(x);
    else
        first[0].SetError(WBVAL_NUM);
}

void CWBArgs::SetBool(bool value) const {
    ReleaseOthers();
    first[0].SetBool(value);
}

void CWBArgs::SetError(int code) const {
    ReleaseOthers();
    first[0].SetError(code);
}

void CWBArgs::SetText(const char* text) const {
    CWBValue result; // the text may live in one of the slots
    result.SetTextOrError(text);
    ReleaseOthers();
    first[0].Move(result);
}

void CWBArgs::SetValue(CWBValue& value) const {
    if (&value == &first[0]) {
        ReleaseOthers();
        return;
    }
    CWBValue taken;
    taken.Move(value);
    ReleaseOthers();
    first[0].Move(taken);
}

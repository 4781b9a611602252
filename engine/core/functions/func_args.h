// The argument conversions of the built-in functions, over the argument
// slots of one call (first, count). Each converter answers false when the
// slot does not convert; the call then ends with keep-first-error over all
// its slots, so the first slot holds the error of the lowest failing slot.
#pragma once

#include "engine/core/model/value.h"

#include <string>

struct CWBArgs {
    CWBValue* first;
    int count;

    CWBValue& operator[](int i) const { return first[i]; }
    // Given and not an empty (missing) argument.
    bool Given(int i) const { return i < count && !first[i].IsEmpty(); }

    // Ends the call in error: slot i takes code, then the first error is
    // kept over all slots. Answers false.
    bool Fail(int i, int code) const;
    // Keep-first-error over all slots. Answers false.
    bool KeepFirstError() const;

    bool Number(int i, double* out) const;
    bool Int32(int i, LONG* out) const;
    bool Short(int i, SHORT* out) const;
    bool NonNegativeShort(int i, int* out) const;
    bool Bool(int i, bool* out) const;
    // The text of slot i, converted; the copy survives the slot's release.
    bool Text(int i, std::string* out) const;
    // Resolves slot i (the cell's value for a reference).
    bool Resolve(int i) const;

    // Results: the other slots are released. A number that is not finite
    // gives #NUM!.
    void SetNumber(double x) const;
    void SetBool(bool value) const;
    void SetError(int code) const;
    // Cut to 16,383 characters; no memory gives #N/A.
    void SetText(const char* text) const;
    // Moves a value into the result slot.
    void SetValue(CWBValue& value) const;
    void ReleaseOthers() const;
};

// Runs compute with the floating-point exception flags cleared; false when
// it raised invalid, divide-by-zero or overflow or the result is not
// finite. Underflow is no error.
template <class Compute> bool CheckedMath(Compute&& compute, double* out);

bool MathFlagsRaised();
void ClearMathFlags();

template <class Compute> bool CheckedMath(Compute&& compute, double* out) {
    ClearMathFlags();
    volatile double result = compute();
    double value = result;
    if (MathFlagsRaised() || !(value - value == 0.0))
        return false;
    *out = value;
    return true;
}

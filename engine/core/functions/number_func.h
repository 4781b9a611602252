// Fixed-arity records over numbers: every argument goes through to-number
// (the first error is kept), then one routine computes the result or an
// error code.
#pragma once

#include "engine/core/functions/func.h"

class CWBNumberFunc : public CWBFixedFunc {
public:
    // x holds the converted arguments; answers 0 with *out set, or an
    // error code. A result that is not finite gives #NUM!.
    using Compute = int (*)(const double* x, double* out);
    CWBNumberFunc(const char* englishName, WORD number, int arity, Compute compute);
    void Eval(CWBValue* first) override;

private:
    Compute m_compute;
};

// Bodies over numbers: every argument goes through to-number (the first
// error is kept), then Compute answers 0 with *out set, or an error code.
// A result that is not finite gives #NUM!.
#pragma once

#include "engine/core/functions/func_args.h"

using NumberCompute = int (*)(const double* x, double* out);

// For fixed counts of up to four arguments.
template <NumberCompute Compute> void OverNumbers(const CWBArgs& args) {
    if (!CWBValue::ToNumbers(args.first, args.count))
        return void(args.KeepFirstError());
    double x[4] = {};
    for (int i = 0; i < args.count; ++i)
        x[i] = args[i].GetNumber();
    double result = 0;
    if (int code = Compute(x, &result))
        args.SetError(code);
    else
        args.SetNumber(result);
}

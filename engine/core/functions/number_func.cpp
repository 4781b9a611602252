#include "engine/core/functions/number_func.h"

#include "engine/core/functions/func_args.h"

CWBNumberFunc::CWBNumberFunc(const char* englishName, WORD number, int arity, Compute compute)
    : CWBFixedFunc(englishName, number, arity), m_compute(compute) {}

void CWBNumberFunc::Eval(CWBValue* first) {
    const int count = GetMinArgs();
    if (!CWBValue::ToNumbers(first, count))
        return;
    double x[4] = {};
    for (int i = 0; i < count; ++i)
        x[i] = first[i].GetNumber();
    CWBArgs args{first, count};
    double result = 0;
    if (int code = m_compute(x, &result))
        args.SetError(code);
    else
        args.SetNumber(result);
}

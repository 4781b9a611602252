#include "engine/core/functions/arg_walkers.h"

void ReleaseArgs(CWBValue* first, int count) {
    for (int i = 1; i < count; ++i)
        first[i].SetType(WBV_EMPTY);
}

namespace arg_walk {
bool KeepFirstError(CWBValue* first, int count) {
    CWBValue::PropagateErrors(first, count);
    ReleaseArgs(first, count);
    return false;
}

bool Fail(CWBValue* first, int count, CWBValue& at, int code) {
    at.SetError(code);
    return KeepFirstError(first, count);
}
} // namespace arg_walk

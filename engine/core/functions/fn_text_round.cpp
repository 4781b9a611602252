#include "engine/core/functions/fn_text_round.h"

#include "engine/core/functions/func_registry.h"

#include <limits>

namespace {
constexpr int kRoundNumber = 27;
}

double RoundWithRoundFunction(double x, long digits) {
    CWBValue pair[2];
    pair[0].SetNumber(x);
    pair[1].SetNumber(static_cast<double>(digits));
    CWBFunc* round = Functions().Find(kRoundNumber);
    if (round == nullptr) return std::numeric_limits<double>::quiet_NaN();
    round->Eval(pair);
    return pair[0].IsNumber() ? pair[0].GetNumber() : std::numeric_limits<double>::quiet_NaN();
}

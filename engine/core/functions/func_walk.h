// Bodies over the argument walkers (arg_walkers.h): the accumulator is
// a local of each call; the walk feeds it, then it finishes into the
// result slot. Acc: a sink with `void Finish(CWBValue& result)`.
#pragma once

#include "engine/core/functions/arg_walkers.h"
#include "engine/core/functions/func_args.h"

template <class Acc> void WalkNumbersInto(const CWBArgs& args) {
    Acc acc;
    if (!WalkNumbers(args.first, args.count, acc))
        return;
    ReleaseArgs(args.first, args.count);
    acc.Finish(*args.first);
}

// kOptions: WBValueWalkOption bits.
template <class Acc, int kOptions> void WalkValuesInto(const CWBArgs& args) {
    Acc acc;
    if (!WalkValues(args.first, args.count, kOptions, acc))
        return;
    ReleaseArgs(args.first, args.count);
    acc.Finish(*args.first);
}

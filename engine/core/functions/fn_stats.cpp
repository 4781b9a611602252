// Statistics: AVERAGE, COUNT, COUNTA, MAX, MIN, STDEV, STDEVP, VAR and
// VARP as argument walkers, and COUNTIF.
#include "engine/core/functions/criteria_range.h"
#include "engine/core/functions/func_bodies.h"
#include "engine/core/functions/func_walk.h"
#include "engine/core/model/criteria.h"

#include <cmath>

namespace {
struct AverageAcc final : CWBNumSink {
    long count = 0;
    double sum = 0;
    int AddNumber(double x) override {
        sum += x;
        ++count;
        return 0;
    }
    void Finish(CWBValue& result) {
        if (count == 0)
            result.SetError(WBVAL_DIV0);
        else
            result.SetNumber(sum / static_cast<double>(count));
        result.ToNumber(); // an overflow: #NUM!
    }
};

// COUNT: direct arguments that convert to numbers (an empty argument
// converts to 0), cells that hold numbers.
struct CountAcc final : CWBValueSink {
    long count = 0;
    int AddValue(CWBValue& arg) override {
        if (arg.ToNumber())
            ++count;
        return 0;
    }
    int AddCell(const CWBValue& cell) override {
        if (cell.IsNumber())
            ++count;
        return 0;
    }
    void Finish(CWBValue& result) { result.SetNumber(static_cast<double>(count)); }
};

// COUNTA: every value that is not empty.
struct CountAAcc final : CWBValueSink {
    long count = 0;
    int AddValue(CWBValue& arg) override {
        if (!arg.IsEmpty())
            ++count;
        return 0;
    }
    int AddCell(const CWBValue& cell) override {
        if (!cell.IsEmpty())
            ++count;
        return 0;
    }
    void Finish(CWBValue& result) { result.SetNumber(static_cast<double>(count)); }
};

// MAX and MIN: the first number, then any larger (smaller); 0 for none.
template <bool kMax> struct ExtremeAcc final : CWBNumSink {
    double kept = 0;
    bool seen = false;
    int AddNumber(double x) override {
        if (!seen || (kMax ? x > kept : x < kept))
            kept = x;
        seen = true;
        return 0;
    }
    void Finish(CWBValue& result) { result.SetNumber(kept); }
};

// STDEV, STDEVP, VAR and VARP: the one-pass formula; the sample forms
// divide by n - 1, the root forms take the square root.
template <bool kSample, bool kRoot> struct VarianceAcc final : CWBNumSink {
    long n = 0;
    double sum = 0;
    double squares = 0;
    int AddNumber(double x) override {
        ++n;
        sum += x;
        squares += x * x;
        return 0;
    }
    void Finish(CWBValue& result) {
        const long a = kSample ? 1 : 0;
        if (n <= a)
            return result.SetError(WBVAL_DIV0);
        const double nn = static_cast<double>(n);
        double v = (nn * squares - sum * sum) / (nn * (nn - static_cast<double>(a)));
        if (v < 0)
            v = 0; // equal values can leave a negative rounding residue
        if (kRoot)
            v = std::sqrt(v);
        result.SetNumber(v);
        result.ToNumber(); // an overflow: #NUM!
    }
};
} // namespace

void CountIfFn(const CWBArgs& args) {
    CWBSheet* sheet = nullptr;
    CWBRange range;
    if (!CheckCriteriaArgs(args, 0, 1, &sheet, &range))
        return;
    CWBCriteria criteria(args[1]);
    double count = 0;
    ForEachStoredCell(sheet, range, [&](LONG, LONG, const CWBValue& value) {
        if (criteria.Matches(value))
            ++count;
        return true;
    });
    args.SetNumber(count);
}

void AverageFn(const CWBArgs& a) {
    WalkNumbersInto<AverageAcc>(a);
}
void CountFn(const CWBArgs& a) {
    WalkValuesInto<CountAcc, kWalkErrorsPass | kWalkTextPasses>(a);
}
void CountAFn(const CWBArgs& a) {
    WalkValuesInto<CountAAcc, kWalkErrorsPass | kWalkTextPasses>(a);
}
void MaxFn(const CWBArgs& a) {
    WalkNumbersInto<ExtremeAcc<true>>(a);
}
void MinFn(const CWBArgs& a) {
    WalkNumbersInto<ExtremeAcc<false>>(a);
}
void StdevFn(const CWBArgs& a) {
    WalkNumbersInto<VarianceAcc<true, true>>(a);
}
void StdevpFn(const CWBArgs& a) {
    WalkNumbersInto<VarianceAcc<false, true>>(a);
}
void VarFn(const CWBArgs& a) {
    WalkNumbersInto<VarianceAcc<true, false>>(a);
}
void VarpFn(const CWBArgs& a) {
    WalkNumbersInto<VarianceAcc<false, false>>(a);
}

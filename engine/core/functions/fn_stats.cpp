// Statistics: AVERAGE, COUNT, COUNTA, MAX, MIN, STDEV, STDEVP, VAR and
// VARP as argument walkers, and COUNTIF.
#include "engine/core/functions/criteria_range.h"
#include "engine/core/functions/func_registry.h"
#include "engine/core/model/criteria.h"

#include <cmath>

namespace {
struct AverageAcc : CWBNumSink {
    long count = 0;
    double sum = 0;
    explicit AverageAcc(const CWBFunc&) {}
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
struct CountAcc : CWBValueSink {
    long count = 0;
    explicit CountAcc(const CWBFunc&) {}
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
struct CountAAcc : CWBValueSink {
    long count = 0;
    explicit CountAAcc(const CWBFunc&) {}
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
template <bool kMax> struct ExtremeAcc : CWBNumSink {
    double kept = 0;
    bool seen = false;
    explicit ExtremeAcc(const CWBFunc&) {}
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
class CWBVarianceFunc;

struct VarianceAcc : CWBNumSink {
    const CWBVarianceFunc& func;
    long n = 0;
    double sum = 0;
    double squares = 0;
    explicit VarianceAcc(const CWBFunc& f);
    int AddNumber(double x) override {
        ++n;
        sum += x;
        squares += x * x;
        return 0;
    }
    void Finish(CWBValue& result);
};

class CWBVarianceFunc : public CWBNumWalkOf<VarianceAcc> {
public:
    CWBVarianceFunc(const char* name, WORD number, bool sample, bool root)
        : CWBNumWalkOf<VarianceAcc>(name, number), m_sample(sample), m_root(root) {}
    bool IsSample() const { return m_sample; }
    bool TakesRoot() const { return m_root; }

private:
    bool m_sample;
    bool m_root;
};

VarianceAcc::VarianceAcc(const CWBFunc& f) : func(static_cast<const CWBVarianceFunc&>(f)) {}

void VarianceAcc::Finish(CWBValue& result) {
    const long a = func.IsSample() ? 1 : 0;
    if (n <= a)
        return result.SetError(WBVAL_DIV0);
    const double nn = static_cast<double>(n);
    double v = (nn * squares - sum * sum) / (nn * (nn - static_cast<double>(a)));
    if (v < 0)
        v = 0; // equal values can leave a negative rounding residue
    if (func.TakesRoot())
        v = std::sqrt(v);
    result.SetNumber(v);
    result.ToNumber(); // an overflow: #NUM!
}

class CWBCountIfFunc : public CWBFixedFunc {
public:
    CWBCountIfFunc() : CWBFixedFunc("COUNTIF", 346, 2) {}
    void Eval(CWBValue* first) override {
        CWBArgs args{first, 2};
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
};
} // namespace

void RegisterStatsFunctions(FuncRegistry& registry) {
    static CWBNumWalkOf<AverageAcc> average("AVERAGE", 5);
    static CWBValueWalkOf<CountAcc> count("COUNT", 0, kWalkErrorsPass | kWalkTextPasses);
    static CWBValueWalkOf<CountAAcc> countA("COUNTA", 169, kWalkErrorsPass | kWalkTextPasses);
    static CWBCountIfFunc countIf;
    static CWBNumWalkOf<ExtremeAcc<true>> max("MAX", 7);
    static CWBNumWalkOf<ExtremeAcc<false>> min("MIN", 6);
    static CWBVarianceFunc stdev("STDEV", 12, true, true);
    static CWBVarianceFunc stdevp("STDEVP", 193, false, true);
    static CWBVarianceFunc var("VAR", 46, true, false);
    static CWBVarianceFunc varp("VARP", 194, false, false);
    for (CWBFunc* func : std::initializer_list<CWBFunc*>{&average, &count, &countA, &countIf, &max,
                                                         &min, &stdev, &stdevp, &var, &varp})
        registry.Add(*func);
}

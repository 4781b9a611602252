// Rounding: ROUND, ROUNDUP, ROUNDDOWN, TRUNC, INT, CEILING, FLOOR, EVEN
// and ODD. Each nudges the value by a relative 2.5e-16 or by 1 + 2^-52
// before cutting it, so that decimals stored a hair off an integer land
// on the nearer side.
#include "engine/core/functions/fn_math.h"

#include "engine/core/functions/func_args.h"
#include "engine/core/functions/func_registry.h"
#include "engine/core/functions/number_func.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kNudge = 2.5e-16;
constexpr double kUlpUp = 1.0 + 0x1p-52;

constexpr double kPowersOfTen[17] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                     1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

// Digits of ROUND, ROUNDUP, ROUNDDOWN and TRUNC: x to number, digits to
// integer; false when either fails (first error kept).
bool NumberAndDigits(const CWBArgs& args, double* x, LONG* digits) {
    if (!args[0].ToNumber())
        return args.KeepFirstError();
    if (!args.Given(1)) {
        *digits = 0;
    } else if (!args[1].ToInt32(digits)) {
        return args.KeepFirstError();
    }
    *x = args[0].GetNumber();
    return true;
}

// ROUNDUP, ROUNDDOWN and TRUNC: digits below -16 give 0 and above 16 leave
// x; otherwise *scale is 10^digits. False when the call has its result.
bool NumberAndScale(const CWBArgs& args, double* x, double* scale) {
    LONG digits = 0;
    if (!NumberAndDigits(args, x, &digits))
        return false;
    if (digits < -16 || digits > 16) {
        args.SetNumber(digits < 0 ? 0 : *x);
        return false;
    }
    *scale = digits >= 0 ? kPowersOfTen[digits] : 1 / kPowersOfTen[-digits];
    return true;
}

// A scaled value that overflows has no digits left to cut: x stays.
double ScaledOrKeep(double scaled, double x, double result) {
    return std::isfinite(scaled) ? result : x;
}

class CWBRoundFunc : public CWBFixedFunc {
public:
    CWBRoundFunc() : CWBFixedFunc("ROUND", 27, 2) {}
    void Eval(CWBValue* first) override {
        CWBArgs args{first, 2};
        double x = 0;
        LONG digits = 0;
        if (!NumberAndDigits(args, &x, &digits))
            return;
        args.SetNumber(RoundToDigits(x, digits));
    }
};

// ROUNDUP (away from zero) and ROUNDDOWN (toward zero) share the class.
class CWBRoundDirFunc : public CWBFixedFunc {
public:
    CWBRoundDirFunc(const char* name, WORD number, bool up)
        : CWBFixedFunc(name, number, 2), m_up(up) {}
    void Eval(CWBValue* first) override {
        CWBArgs args{first, 2};
        double x = 0;
        double p = 1;
        if (!NumberAndScale(args, &x, &p))
            return;
        double magnitude = std::fabs(x);
        double v = p * magnitude;
        double t = m_up ? std::ceil(v - v * kNudge) : std::floor(v + v * kNudge);
        double result = ScaledOrKeep(v, magnitude, t / p);
        args.SetNumber(x < 0 ? -result : result);
    }

private:
    bool m_up;
};

class CWBTruncFunc : public CWBVarFunc {
public:
    CWBTruncFunc() : CWBVarFunc("TRUNC", 197, 1, 2) {}
    void EvalVar(CWBValue* first, int count) override {
        CWBArgs args{first, count};
        double x = 0;
        double p = 1;
        if (!NumberAndScale(args, &x, &p))
            return;
        double v = p * x;
        double c = v * kUlpUp;
        args.SetNumber(ScaledOrKeep(v, x, (v < 0 ? std::ceil(c) : std::floor(c)) / p));
    }
};

int Int(const double* x, double* out) {
    double v = x[0];
    *out = v >= 0 ? std::floor(v + v * kNudge) : std::floor(v - v * kNudge);
    return 0;
}

int Ceiling(const double* x, double* out) {
    double v = x[0];
    double step = x[1];
    if (v == 0 || step == 0) {
        *out = 0;
        return 0;
    }
    if ((v < 0) != (step < 0))
        return WBVAL_NUM;
    double q = v / step;
    *out = std::ceil(q - q * kNudge) * step;
    return 0;
}

int Floor(const double* x, double* out) {
    double v = x[0];
    double step = x[1];
    if (v == 0 || step == 0)
        return WBVAL_DIV0;
    if ((v < 0) != (step < 0))
        return WBVAL_NUM;
    *out = std::floor(v / step * kUlpUp) * step;
    return 0;
}

double HalfTowardSign(double v) {
    return v >= 0 ? 0.5 : -0.5;
}

int Even(const double* x, double* out) {
    double k = HalfTowardSign(x[0]);
    *out = std::ceil(x[0] * k) / k;
    return 0;
}

int Odd(const double* x, double* out) {
    double k = HalfTowardSign(x[0]);
    *out = (std::ceil(x[0] * k + 0.5) - 0.5) / k;
    return 0;
}
} // namespace

double PowerOfTen(int n) {
    if (n >= 0 && n <= 16)
        return kPowersOfTen[n];
    unsigned e = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    double result = 1;
    double square = 10;
    while (e != 0) {
        if (e & 1u)
            result *= square;
        square *= square;
        e >>= 1;
    }
    return n < 0 ? 1 / result : result;
}

double RoundToDigits(double x, LONG digits) {
    digits = std::clamp(digits, LONG{-1000}, LONG{1000}); // beyond, x stays or becomes 0 alike
    double magnitude = std::fabs(x);
    double result;
    if (digits >= 1) {
        double p = PowerOfTen(static_cast<int>(digits));
        double scaled = p * magnitude;
        result = ScaledOrKeep(scaled, magnitude, std::floor((scaled + 0.5) * kUlpUp) / p);
    } else if (digits == 0) {
        result = std::floor((magnitude + 0.5) * kUlpUp);
    } else {
        double p = PowerOfTen(static_cast<int>(-digits));
        result = std::isfinite(p) ? p * std::floor((magnitude / p + 0.5) * kUlpUp) : 0;
    }
    return x < 0 ? -result : result;
}

void RegisterMathRounding(FuncRegistry& registry) {
    static CWBRoundFunc round;
    static CWBRoundDirFunc roundDown("ROUNDDOWN", 213, false);
    static CWBRoundDirFunc roundUp("ROUNDUP", 212, true);
    static CWBTruncFunc trunc;
    static CWBNumberFunc intFunc("INT", 25, 1, &Int);
    static CWBNumberFunc ceiling("CEILING", 288, 2, &Ceiling);
    static CWBNumberFunc floor("FLOOR", 285, 2, &Floor);
    static CWBNumberFunc even("EVEN", 279, 1, &Even);
    static CWBNumberFunc odd("ODD", 298, 1, &Odd);
    for (CWBFunc* func : std::initializer_list<CWBFunc*>{&round, &roundDown, &roundUp, &trunc,
                                                         &intFunc, &ceiling, &floor, &even, &odd})
        registry.Add(*func);
}

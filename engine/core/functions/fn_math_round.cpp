// Rounding: ROUND, ROUNDUP, ROUNDDOWN, TRUNC, INT, CEILING, FLOOR, EVEN
// and ODD. Each nudges the value by a relative 2.5e-16 or by 1 + 2^-52
// before cutting it, so that decimals stored a hair off an integer land
// on the nearer side.
#include "engine/core/functions/fn_math.h"

#include "engine/core/functions/func_bodies.h"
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

void RoundFn(const CWBArgs& args) {
    double x = 0;
    LONG digits = 0;
    if (!NumberAndDigits(args, &x, &digits))
        return;
    args.SetNumber(RoundToDigits(x, digits));
}

namespace {
// ROUNDUP moves away from zero, ROUNDDOWN toward it.
template <bool kUp> void RoundAwayOrToward(const CWBArgs& args) {
    double x = 0;
    double p = 1;
    if (!NumberAndScale(args, &x, &p))
        return;
    double magnitude = std::fabs(x);
    double v = p * magnitude;
    double t = kUp ? std::ceil(v - v * kNudge) : std::floor(v + v * kNudge);
    double result = ScaledOrKeep(v, magnitude, t / p);
    args.SetNumber(x < 0 ? -result : result);
}
} // namespace

void RoundUpFn(const CWBArgs& a) {
    RoundAwayOrToward<true>(a);
}
void RoundDownFn(const CWBArgs& a) {
    RoundAwayOrToward<false>(a);
}

void TruncFn(const CWBArgs& args) {
    double x = 0;
    double p = 1;
    if (!NumberAndScale(args, &x, &p))
        return;
    double v = p * x;
    double c = v * kUlpUp;
    args.SetNumber(ScaledOrKeep(v, x, (v < 0 ? std::ceil(c) : std::floor(c)) / p));
}

void IntFn(const CWBArgs& a) {
    OverNumbers<Int>(a);
}
void CeilingFn(const CWBArgs& a) {
    OverNumbers<Ceiling>(a);
}
void FloorFn(const CWBArgs& a) {
    OverNumbers<Floor>(a);
}
void EvenFn(const CWBArgs& a) {
    OverNumbers<Even>(a);
}
void OddFn(const CWBArgs& a) {
    OverNumbers<Odd>(a);
}

// Elementary mathematics: logarithms and powers, trigonometric and
// hyperbolic functions, FACT, MOD, SIGN, PI and RAND. Errors of the C
// library (invalid, divide-by-zero, overflow) give #NUM!.
#include "engine/core/functions/engine_context.h"
#include "engine/core/functions/func_bodies.h"
#include "engine/core/functions/number_func.h"

#include <cmath>

namespace {
// The 15-digit e the exponential family is built on.
constexpr double kE15 = 2.71828182845905;
constexpr double kPi14 = 3.14159265358979;

template <class Compute> int Checked(Compute&& compute, double* out) {
    return CheckedMath(compute, out) ? 0 : WBVAL_NUM;
}

int Abs(const double* x, double* out) {
    *out = std::fabs(x[0]);
    return 0;
}

int Acos(const double* x, double* out) {
    if (x[0] < -1 || x[0] > 1)
        return WBVAL_NUM;
    *out = std::acos(x[0]);
    return 0;
}

int Asin(const double* x, double* out) {
    if (x[0] < -1 || x[0] > 1)
        return WBVAL_NUM;
    *out = std::asin(x[0]);
    return 0;
}

int Acosh(const double* x, double* out) {
    return Checked([v = x[0]] { return std::log(v + std::pow(v * v - 1, 0.5)); }, out);
}

// ln(x + (x*x + 1)^0.5), taken on |x| so that negative arguments do not
// lose their digits to cancellation (the function is odd).
int Asinh(const double* x, double* out) {
    double v = std::fabs(x[0]);
    int code = Checked([v] { return std::log(v + std::pow(v * v + 1, 0.5)); }, out);
    if (code == 0 && x[0] < 0)
        *out = -*out;
    return code;
}

int Atan(const double* x, double* out) {
    *out = std::atan(x[0]);
    return 0;
}

int Atan2(const double* x, double* out) {
    if (x[0] == 0 && x[1] == 0)
        return WBVAL_DIV0;
    *out = std::atan2(x[1], x[0]);
    return 0;
}

int Atanh(const double* x, double* out) {
    if (x[0] >= 1)
        return WBVAL_NUM;
    return Checked([v = x[0]] { return 0.5 * std::log((1 + v) / (1 - v)); }, out);
}

int Cos(const double* x, double* out) {
    *out = std::cos(x[0]);
    return 0;
}

int Cosh(const double* x, double* out) {
    return Checked([v = x[0]] { return (std::pow(kE15, v) + std::pow(kE15, -v)) / 2; }, out);
}

int Exp(const double* x, double* out) {
    return Checked([v = x[0]] { return std::exp(v); }, out);
}

int Ln(const double* x, double* out) {
    return Checked([v = x[0]] { return std::log(v); }, out);
}

int Log10(const double* x, double* out) {
    return Checked([v = x[0]] { return std::log10(v); }, out);
}

int Mod(const double* x, double* out) {
    double value = x[0];
    double divisor = x[1];
    if (divisor == 0)
        return WBVAL_DIV0;
    if ((value < 0) == (divisor < 0)) {
        *out = std::fmod(value, divisor);
    } else if (value < 0) {
        double r = std::fmod(-value, divisor);
        *out = r == 0 ? 0 : divisor - r;
    } else {
        double r = std::fmod(value, -divisor);
        *out = r == 0 ? 0 : r + divisor;
    }
    return 0;
}

int Pi(const double*, double* out) {
    *out = kPi14;
    return 0;
}

int Sign(const double* x, double* out) {
    *out = x[0] > 0 ? 1 : (x[0] < 0 ? -1 : 0);
    return 0;
}

int Sin(const double* x, double* out) {
    return Checked([v = x[0]] { return std::sin(v); }, out);
}

int Sinh(const double* x, double* out) {
    return Checked([v = x[0]] { return (std::pow(kE15, v) - std::pow(kE15, -v)) / 2; }, out);
}

int Sqrt(const double* x, double* out) {
    return Checked([v = x[0]] { return std::sqrt(v); }, out);
}

int Tan(const double* x, double* out) {
    return Checked([v = x[0]] { return std::tan(v); }, out);
}

int Tanh(const double* x, double* out) {
    double v = x[0];
    if (v == 0) {
        *out = 0;
        return 0;
    }
    if (v < -100 || v > 100) {
        *out = v < 0 ? -1 : 1;
        return 0;
    }
    return Checked(
        [v] {
            double up = std::pow(kE15, v);
            double down = std::pow(kE15, -v);
            return ((up - down) / 2) / ((up + down) / 2);
        },
        out);
}

} // namespace

// Two arguments become LOG's base; one is base 10.
void LogFn(const CWBArgs& args) {
    if (!CWBValue::ToNumbers(args.first, args.count))
        return void(args.KeepFirstError());
    double x = args[0].GetNumber();
    double result = 0;
    if (args.count == 1) {
        if (Log10(&x, &result) != 0)
            return args.SetError(WBVAL_NUM);
        return args.SetNumber(result);
    }
    double base = args[1].GetNumber();
    // A number with no logarithm is the number error whatever the base
    // (LOG(0, 1) too), as other programs have it.
    if (base <= 0 || x <= 0)
        return args.SetError(WBVAL_NUM);
    double lnBase = std::log(base);
    if (lnBase == 0)
        return args.SetError(WBVAL_DIV0);
    if (!CheckedMath([x, lnBase] { return std::log(x) / lnBase; }, &result))
        return args.SetError(WBVAL_NUM);
    args.SetNumber(result);
}

// n! for a whole n of 0..170, multiplied from n down.
void FactFn(const CWBArgs& args) {
    int n = 0;
    if (!args.NonNegativeShort(0, &n))
        return;
    if (n > 170)
        return args.SetError(WBVAL_NUM);
    double product = 1;
    for (int k = n; k >= 2; --k)
        product *= k;
    args.SetNumber(product);
}

void RandFn(const CWBArgs& args) {
    args.first->SetNumber(NextRand());
}

void AbsFn(const CWBArgs& a) {
    OverNumbers<Abs>(a);
}
void AcosFn(const CWBArgs& a) {
    OverNumbers<Acos>(a);
}
void AcoshFn(const CWBArgs& a) {
    OverNumbers<Acosh>(a);
}
void AsinFn(const CWBArgs& a) {
    OverNumbers<Asin>(a);
}
void AsinhFn(const CWBArgs& a) {
    OverNumbers<Asinh>(a);
}
void AtanFn(const CWBArgs& a) {
    OverNumbers<Atan>(a);
}
void Atan2Fn(const CWBArgs& a) {
    OverNumbers<Atan2>(a);
}
void AtanhFn(const CWBArgs& a) {
    OverNumbers<Atanh>(a);
}
void CosFn(const CWBArgs& a) {
    OverNumbers<Cos>(a);
}
void CoshFn(const CWBArgs& a) {
    OverNumbers<Cosh>(a);
}
void ExpFn(const CWBArgs& a) {
    OverNumbers<Exp>(a);
}
void LnFn(const CWBArgs& a) {
    OverNumbers<Ln>(a);
}
void Log10Fn(const CWBArgs& a) {
    OverNumbers<Log10>(a);
}
void ModFn(const CWBArgs& a) {
    OverNumbers<Mod>(a);
}
void PiFn(const CWBArgs& a) {
    OverNumbers<Pi>(a);
}
void SignFn(const CWBArgs& a) {
    OverNumbers<Sign>(a);
}
void SinFn(const CWBArgs& a) {
    OverNumbers<Sin>(a);
}
void SinhFn(const CWBArgs& a) {
    OverNumbers<Sinh>(a);
}
void SqrtFn(const CWBArgs& a) {
    OverNumbers<Sqrt>(a);
}
void TanFn(const CWBArgs& a) {
    OverNumbers<Tan>(a);
}
void TanhFn(const CWBArgs& a) {
    OverNumbers<Tanh>(a);
}

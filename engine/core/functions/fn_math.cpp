// Elementary mathematics: logarithms and powers, trigonometric and
// hyperbolic functions, FACT, MOD, SIGN, PI and RAND. Errors of the C
// library (invalid, divide-by-zero, overflow) give #NUM!.
#include "engine/core/functions/fn_math.h"

#include "engine/core/functions/engine_context.h"
#include "engine/core/functions/func_args.h"
#include "engine/core/functions/func_registry.h"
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

// Two arguments become LOG's base; one is base 10.
class CWBLogFunc : public CWBVarFunc {
public:
    CWBLogFunc() : CWBVarFunc("LOG", 109, 1, 2) {}
    void EvalVar(CWBValue* first, int count) override {
        CWBArgs args{first, count};
        if (!CWBValue::ToNumbers(first, count))
            return;
        double x = first[0].GetNumber();
        double result = 0;
        if (count == 1) {
            if (Log10(&x, &result) != 0)
                return args.SetError(WBVAL_NUM);
            return args.SetNumber(result);
        }
        double base = first[1].GetNumber();
        if (base <= 0)
            return args.SetError(WBVAL_NUM);
        double lnBase = std::log(base);
        if (lnBase == 0)
            return args.SetError(WBVAL_DIV0);
        if (!CheckedMath([x, lnBase] { return std::log(x) / lnBase; }, &result))
            return args.SetError(WBVAL_NUM);
        args.SetNumber(result);
    }
};

// n! for a whole n of 0..170, multiplied from n down.
class CWBFactFunc : public CWBFixedFunc {
public:
    CWBFactFunc() : CWBFixedFunc("FACT", 184, 1) {}
    void Eval(CWBValue* first) override {
        CWBArgs args{first, 1};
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
};

class CWBRandFunc : public CWBFixedFunc {
public:
    CWBRandFunc() : CWBFixedFunc("RAND", 63, 0) { SetVolatile(); }
    void Eval(CWBValue* first) override { first->SetNumber(NextRand()); }
};
} // namespace

void RegisterMathFunctions(FuncRegistry& registry) {
    static CWBNumberFunc abs("ABS", 24, 1, &Abs);
    static CWBNumberFunc acos("ACOS", 99, 1, &Acos);
    static CWBNumberFunc acosh("ACOSH", 233, 1, &Acosh);
    static CWBNumberFunc asin("ASIN", 98, 1, &Asin);
    static CWBNumberFunc asinh("ASINH", 232, 1, &Asinh);
    static CWBNumberFunc atan("ATAN", 18, 1, &Atan);
    static CWBNumberFunc atan2("ATAN2", 97, 2, &Atan2);
    static CWBNumberFunc atanh("ATANH", 234, 1, &Atanh);
    static CWBNumberFunc cos("COS", 16, 1, &Cos);
    static CWBNumberFunc cosh("COSH", 230, 1, &Cosh);
    static CWBNumberFunc exp("EXP", 21, 1, &Exp);
    static CWBFactFunc fact;
    static CWBNumberFunc ln("LN", 22, 1, &Ln);
    static CWBLogFunc log;
    static CWBNumberFunc log10("LOG10", 23, 1, &Log10);
    static CWBNumberFunc mod("MOD", 39, 2, &Mod);
    static CWBNumberFunc pi("PI", 19, 0, &Pi);
    static CWBRandFunc rand;
    static CWBNumberFunc sign("SIGN", 26, 1, &Sign);
    static CWBNumberFunc sin("SIN", 15, 1, &Sin);
    static CWBNumberFunc sinh("SINH", 229, 1, &Sinh);
    static CWBNumberFunc sqrt("SQRT", 20, 1, &Sqrt);
    static CWBNumberFunc tan("TAN", 17, 1, &Tan);
    static CWBNumberFunc tanh("TANH", 231, 1, &Tanh);
    for (CWBFunc* func : std::initializer_list<CWBFunc*>{
             &abs, &acos, &acosh, &asin, &asinh, &atan, &atan2, &atanh, &cos,  &cosh, &exp, &fact,
             &ln,  &log,  &log10, &mod,  &pi,    &rand, &sign,  &sin,   &sinh, &sqrt, &tan, &tanh})
        registry.Add(*func);
    RegisterMathRounding(registry);
    RegisterMathSums(registry);
}

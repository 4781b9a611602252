#include "engine/core/functions/fn_finance_calc.h"

#include "engine/core/model/error_values.h"

#include <cfenv>
#include <cmath>
#include <functional>

namespace {
// The maths library's error indicator: invalid, divide-by-zero and
// overflow count, and so does a result that is not finite. Underflow does
// not: a power that underflows to 0 is a fine answer.
class MathCheck {
public:
    MathCheck() { std::feclearexcept(FE_ALL_EXCEPT); }
    bool Failed(double result) const {
        return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0 || !std::isfinite(result);
    }
};

FinOutcome Checked(const MathCheck& check, double result) {
    return check.Failed(result) ? FinOutcome::Error(WBVAL_NUM) : FinOutcome::Number(result);
}

double FutureValue(double rate, double periods, double payment, double present, bool atStart) {
    if (rate == 0) return -(periods * payment + present);
    const double q = 1 + rate;
    const double qn = std::pow(q, periods);
    return -(present * qn + payment * (atStart ? q : 1) * (qn - 1) / rate);
}

// The secant search that RATE and IRR share. Stops when the step is tiny
// (or the residual no longer moves) and below 1e-7, or on a zero residual.
FinOutcome Secant(double guess, const std::function<bool(double, double*)>& residual) {
    struct Point {
        double x, f;
    };
    Point a{guess, 0}, b{guess / 2, 0};
    if (!residual(a.x, &a.f) || !residual(b.x, &b.f)) return FinOutcome::Error(WBVAL_NUM);
    Point current = std::fabs(a.f) < std::fabs(b.f) ? a : b;
    Point previous = std::fabs(a.f) < std::fabs(b.f) ? b : a;
    for (int i = 0; i < 100; ++i) {
        const double step = (previous.x - current.x) * current.f / (current.f - previous.f);
        if (!std::isfinite(step)) return FinOutcome::Error(WBVAL_NUM);
        previous = current;
        current.x = previous.x + step;
        if (!residual(current.x, &current.f)) return FinOutcome::Error(WBVAL_NUM);
        const bool still = std::fabs(step) < 1e-16 || current.f == 0 || current.f == previous.f;
        if (still && (std::fabs(step) < 1e-7 || current.f == 0)) return FinOutcome::Number(current.x);
    }
    return FinOutcome::Error(WBVAL_NUM);
}

// Accumulated declining-balance depreciation at time t.
double Accumulated(double cost, double rate, double t) {
    const double whole = std::floor(t);
    const double at = cost * (1 - std::pow(1 - rate, whole));
    if (t == whole) return at;
    const double next = cost * (1 - std::pow(1 - rate, whole + 1));
    return at + (t - whole) * (next - at);
}

// More steps than this toward the switch point mean a life of millions of
// periods; the search then ends without a switch instead of running on.
constexpr long long kMaxSwitchSteps = 10'000'000;
} // namespace

FinOutcome FinFutureValue(double rate, double periods, double payment, double present, bool atStart) {
    MathCheck check;
    return Checked(check, FutureValue(rate, periods, payment, present, atStart));
}

FinOutcome FinPresentValue(double rate, double periods, double payment, double future, bool atStart) {
    MathCheck check;
    if (rate == 0) return Checked(check, -(periods * payment + future));
    const double q = 1 + rate;
    const double qn = std::pow(q, periods);
    if (qn == 0) return FinOutcome::Error(WBVAL_DIV0);
    return Checked(check, -((payment * (atStart ? q : 1) * (qn - 1) / rate + future) / qn));
}

FinOutcome FinPayment(double rate, double periods, double present, double future, bool atStart) {
    if (periods == 0) return FinOutcome::Error(WBVAL_DIV0);
    MathCheck check;
    if (rate == 0) return Checked(check, -(present + future) / periods);
    const double q = 1 + rate;
    double payment = -(rate / (1 - std::pow(q, -periods))) * (present + future / std::pow(q, periods));
    if (atStart) payment /= q;
    return Checked(check, payment);
}

FinOutcome FinPeriods(double rate, double payment, double present, double future, bool atStart) {
    MathCheck check;
    if (rate == 0) {
        if (payment == 0) return FinOutcome::Error(WBVAL_DIV0);
        return Checked(check, -(present + future) / payment);
    }
    const double q = 1 + rate;
    const double a = payment * (atStart ? q : 1) / rate;
    return Checked(check, std::log((a - future) / (present + a)) / std::log(q));
}

FinOutcome FinInterestPayment(double rate, double period, double periods, double present, double future,
                              bool atStart) {
    if (period < 1 || periods <= 0) return FinOutcome::Error(WBVAL_NUM);
    if (atStart && period < 2) return FinOutcome::Number(0);
    const FinOutcome payment = FinPayment(rate, periods, present, future, atStart);
    if (!payment.ok()) return payment;
    MathCheck check;
    double balance = FutureValue(rate, period - 1, payment.value, present, atStart);
    if (atStart) balance /= 1 + rate;
    return Checked(check, balance * rate);
}

FinOutcome FinRate(double periods, double payment, double present, double future, bool atStart, double guess) {
    auto residual = [&](double x, double* out) {
        MathCheck check;
        if (x == 0) {
            *out = payment * periods + present + future;
        } else {
            const double qn = std::pow(1 + x, periods);
            *out = present * qn + payment * (atStart ? 1 + x : 1) * (qn - 1) / x + future;
        }
        return !check.Failed(*out);
    };
    return Secant(guess != 0 ? guess : 0.1, residual);
}

FinOutcome FinInternalRate(const std::vector<double>& values, double guess) {
    if (values.size() < 2) return FinOutcome::Error(WBVAL_NUM);
    auto residual = [&](double x, double* out) {
        MathCheck check;
        double sum = 0;
        for (std::size_t i = 0; i < values.size(); ++i)
            sum += values[i] / std::pow(1 + x, static_cast<double>(i));
        *out = sum;
        return !check.Failed(sum);
    };
    return Secant(guess != 0 ? guess : 0.1, residual);
}

FinOutcome FinNetPresentValue(double rate, const std::vector<double>& values) {
    MathCheck check;
    double sum = 0;
    double divisor = 1 + rate;
    for (double v : values) {
        sum += v / divisor;
        divisor *= 1 + rate;
    }
    return Checked(check, sum);
}

FinOutcome FinModifiedRate(const std::vector<double>& values, double financeRate, double reinvestRate) {
    MathCheck check;
    double negative = 0, positive = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double at = static_cast<double>(i) + 1;
        if (values[i] < 0) negative += -values[i] / std::pow(1 + financeRate, at);
        else positive += values[i] / std::pow(1 + reinvestRate, at);
    }
    if (negative == 0 || positive == 0) return FinOutcome::Error(WBVAL_DIV0);
    // (1 + reinvest)^n by repeated squaring.
    double grown = 1, base = 1 + reinvestRate;
    for (std::size_t n = values.size(); n != 0; n >>= 1) {
        if (n & 1) grown *= base;
        base *= base;
    }
    const double n = static_cast<double>(values.size());
    return Checked(check, std::pow(grown * positive / (negative * (1 + financeRate)), 1 / (n - 1)) - 1);
}

FinOutcome FinFixedDeclining(double cost, double salvage, double life, int period, int month,
                             double (*round3)(double)) {
    if (cost < 0 || salvage < 0 || life <= 0 || period == 0 || month == 0 || month > 12)
        return FinOutcome::Error(WBVAL_NUM);
    if (period > life + 1 || (month == 12 && period > life)) return FinOutcome::Error(WBVAL_NUM);
    if (cost == 0 || cost == salvage) return FinOutcome::Number(0);
    MathCheck check;
    const double rate = round3(1 - std::pow(salvage / cost, 1 / life));
    double depreciation = cost * rate * month / 12;
    double total = depreciation;
    for (int counter = 2; counter <= period; ++counter) {
        depreciation = (cost - total) * rate;
        if (counter > life) depreciation = depreciation * (12 - month) / 12;
        total += depreciation;
    }
    return Checked(check, depreciation);
}

FinOutcome FinDecliningBalance(double cost, double salvage, double life, double start, double end, double factor,
                               bool noSwitch) {
    if (cost < 0 || salvage < 0 || factor <= 0 || life <= 0 || start < 0 || start > end || end > life)
        return FinOutcome::Error(WBVAL_NUM);
    MathCheck check;
    const double rate = factor / life;
    bool switches = false;
    double k = 0;  // the switch point
    if (!noSwitch) {
        k = factor > 1 ? std::floor(life - life / factor) + 1 : 0;
        if (end > k) {
            switches = true;
            if (salvage > 0) {
                const double grow = life / (life - factor);
                double x = std::pow(grow, k);
                for (long long steps = 0; (1 - x * salvage / cost) / (life - k) < rate; ++steps) {
                    x *= grow;
                    k += 1;
                    if (end <= k || steps == kMaxSwitchSteps) {
                        switches = false;
                        break;
                    }
                }
            }
        }
    }
    const double declineEnd = switches ? k : end;
    const double depreciable = cost - salvage;
    double total = 0;
    double reached = Accumulated(cost, rate, declineEnd);
    if (declineEnd > start) {
        reached = std::fmin(reached, depreciable);
        total = reached - std::fmin(Accumulated(cost, rate, start), depreciable);
    }
    if (switches) {
        const double from = std::fmax(k, start);
        const double straight = (end - from) / (life - k) * (depreciable - reached);
        if (straight > 0) total += straight;
    }
    return Checked(check, total);
}

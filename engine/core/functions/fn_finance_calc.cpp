#include "engine/core/functions/fn_finance_calc.h"

#include "engine/core/functions/fn_math.h"
#include "engine/core/functions/func_args.h"
#include "engine/core/model/error_values.h"

#include <cmath>
#include <functional>

namespace {
// The maths library's error indicator: invalid, divide-by-zero and overflow
// count, and so does a result that is not finite; underflow does not.
template <class Compute> FinOutcome Calc(Compute&& compute) {
    double result;
    return CheckedMath(compute, &result) ? FinOutcome::Number(result)
                                         : FinOutcome::Error(WBVAL_NUM);
}

double FutureValue(double rate, double periods, double payment, double present, bool atStart) {
    if (rate == 0)
        return -(periods * payment + present);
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
    if (!residual(a.x, &a.f) || !residual(b.x, &b.f))
        return FinOutcome::Error(WBVAL_NUM);
    Point current = std::fabs(a.f) < std::fabs(b.f) ? a : b;
    Point previous = std::fabs(a.f) < std::fabs(b.f) ? b : a;
    for (int i = 0; i < 100; ++i) {
        const double step = (previous.x - current.x) * current.f / (current.f - previous.f);
        if (!std::isfinite(step))
            return FinOutcome::Error(WBVAL_NUM);
        previous = current;
        current.x = previous.x + step;
        if (!residual(current.x, &current.f))
            return FinOutcome::Error(WBVAL_NUM);
        const bool still = std::fabs(step) < 1e-16 || current.f == 0 || current.f == previous.f;
        if (still && (std::fabs(step) < 1e-7 || current.f == 0))
            return FinOutcome::Number(current.x);
    }
    return FinOutcome::Error(WBVAL_NUM);
}

// Accumulated declining-balance depreciation at time t.
double Accumulated(double cost, double rate, double t) {
    const double whole = std::floor(t);
    const double at = cost * (1 - std::pow(1 - rate, whole));
    if (t == whole)
        return at;
    const double next = cost * (1 - std::pow(1 - rate, whole + 1));
    return at + (t - whole) * (next - at);
}

// More steps than this toward the switch point mean a life of millions of
// periods; the search then ends without a switch instead of running on.
constexpr long long kMaxSwitchSteps = 10'000'000;
} // namespace

FinOutcome FinFutureValue(double rate, double periods, double payment, double present,
                          bool atStart) {
    return Calc([&] { return FutureValue(rate, periods, payment, present, atStart); });
}

FinOutcome FinPresentValue(double rate, double periods, double payment, double future,
                           bool atStart) {
    if (rate == 0)
        return Calc([&] { return -(periods * payment + future); });
    const double q = 1 + rate;
    bool zeroPower = false;
    const FinOutcome value = Calc([&] {
        const double qn = std::pow(q, periods);
        zeroPower = qn == 0;
        return -((payment * (atStart ? q : 1) * (qn - 1) / rate + future) / qn);
    });
    return zeroPower ? FinOutcome::Error(WBVAL_DIV0) : value;
}

FinOutcome FinPayment(double rate, double periods, double present, double future, bool atStart) {
    if (periods == 0)
        return FinOutcome::Error(WBVAL_DIV0);
    if (rate == 0)
        return Calc([&] { return -(present + future) / periods; });
    const double q = 1 + rate;
    return Calc([&] {
        const double payment =
            -(rate / (1 - std::pow(q, -periods))) * (present + future / std::pow(q, periods));
        return atStart ? payment / q : payment;
    });
}

FinOutcome FinPeriods(double rate, double payment, double present, double future, bool atStart) {
    if (rate == 0) {
        if (payment == 0)
            return FinOutcome::Error(WBVAL_DIV0);
        return Calc([&] { return -(present + future) / payment; });
    }
    const double q = 1 + rate;
    return Calc([&] {
        const double a = payment * (atStart ? q : 1) / rate;
        return std::log((a - future) / (present + a)) / std::log(q);
    });
}

FinOutcome FinInterestPayment(double rate, double period, double periods, double present,
                              double future, bool atStart) {
    if (period < 1 || periods <= 0)
        return FinOutcome::Error(WBVAL_NUM);
    if (atStart && period < 2)
        return FinOutcome::Number(0);
    const FinOutcome payment = FinPayment(rate, periods, present, future, atStart);
    if (!payment.ok())
        return payment;
    return Calc([&] {
        double balance = FutureValue(rate, period - 1, payment.value, present, atStart);
        if (atStart)
            balance /= 1 + rate;
        return balance * rate;
    });
}

FinOutcome FinRate(double periods, double payment, double present, double future, bool atStart,
                   double guess) {
    auto residual = [&](double x, double* out) {
        return CheckedMath(
            [&] {
                if (x == 0)
                    return payment * periods + present + future;
                const double qn = std::pow(1 + x, periods);
                return present * qn + payment * (atStart ? 1 + x : 1) * (qn - 1) / x + future;
            },
            out);
    };
    return Secant(guess != 0 ? guess : 0.1, residual);
}

FinOutcome FinInternalRate(const std::vector<double>& values, double guess) {
    if (values.size() < 2)
        return FinOutcome::Error(WBVAL_NUM);
    auto residual = [&](double x, double* out) {
        return CheckedMath(
            [&] {
                double sum = 0;
                for (std::size_t i = 0; i < values.size(); ++i)
                    sum += values[i] / std::pow(1 + x, static_cast<double>(i));
                return sum;
            },
            out);
    };
    return Secant(guess != 0 ? guess : 0.1, residual);
}

FinOutcome FinNetPresentValue(double rate, const std::vector<double>& values) {
    return Calc([&] {
        double sum = 0;
        double divisor = 1 + rate;
        for (double v : values) {
            sum += v / divisor;
            divisor *= 1 + rate;
        }
        return sum;
    });
}

FinOutcome FinModifiedRate(const std::vector<double>& values, double financeRate,
                           double reinvestRate) {
    double negative = 0, positive = 0;
    const FinOutcome sums = Calc([&] {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double at = static_cast<double>(i) + 1;
            if (values[i] < 0)
                negative += -values[i] / std::pow(1 + financeRate, at);
            else
                positive += values[i] / std::pow(1 + reinvestRate, at);
        }
        return negative + positive;
    });
    if (!sums.ok())
        return sums;
    if (negative == 0 || positive == 0)
        return FinOutcome::Error(WBVAL_DIV0);
    return Calc([&] {
        // (1 + reinvest)^n by repeated squaring.
        double grown = 1, base = 1 + reinvestRate;
        for (std::size_t n = values.size(); n != 0; n >>= 1) {
            if (n & 1)
                grown *= base;
            base *= base;
        }
        const double n = static_cast<double>(values.size());
        return std::pow(grown * positive / (negative * (1 + financeRate)), 1 / (n - 1)) - 1;
    });
}

FinOutcome FinFixedDeclining(double cost, double salvage, double life, int period, int month) {
    if (cost < 0 || salvage < 0 || life <= 0 || period == 0 || month == 0 || month > 12)
        return FinOutcome::Error(WBVAL_NUM);
    if (period > life + 1 || (month == 12 && period > life))
        return FinOutcome::Error(WBVAL_NUM);
    if (cost == 0 || cost == salvage)
        return FinOutcome::Number(0);
    const FinOutcome unrounded = Calc([&] { return 1 - std::pow(salvage / cost, 1 / life); });
    if (!unrounded.ok())
        return unrounded;
    const double rate = RoundToDigits(unrounded.value, 3);
    return Calc([&] {
        double depreciation = cost * rate * month / 12;
        double total = depreciation;
        for (int counter = 2; counter <= period; ++counter) {
            depreciation = (cost - total) * rate;
            if (counter > life)
                depreciation = depreciation * (12 - month) / 12;
            total += depreciation;
        }
        return depreciation;
    });
}

FinOutcome FinDecliningBalance(double cost, double salvage, double life, double start, double end,
                               double factor, bool noSwitch) {
    if (cost < 0 || salvage < 0 || factor <= 0 || life <= 0 || start < 0 || start > end ||
        end > life)
        return FinOutcome::Error(WBVAL_NUM);
    return Calc([&] {
        const double rate = factor / life;
        bool switches = false;
        double k = 0; // the switch point
        if (!noSwitch) {
            k = factor > 1 ? std::floor(life - life / factor) + 1 : 0;
            if (end > k) {
                switches = true;
                if (salvage > 0) {
                    const double grow = life / (life - factor);
                    double x = std::pow(grow, k);
                    for (long long steps = 0; (1 - x * salvage / cost) / (life - k) < rate;
                         ++steps) {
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
            if (straight > 0)
                total += straight;
        }
        return total;
    });
}

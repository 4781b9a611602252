#include "engine/core/numfmt/fraction.h"

#include <cmath>
#include <vector>

namespace {
constexpr double kCloseEnough = 1e-14;

struct Candidate {
    long long q;
    long long p;
    double error;
};

Candidate Try(double f, long long q) {
    const double rounded = std::floor(static_cast<double>(q) * f + 0.5);
    const long long p =
        rounded < 9e18 ? static_cast<long long>(rounded) : static_cast<long long>(9e18);
    return {q, p, std::fabs(static_cast<double>(p) / static_cast<double>(q) - f)};
}

long long FirstDenominator(double f) {
    const double start = std::floor(1.0 / f) - 1.0;
    if (start < 1.0)
        return 1;
    if (start > 9e18)
        return static_cast<long long>(9e18);
    return static_cast<long long>(start);
}

Fraction Finish(const Candidate& best) {
    if (best.p == 0)
        return {0, 1};
    return {best.p, best.q};
}
} // namespace

Fraction BestFractionBySearch(double f, long long maxDenominator) {
    if (f == 0)
        return {0, 1};
    Candidate best{1, 0, INFINITY};
    bool any = false;
    for (long long d = FirstDenominator(f); d < maxDenominator; ++d) {
        Candidate c = Try(f, d);
        if (!any || c.error < best.error) {
            best = c;
            any = true;
        }
        if (c.error < kCloseEnough)
            break;
    }
    if (!any)
        return {0, 1};
    return Finish(best);
}

Fraction BestFraction(double f, long long maxDenominator) {
    if (f == 0)
        return {0, 1};
    const long long start = FirstDenominator(f);
    const long long last = maxDenominator - 1;
    if (start > last)
        return {0, 1};

    // Every best approximation is a convergent or an intermediate fraction
    // of the continued fraction of f: denominators k(n-2) + j * k(n-1) for
    // j = 1 .. a(n). Within one run the error falls as j grows, so the run
    // offers its largest j under the bound and its first j close enough.
    std::vector<long long> denominators{1};
    long long before = 1, previous = 0; // k(n-2), k(n-1)
    double x = f;
    for (int n = 0; n < 64; ++n) {
        const double whole = std::floor(x);
        const double rest = x - whole;
        const long long a = static_cast<long long>(std::fmin(whole, 9e18));
        long long next = 1;
        if (previous > 0) {
            long long high = a;
            if (high > (last - before) / previous)
                high = (last - before) / previous;
            if (high >= 1) {
                long long lo = 1, hi = high;
                while (lo < hi) {
                    const long long mid = lo + (hi - lo) / 2;
                    if (Try(f, before + mid * previous).error < kCloseEnough)
                        hi = mid;
                    else
                        lo = mid + 1;
                }
                denominators.push_back(before + lo * previous);
                denominators.push_back(before + high * previous);
            }
            if (a > high)
                break; // the next convergent passes the bound
            next = before + a * previous;
        }
        before = previous;
        previous = next;
        if (rest <= 0)
            break;
        x = 1.0 / rest;
    }

    Candidate best{1, 0, INFINITY};
    bool any = false;
    Candidate first{0, 0, INFINITY};
    for (long long q : denominators) {
        if (q < start || q > last)
            continue;
        Candidate c = Try(f, q);
        if (c.error < kCloseEnough && (first.q == 0 || q < first.q))
            first = c;
        if (!any || c.error < best.error || (c.error == best.error && q < best.q)) {
            best = c;
            any = true;
        }
    }
    if (first.q != 0)
        return Finish(first);
    if (!any) {
        // Only denominators below the search's start approach f: the
        // smallest allowed one is as close as any.
        return Finish(Try(f, start));
    }
    return Finish(best);
}

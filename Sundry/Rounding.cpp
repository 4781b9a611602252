// Rounding half away from zero.
#include "Sundry/NumberHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace sundry {
namespace {

// Drops the fraction; a value outside the 64-bit range would be undefined
// behaviour, so it gives the nearest 64-bit value instead (NaN gives 0).
std::int64_t TruncateToInt64(long double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 0x1p63L)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -0x1p63L)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace

std::int64_t round(double value) {
    return TruncateToInt64(value > 0 ? value + 0.5 : value - 0.5);
}

double roundToNDP(double value, int places) {
    // Past 400 places every double rounds to itself (or to 0 for negative
    // places), so the loop below stays short.
    places = std::clamp(places, -400, 400);
    long double scale = 1;
    for (int i = 0; i < std::abs(places); ++i)
        scale *= 10;
    long double scaled = places >= 0 ? value * scale : value / scale;
    scaled = scaled > 0 ? scaled + 0.5L : scaled - 0.5L;
    // Beyond 64 bits a double has no fraction left at that place.
    if (!(std::fabs(scaled) < 0x1p63L))
        return value;
    const std::int64_t units = static_cast<std::int64_t>(scaled);
    // Up to 10^22 the scale is exact as a double: one correctly rounded
    // double operation gives the nearest double to the decimal result.
    if (std::abs(places) <= 22) {
        const double exactScale = static_cast<double>(scale);
        return places >= 0 ? static_cast<double>(units) / exactScale
                           : static_cast<double>(units) * exactScale;
    }
    return static_cast<double>(places >= 0 ? units / scale : units * scale);
}

} // namespace sundry

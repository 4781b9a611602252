// Number conversions that behave as the C library's do in the C locale,
// whatever locale the user runs: a decimal comma never changes a result.
#pragma once

#include <cstdint>
#include <string>

namespace sundry::internal {

// atof: leading blanks skipped, stops at the first character that cannot
// continue a number, 0 when there is none.
double ParseDouble(const char* text);

// _atoi64: as ParseDouble, for a decimal integer; beyond the 64-bit range
// the nearest 64-bit value.
std::int64_t ParseInt64(const char* text);

// printf("%.*f", decimals, value) in the C locale.
std::string FormatFixed(double value, int decimals);

// Puts "," between every group of three characters counted from the right.
std::string GroupThousands(const std::string& digits);

} // namespace sundry::internal

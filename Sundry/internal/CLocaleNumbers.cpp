#include "Sundry/internal/CLocaleNumbers.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace sundry::internal {
namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

double ParseDouble(const char* text) {
    return text ? strtod_l(text, nullptr, CLocale()) : 0.0;
}

std::int64_t ParseInt64(const char* text) {
    static_assert(sizeof(long long) == sizeof(std::int64_t));
    return text ? strtoll_l(text, nullptr, 10, CLocale()) : 0;
}

std::string FormatFixed(double value, int decimals) {
    // The largest double has 309 digits before the point.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string GroupThousands(const std::string& digits) {
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace sundry::internal

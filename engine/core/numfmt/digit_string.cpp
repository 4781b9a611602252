/*
 * Turns a positive number into display digits by printing it with 15 significant digits, then
 * cutting and rounding that text. This makes 1.005 at two decimals 1.01, though the stored binary
 * value lies just below it.
 */
#include "engine/core/numfmt/digit_string.h"

#include <charconv>
#include <cmath>

DigitText DigitString(double magnitude, bool scientific, int count) {
    DigitText result;
    if (!(magnitude > 0) || !std::isfinite(magnitude))
        return result;
    char buffer[40];
    auto end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14)
            .ptr;
    std::string digits;
    const char* p = buffer;
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    int exponent = 0;
    // from_chars rejects a leading plus, so it is skipped; a minus is kept.
    if (p < end)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    result.intDigits = exponent + 1;

    // 0.05 at one decimal has intDigits -1, keeps 0 digits and rounds up to a single 1, read as
    // 0.1.
    const int keep = scientific ? count : result.intDigits + count;
    if (keep < 0)
        return DigitText{};
    if (keep >= static_cast<int>(digits.size())) {
        digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
        result.digits = digits;
        return result;
    }
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // All nines: 9.96 at one decimal becomes 100 with two integer digits. Scientific drops
            // the extra digit to hold the count.
            digits.insert(digits.begin(), '1');
            ++result.intDigits;
            if (scientific)
                digits.pop_back();
        }
    }
    if (digits.find_first_not_of('0') == std::string::npos)
        return DigitText{};
    result.digits = digits;
    return result;
}

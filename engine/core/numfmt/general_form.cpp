/*
 * Prints a double through std::to_chars, which ignores the C locale, and then replaces sign, point
 * and exponent characters in place from the mode's table. A precision below 1 counts as 1.
 */
#include "engine/core/numfmt/general_form.h"

#include "engine/core/numfmt/format_chars.h"

#include <charconv>

std::string GeneralForm(double value, int digits, int mode) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                digits < 1 ? 1 : digits);
    std::string text(buffer, result.ptr);
    const FormatCharTable& t = FormatChars(mode);
    for (char& c : text) {
        switch (c) {
        case '+': c = t[kFcPlus]; break;
        case '-': c = t[kFcMinus]; break;
        case '.': c = t[kFcDecimal]; break;
        case 'e': c = t[kFcExponent]; break;
        default: break;
        }
    }
    return text;
}

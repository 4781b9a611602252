/*
 * Writes a double into the caller's buffer in two passes: std::to_chars produces the plain text,
 * then each sign, point and exponent mark is swapped one for one, so the length stays the same.
 * Infinities and NaN leave before the swap with fixed words.
 */
#include "engine/core/numfmt/general_number.h"

#include "engine/core/numfmt/format_chars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

int FormatGeneralNumber(char* buffer, double value, int digits, int mode) {
    digits = std::clamp(digits, 1, 17);
    if (!std::isfinite(value)) {
        const char* text = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
        std::strcpy(buffer, text);
        return static_cast<int>(std::strlen(text));
    }
    // One byte stays reserved, because to_chars writes no terminator.
    auto result = std::to_chars(buffer, buffer + kGeneralNumberBufferSize - 1, value,
                                std::chars_format::general, digits);
    *result.ptr = '\0';
    const FormatCharTable& chars = FormatChars(mode);
    for (char* p = buffer; p != result.ptr; ++p) {
        switch (*p) {
        case '+':
            *p = chars[kFcPlus];
            break;
        case '-':
            *p = chars[kFcMinus];
            break;
        case '.':
            *p = chars[kFcDecimal];
            break;
        case 'e':
            *p = chars[kFcExponent];
            break;
        default:
            break;
        }
    }
    return static_cast<int>(result.ptr - buffer);
}

/*
 * Turns typed text into doubles. The readers take the characters of a mode from NumberChars, and
 * all but the fraction reader rewrite the input into a neutral string of digits, ".", "E" and
 * signs; the fraction reader collects plain digit runs. Convert then does the arithmetic for all
 * of them and refuses what it cannot use in full. ScanNumber reads a number inside a longer text
 * and moves a cursor, while the other readers must use up the whole text. On failure the caller's
 * outputs stay as they were.
 */
#include "engine/core/numfmt/number_scan.h"

#include "engine/core/framework/locale.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/numfmt/format_chars.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {
bool IsScanDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(unsigned char c) {
    // Zero is excluded so that SkipBlanks stops at the terminator whatever the type table says of
    // it.
    return c != 0 && StrOps().IsType(c, kCharSpace);
}
// C1_ALPHA of the character-type table.
constexpr WORD kScanCharAlpha = 0x0100;
bool IsScanLetter(unsigned char c) {
    return c != 0 && StrOps().IsType(c, kScanCharAlpha);
}

const char* SkipBlanks(const char* p) {
    while (IsBlank(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

const char* CopyDigits(const char* p, std::string& out) {
    while (IsScanDigit(static_cast<unsigned char>(*p)))
        out.push_back(*p++);
    return p;
}

// The characters a number is written with in one mode.
struct NumberChars {
    char plus, minus, point, thousands, exponent, percent, bar;
    explicit NumberChars(int mode) {
        const FormatCharTable& t = FormatChars(mode);
        plus = t[kFcPlus];
        minus = t[kFcMinus];
        point = t[kFcDecimal];
        thousands = t[kFcThousands];
        exponent = t[kFcExponent];
        percent = t[kFcPercent];
        bar = t[kFcFraction];
    }
    bool IsExponent(char c) const {
        // Either case of the exponent letter counts. The zero test keeps the end of the text from
        // matching.
        return c != 0 && StrOps().ToUpper(static_cast<unsigned char>(c)) ==
                             StrOps().ToUpper(static_cast<unsigned char>(exponent));
    }
};

// Collects sign, digits, point and exponent at p into `collected` ("+",
// "-", digits, ".", "E"); answers the position behind them, or null when
// there is no number.
const char* CollectNumber(const char* p, const NumberChars& chars, std::string& collected,
                          bool stopAtPoint, CWBPlainNumber* shape) {
    // The sign is stored as plain "+" or "-" whatever character the mode uses, because Convert
    // reads only the neutral form.
    if (*p == chars.plus)
        collected.push_back('+'), ++p;
    else if (*p == chars.minus)
        collected.push_back('-'), ++p;
    std::size_t before = collected.size();
    p = CopyDigits(p, collected);
    std::size_t digits = collected.size() - before;
    if (*p == chars.point) {
        if (stopAtPoint)
            return nullptr;
        collected.push_back('.');
        ++p;
        std::size_t mark = collected.size();
        p = CopyDigits(p, collected);
        digits += collected.size() - mark;
        shape->hadPoint = true;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." or a
    // lone sign does not.
    if (digits == 0)
        return nullptr;
    if (chars.IsExponent(*p)) {
        if (stopAtPoint)
            return nullptr;
        collected.push_back('E');
        ++p;
        if (*p == chars.minus)
            collected.push_back('-'), ++p;
        else if (*p == chars.plus || *p == '+')
            ++p;
        // An exponent mark must have a digit behind it, so "12E" is refused as a whole and not
        // read as 12.
        if (!IsScanDigit(static_cast<unsigned char>(*p)))
            return nullptr;
        p = CopyDigits(p, collected);
        shape->hadExponent = true;
    }
    return p;
}

// The collected characters as a double; false when they are not all used
// or the number is out of range.
bool Convert(const std::string& collected, double* number) {
    const char* first = collected.data();
    const char* last = first + collected.size();
    // from_chars takes a leading minus but not a plus, so the plus is stepped over.
    if (first != last && *first == '+')
        ++first;
    double value = 0;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    // The end test catches leftovers: "1E" converts as 1 with the "E" unused and is refused.
    // "1E999" fails with a range error.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return false;
    *number = value;
    return true;
}

// The regional currency symbol at p: the position behind it, or null.
const char* SkipCurrency(const char* p) {
    const Locale& locale = TheLocale();
    const size_t length = std::strlen(locale.m_currency);
    // An empty symbol would match at every position, so it counts as not found.
    if (length == 0 || std::strncmp(p, locale.m_currency, length) != 0)
        return nullptr;
    return p + length;
}

bool HasDigits(const char* p, int count) {
    // The check stops at the first byte that is no digit, so it does not read past the terminator.
    for (int i = 0; i < count; ++i)
        if (!IsScanDigit(static_cast<unsigned char>(p[i])))
            return false;
    return true;
}
} // namespace

bool ScanNumber(const char** cursor, double* number, int mode, bool stopAtPoint) {
    const NumberChars chars(mode);
    const char* p = SkipBlanks(*cursor);
    std::string collected;
    CWBPlainNumber shape;
    p = CollectNumber(p, chars, collected, stopAtPoint, &shape);
    if (p == nullptr)
        return false;
    const char next = *p;
    // The number must end cleanly: "1.2.3" stops at the second point and is refused, while "12,5"
    // with a thousands comma gives 12 and leaves the cursor on the comma.
    if (IsScanLetter(static_cast<unsigned char>(next)) || next == chars.point || next == '!' ||
        next == '\\' || next == ':')
        return false;
    if (!Convert(collected, number))
        return false;
    *cursor = p;
    return true;
}

bool ParsePlainNumber(const char* text, CWBPlainNumber* number) {
    if (text == nullptr)
        return false;
    // The fixed characters are used here, so the result does not depend on the regional settings.
    const NumberChars chars(1);
    std::string collected;
    CWBPlainNumber shape;
    const char* p = CollectNumber(SkipBlanks(text), chars, collected, false, &shape);
    if (p == nullptr || *SkipBlanks(p) != '\0')
        return false;
    if (!Convert(collected, &shape.value))
        return false;
    *number = shape;
    return true;
}

bool ParseTypedNumber(const char* text, int mode, double* value, int* impliedFormat) {
    const NumberChars chars(mode);
    const char* p = SkipBlanks(text);
    char sign = 0; // '+', '-' or '('
    auto takeSign = [&] {
        // One sign is allowed in all, before or behind the leading currency symbol: "-$5" and
        // "$-5" pass, but in "-$-5" the second minus is left standing and fails the digit test
        // below.
        if (sign != 0)
            return;
        if (*p == chars.plus)
            sign = '+';
        else if (*p == chars.minus)
            sign = '-';
        else if (*p == '(')
            sign = '(';
        if (sign != 0)
            ++p;
    };
    takeSign();
    int implied = 0;
    bool leadingCurrency = false;
    if (const char* behind = SkipCurrency(p)) {
        p = behind;
        implied = kImpliedCurrency;
        leadingCurrency = true;
        takeSign();
    }
    if (!IsScanDigit(static_cast<unsigned char>(*p)) && *p != chars.point)
        return false;

    std::string collected;
    bool point = false;
    bool exponent = false;
    bool afterDigit = false;
    for (;;) {
        const char c = *p;
        if (IsScanDigit(static_cast<unsigned char>(c))) {
            collected.push_back(*p++);
            afterDigit = true;
        } else if (c == chars.thousands && !exponent) {
            // A group separator stands only between a digit and three more.
            if (!afterDigit || !HasDigits(p + 1, 3))
                return false;
            collected.append(p + 1, 3);
            p += 4;
        } else if (c == chars.point && !point && !exponent) {
            collected.push_back('.');
            ++p;
            point = true;
            afterDigit = false;
        } else if (chars.IsExponent(c) && !exponent) {
            // Currency and exponent exclude each other: "$1E5" is refused, and the scientific
            // format set below makes a later percent sign or currency symbol fail.
            if (implied != 0)
                return false;
            collected.push_back('E');
            ++p;
            if (*p == chars.minus)
                collected.push_back('-'), ++p;
            else if (*p == chars.plus)
                ++p;
            exponent = true;
            afterDigit = false;
            implied = kImpliedScientific;
        } else {
            break;
        }
    }
    double number = 0;
    // Also refuses a lone point and an exponent without digits, which the loop above lets through.
    if (!Convert(collected, &number))
        return false;

    bool closed = false;
    bool percent = false;
    bool trailingCurrency = false;
    // The closing bracket, the percent sign and a trailing currency symbol may come in any order,
    // each at most once, so both "(5%)" and "(5)%" are read. Blanks may follow them but not stand
    // between them.
    for (;;) {
        if (sign == '(' && !closed && *p == ')') {
            closed = true;
            ++p;
        } else if (*p == chars.percent && !percent) {
            if (implied != 0)
                return false;
            number /= 100;
            // "5%" gives 0.05 with format 9, and "5.0%" gives the same value with format 10.
            implied = point ? kImpliedPercentDecimals : kImpliedPercent;
            percent = true;
            ++p;
        } else if (const char* behind =
                       !leadingCurrency && !trailingCurrency ? SkipCurrency(p) : nullptr) {
            if (implied != 0)
                return false;
            implied = kImpliedCurrency;
            trailingCurrency = true;
            p = behind;
        } else {
            break;
        }
    }
    if (sign == '(' && !closed)
        return false;
    if (*SkipBlanks(p) != '\0')
        return false;
    // A bracket means a negative number: "(5)" gives -5.
    if (sign == '(' || sign == '-')
        number = -number;
    // Decided last because the point may come after the symbol: "$1" implies format 5 and "$1.50"
    // format 7.
    if (implied == kImpliedCurrency && point)
        implied = kImpliedCurrencyDecimals;
    *value = number;
    if (impliedFormat != nullptr && implied != 0)
        *impliedFormat = implied;
    return true;
}

bool ParseTypedFraction(const char* text, int mode, bool barAlone, double* value) {
    const NumberChars chars(mode);
    const char* p = SkipBlanks(text);
    bool negative = false;
    if (*p == chars.minus)
        negative = true, ++p;
    else if (*p == chars.plus)
        ++p;
    auto digits = [&](double* out) {
        if (!IsScanDigit(static_cast<unsigned char>(*p)))
            return false;
        std::string run;
        p = CopyDigits(p, run);
        return Convert(run, out);
    };
    double whole = 0;
    double numerator = 0;
    double denominator = 0;
    if (!digits(&whole))
        return false;
    // Behind a blank the first run was the whole part: "1 3/4" gives 1 + 3 / 4 = 1.75. Without
    // one, the run already read becomes the numerator.
    if (IsBlank(static_cast<unsigned char>(*p))) {
        p = SkipBlanks(p);
        if (!digits(&numerator))
            return false;
    } else if (*p == chars.bar && (barAlone || chars.bar != '/')) {
        numerator = whole;
        whole = 0;
    } else {
        return false;
    }
    if (*p++ != chars.bar)
        return false;
    // Refusing a zero denominator here keeps the division below defined.
    if (!digits(&denominator) || denominator == 0)
        return false;
    if (*SkipBlanks(p) != '\0')
        return false;
    // The sign applies to the whole sum, so "-1 3/4" is -1.75 and not -0.25.
    const double magnitude = whole + numerator / denominator;
    *value = negative ? -magnitude : magnitude;
    return true;
}

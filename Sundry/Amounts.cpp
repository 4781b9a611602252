// Integers and amounts as text, and amount texts typed by the user.
#include "Sundry/NumberHelpers.h"
#include "Sundry/internal/CLocaleNumbers.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <string>

namespace sundry {

using internal::FormatFixed;
using internal::GroupThousands;
using internal::ParseDouble;
using internal::ParseInt64;

CString GetStringFromNumber(int number) {
    CString text;
    text.Format("%d", number);
    return text;
}

CString ConvertInt64ToString(std::int64_t number) {
    CString text;
    text.Format("%" PRId64, number);
    return text;
}

CString FormatCurrency(double value, bool noCents) {
    const int decimals = noCents ? 0 : 2;
    std::string rounded = FormatFixed(value, decimals);
    if (!rounded.empty() && rounded[0] == '-' && ParseDouble(rounded.c_str()) == 0.0) {
        std::erase(rounded, '-');
        return CString(rounded);
    }
    const std::string digits = FormatFixed(std::fabs(value), decimals);
    const auto point = digits.find('.');
    std::string whole = digits.substr(0, point);
    if (std::fabs(value) >= 1000)
        whole = GroupThousands(whole);
    std::string text = value < 0 ? "-" + whole : whole;
    if (point != std::string::npos)
        text += digits.substr(point);
    return CString(text);
}

CString FormatCurrency(CString text, bool noCents) {
    text.Remove(',');
    return FormatCurrency(ParseDouble(text), noCents);
}

CString FormatCurrency64(std::int64_t value) {
    // The magnitude as unsigned: the smallest value has no positive partner.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    const std::string grouped = GroupThousands(std::string(buffer, result.ptr));
    return CString(value < 0 ? "-" + grouped : grouped);
}

CString FormatCurrency64(CString text) {
    text.Remove(',');
    return FormatCurrency64(ParseInt64(text));
}

void AmountField(CString& text) {
    text.Trim(" \t\r\n");
    text.Remove(',');
    text.Remove('$');
    text.Remove(' ');
}

double GetDouble(CString text) {
    text.Remove(',');
    return ParseDouble(text);
}

CString GetNumberFromString(CString text) {
    std::string digits;
    for (const char ch : text.str())
        if (ch >= '0' && ch <= '9')
            digits += ch;
    return CString(digits);
}

} // namespace sundry

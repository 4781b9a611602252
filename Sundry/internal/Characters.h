// Character classes of the field rules: plain ASCII letters and digits only,
// whatever the locale, so accented letters are never "A-Z".
#pragma once

#include <string>
#include <string_view>

namespace sundry::internal {

// What "trimmed" removes at the ends of a text.
inline constexpr const char* kWhiteSpace = " \t\n\v\f\r";

inline bool IsAsciiDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
inline bool IsAsciiUpper(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}
inline bool IsAsciiLetter(unsigned char c) {
    return IsAsciiUpper(c) || (c >= 'a' && c <= 'z');
}
inline bool IsOneOf(unsigned char c, std::string_view set) {
    return set.find(static_cast<char>(c)) != std::string_view::npos;
}
inline bool AllDigits(std::string_view text) {
    for (const char c : text)
        if (!IsAsciiDigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The text with every one of the characters removed.
inline std::string Without(std::string text, std::string_view characters) {
    std::erase_if(text, [&](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

} // namespace sundry::internal

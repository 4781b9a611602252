// Windows-1252: the one code page all text inside the program uses. Our own
// tables for all 256 bytes: the UTF-16 value of each byte, the way back, case
// and character classes, and conversions at the edges (UTF-8, UTF-16).
//
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 controls U+0081 ... and back, as Windows maps them.
// A character outside the code page becomes '?' and the caller may learn
// that the default character was used.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

#include <string>
#include <string_view>

namespace cp1252 {

// Character class bits. Their values are the CT_CTYPE1 bits, so a
// character-type query can hand them out unchanged.
enum CharClass : WORD {
    Upper = 0x0001,
    Lower = 0x0002,
    Digit = 0x0004, // 0-9 and the superscripts 1, 2, 3
    Space = 0x0008,
    Punct = 0x0010, // every visible character that is no letter or digit
    Control = 0x0020,
    Blank = 0x0040, // tab, space, no-break space
    HexDigit = 0x0080,
    Alpha = 0x0100,
    Defined = 0x0200,
};

PLATFORM_API char16_t CharToUtf16(unsigned char byte);

// The byte for a code point; '?' when the code page lacks it, and then
// *usedDefault becomes true (it is never reset to false).
PLATFORM_API unsigned char CharFromCodePoint(char32_t codePoint, bool* usedDefault = nullptr);

// Case of a single byte; letters without a single-byte partner (the sharp s,
// the micro sign, the f with hook, the ordinal indicators) stay as they are.
PLATFORM_API unsigned char ToUpper(unsigned char byte);
PLATFORM_API unsigned char ToLower(unsigned char byte);

// The CharClass bits of a byte.
PLATFORM_API WORD CharType(unsigned char byte);

inline bool IsUpper(unsigned char b) {
    return (CharType(b) & Upper) != 0;
}
inline bool IsLower(unsigned char b) {
    return (CharType(b) & Lower) != 0;
}
inline bool IsAlpha(unsigned char b) {
    return (CharType(b) & Alpha) != 0;
}
inline bool IsDigit(unsigned char b) {
    return (CharType(b) & Digit) != 0;
}
inline bool IsAlnum(unsigned char b) {
    return (CharType(b) & (Alpha | Digit)) != 0;
}
inline bool IsSpace(unsigned char b) {
    return (CharType(b) & Space) != 0;
}
inline bool IsPunct(unsigned char b) {
    return (CharType(b) & Punct) != 0;
}
inline bool IsControl(unsigned char b) {
    return (CharType(b) & Control) != 0;
}

// Whole texts. Malformed UTF-8 and unpaired surrogates give one '?' each and
// count as the default character used.
PLATFORM_API std::string FromUtf8(std::string_view utf8, bool* usedDefault = nullptr);
PLATFORM_API std::string ToUtf8(std::string_view bytes);
PLATFORM_API std::string FromUtf16(std::u16string_view utf16, bool* usedDefault = nullptr);
PLATFORM_API std::u16string ToUtf16(std::string_view bytes);

} // namespace cp1252

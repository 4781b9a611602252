#include "platform/cp1252.h"
#include "platform/unicode.h"

#include <array>

namespace cp1252 {
namespace {

// Bytes 0x80-0x9F are where the code page departs from Latin-1; every other
// byte is its own code point. The undefined bytes keep their C1 control.
constexpr char16_t kHighBlock[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr char16_t DecodeByte(unsigned b) {
    return (b >= 0x80 && b < 0xA0) ? kHighBlock[b - 0x80] : static_cast<char16_t>(b);
}

// Upper and lower case pairs among the bytes: ASCII, the Latin-1 block
// (0xC0-0xDE but the multiplication sign) and the four in the high block.
constexpr int UpperPartnerOf(unsigned b) {
    if (b >= 'a' && b <= 'z')
        return static_cast<int>(b - 0x20);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return static_cast<int>(b - 0x20);
    switch (b) {
    case 0x9A:
        return 0x8A; // s caron
    case 0x9C:
        return 0x8C; // oe
    case 0x9E:
        return 0x8E; // z caron
    case 0xFF:
        return 0x9F; // y diaeresis
    default:
        return -1;
    }
}

constexpr bool IsLowerOnlyLetter(unsigned b) {
    // f with hook, feminine ordinal, micro sign, masculine ordinal, sharp s
    return b == 0x83 || b == 0xAA || b == 0xB5 || b == 0xBA || b == 0xDF;
}

constexpr bool IsUndefinedByte(unsigned b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

struct Tables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<WORD, 256> type{};
};

constexpr WORD ClassOf(unsigned b, bool upper, bool lower) {
    WORD t = Defined;
    if (upper)
        t |= Upper | Alpha;
    if (lower)
        t |= Lower | Alpha;
    if (b == 0x88) // the modifier circumflex is a letter without case
        t |= Alpha;
    if ((b >= '0' && b <= '9') || b == 0xB2 || b == 0xB3 || b == 0xB9)
        t |= Digit;
    if ((b >= 0x09 && b <= 0x0D) || (b >= 0x1C && b <= 0x20) || b == 0xA0)
        t |= Space;
    if (b == 0x09 || b == 0x20 || b == 0xA0)
        t |= Blank;
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f'))
        t |= HexDigit;
    if (b < 0x20 || b == 0x7F || IsUndefinedByte(b))
        t |= Control;
    if (!(t & (Alpha | Digit | Space | Control)))
        t |= Punct;
    return t;
}

constexpr Tables MakeTables() {
    Tables t;
    for (unsigned b = 0; b < 256; ++b) {
        t.upper[b] = t.lower[b] = static_cast<unsigned char>(b);
    }
    for (unsigned b = 0; b < 256; ++b) {
        int up = UpperPartnerOf(b);
        if (up >= 0) {
            t.upper[b] = static_cast<unsigned char>(up);
            t.lower[static_cast<unsigned>(up)] = static_cast<unsigned char>(b);
        }
    }
    for (unsigned b = 0; b < 256; ++b) {
        bool isUpper = t.lower[b] != b;
        bool isLower = t.upper[b] != b || IsLowerOnlyLetter(b);
        t.type[b] = ClassOf(b, isUpper, isLower);
    }
    return t;
}

constexpr Tables kTables = MakeTables();

void MarkDefault(bool* usedDefault) {
    if (usedDefault)
        *usedDefault = true;
}

} // namespace

char16_t CharToUtf16(unsigned char byte) {
    return DecodeByte(byte);
}

unsigned char CharFromCodePoint(char32_t cp, bool* usedDefault) {
    if (cp < 0x100 && (cp < 0x80 || cp >= 0xA0 || IsUndefinedByte(cp))) {
        return static_cast<unsigned char>(cp);
    }
    if (cp >= 0x100 && cp <= 0xFFFF) {
        for (unsigned i = 0; i < 32; ++i) {
            if (kHighBlock[i] == cp)
                return static_cast<unsigned char>(0x80 + i);
        }
    }
    MarkDefault(usedDefault);
    return '?';
}

unsigned char ToUpper(unsigned char byte) {
    return kTables.upper[byte];
}
unsigned char ToLower(unsigned char byte) {
    return kTables.lower[byte];
}
WORD CharType(unsigned char byte) {
    return kTables.type[byte];
}

std::string FromUtf8(std::string_view utf8, bool* usedDefault) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (unicode::DecodeUtf8(utf8, pos, cp)) {
            out += static_cast<char>(CharFromCodePoint(cp, usedDefault));
        } else {
            MarkDefault(usedDefault);
            out += '?';
        }
    }
    return out;
}

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        unicode::AppendUtf8(out, DecodeByte(static_cast<unsigned char>(c)));
    return out;
}

std::string FromUtf16(std::u16string_view utf16, bool* usedDefault) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            ++i; // a pair is one character, and never in the code page
            MarkDefault(usedDefault);
            out += '?';
            continue;
        }
        out += static_cast<char>(CharFromCodePoint(u, usedDefault));
    }
    return out;
}

std::u16string ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out += DecodeByte(static_cast<unsigned char>(c));
    return out;
}

} // namespace cp1252

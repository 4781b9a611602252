// Shared pieces of the formula tests: byte-stream helpers.
#pragma once

#include "platform/types.h"

#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

// Joins the parts in the order given; an empty part adds nothing.
inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Writes lower-case pairs with single spaces between them, so expected strings must use that form
// or pass through FromHex first.
inline std::string Hex(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out += ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Characters that are not hex digits are skipped, even between the two digits of a byte, so
// spacing is free. For "4c" the pending 4 and the 12 give 4 * 16 + 12 = 76. A lone last digit is
// dropped.
inline Bytes FromHex(const std::string& text) {
    Bytes out;
    int pending = -1;
    for (char c : text) {
        int v = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (v < 0)
            continue;
        if (pending < 0) {
            pending = v;
        } else {
            out.push_back(static_cast<BYTE>(pending * 16 + v));
            pending = -1;
        }
    }
    return out;
}

#include "platform/guid.h"

#include <cstdio>
#include <cstring>
#include <uuid/uuid.h>

namespace {

// Positions of the sixteen bytes' hexadecimal pairs in the text without
// braces, in the order of the bytes as written.
constexpr int kPairAt[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
constexpr int kDashAt[4] = {8, 13, 18, 23};

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes in written order: Data1..Data3 big-endian, then Data4.
void ToBytes(const GUID& g, BYTE out[16]) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<BYTE>(g.Data1 >> (24 - 8 * i));
    out[4] = static_cast<BYTE>(g.Data2 >> 8);
    out[5] = static_cast<BYTE>(g.Data2);
    out[6] = static_cast<BYTE>(g.Data3 >> 8);
    out[7] = static_cast<BYTE>(g.Data3);
    std::memcpy(out + 8, g.Data4, 8);
}

GUID FromBytes(const BYTE in[16]) {
    GUID g{};
    for (int i = 0; i < 4; ++i)
        g.Data1 = (g.Data1 << 8) | in[i];
    g.Data2 = static_cast<WORD>((in[4] << 8) | in[5]);
    g.Data3 = static_cast<WORD>((in[6] << 8) | in[7]);
    std::memcpy(g.Data4, in + 8, 8);
    return g;
}

} // namespace

bool operator==(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, 8) == 0;
}

HRESULT CoCreateGuid(GUID* guid) {
    if (!guid)
        return E_INVALIDARG;
    uuid_t raw;
    uuid_generate_random(raw);
    *guid = FromBytes(raw);
    return S_OK;
}

CString GuidToString(const GUID& guid, bool braces) {
    BYTE bytes[16];
    ToBytes(guid, bytes);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text(36, '-');
    for (int i = 0; i < 16; ++i) {
        text[kPairAt[i]] = kDigits[bytes[i] >> 4];
        text[kPairAt[i] + 1] = kDigits[bytes[i] & 0xF];
    }
    return braces ? CString("{" + text + "}") : CString(std::move(text));
}

bool GuidFromString(const char* text, GUID& guid) {
    if (!text)
        return false;
    size_t length = std::strlen(text);
    if (length == 38) {
        if (text[0] != '{' || text[37] != '}')
            return false;
        ++text;
    } else if (length != 36) {
        return false;
    }
    for (int at : kDashAt)
        if (text[at] != '-')
            return false;
    BYTE bytes[16];
    for (int i = 0; i < 16; ++i) {
        int high = HexValue(text[kPairAt[i]]), low = HexValue(text[kPairAt[i] + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<BYTE>(high << 4 | low);
    }
    guid = FromBytes(bytes);
    return true;
}

#include "engine/core/automation/prop_bag_codec.h"

#include "platform/automation.h"
#include "platform/storage.h"

#include <array>

namespace {
constexpr std::array<WORD, 16> MakeCrcNibbles() {
    std::array<WORD, 16> table{};
    for (WORD n = 0; n < 16; ++n) {
        WORD crc = n;
        for (int bit = 0; bit < 4; ++bit)
            crc = (crc & 1) != 0 ? static_cast<WORD>((crc >> 1) ^ 0xA001)
                                 : static_cast<WORD>(crc >> 1);
        table[n] = crc;
    }
    return table;
}
constexpr std::array<WORD, 16> kCrcNibbles = MakeCrcNibbles();

constexpr BYTE kNeedsHex = 0xFF; // no flip makes the value printable

bool IsPlain(BYTE v) {
    if (v < 0x20 || v > 0x7E)
        return false;
    return v != 0x20 && v != 0x22 && v != 0x26 && !(v >= 0x28 && v <= 0x2F) && v != 0x5C;
}

// The bits whose flip makes v printable, or kNeedsHex.
BYTE FlipOf(BYTE v) {
    BYTE flip = 0;
    while (!IsPlain(v)) {
        BYTE low = v & 0x7F;
        if (low == 0x5C || low == 0x1C)
            return kNeedsHex;
        if ((v & 0x80) != 0) {
            v &= 0x7F;
            flip = static_cast<BYTE>(flip + 0x80);
        } else {
            v ^= 0x40;
            flip = static_cast<BYTE>(flip + 0x40);
        }
    }
    return flip;
}

// In the look-ahead a value that needs hexadecimal matches no flip.
BYTE LookAheadFlip(BYTE v) {
    BYTE flip = FlipOf(v);
    return flip == kNeedsHex ? 0 : flip;
}

char16_t HexDigit(int n) {
    return static_cast<char16_t>(n < 10 ? '0' + n : 'A' + n - 10);
}

void PutHex(std::u16string& text, BYTE v) {
    text += HexDigit(v >> 4);
    text += HexDigit(v & 0xF);
}

int HexValue(char16_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The characters of a chunk that carry meaning: blanks and controls are
// passed over.
class ChunkReader {
public:
    ChunkReader(const std::u16string& text, size_t end) : m_text(text), m_end(end) {}
    bool Next(char16_t& c) {
        while (m_pos < m_end && m_text[m_pos] < 33)
            ++m_pos;
        if (m_pos >= m_end)
            return false;
        c = m_text[m_pos++];
        return true;
    }

private:
    const std::u16string& m_text;
    size_t m_end;
    size_t m_pos = 0;
};

bool ReadHexByte(ChunkReader& reader, BYTE& value) {
    char16_t high = 0, low = 0;
    if (!reader.Next(high) || !reader.Next(low))
        return false;
    int h = HexValue(high), l = HexValue(low);
    if (h < 0 || l < 0)
        return false;
    value = static_cast<BYTE>(h * 16 + l);
    return true;
}
} // namespace

WORD PropBagCrc(const BYTE* bytes, size_t count, WORD crc) {
    for (size_t i = 0; i < count; ++i) {
        crc = static_cast<WORD>((crc >> 4) ^ kCrcNibbles[(crc ^ bytes[i]) & 0xF]);
        crc = static_cast<WORD>((crc >> 4) ^ kCrcNibbles[(crc ^ (bytes[i] >> 4)) & 0xF]);
    }
    return crc;
}

const BYTE* EncodePropBagChunk(const BYTE* next, const BYTE* end, std::u16string& text) {
    text.clear();
    BYTE mask = 0;
    WORD crc = 0;
    while (text.size() < kPropBagChunkChars && next < end) {
        BYTE b = *next++;
        crc = PropBagCrc(&b, 1, crc);
        BYTE v = b ^ mask;
        BYTE f = FlipOf(v);
        if (f == 0) {
            text += static_cast<char16_t>(v);
            continue;
        }
        if (f == kNeedsHex) {
            text += u'(';
            PutHex(text, v);
            continue;
        }
        // Change the mask for a run when the next bytes want the same flip;
        // otherwise escape this byte alone.
        BYTE f1 = f, f2 = f;
        if (next < end) {
            f1 = LookAheadFlip(*next ^ mask);
            f2 = next + 1 < end && ((f1 ^ f) & 0xC0) != 0xC0 ? LookAheadFlip(next[1] ^ mask) : f1;
        }
        if (f == f1 && f1 == f2) {
            text += static_cast<char16_t>(u',' + (f >> 6));
            mask ^= f;
        } else if ((f & f1 & f2 & 0x80) != 0) {
            text += u'.';
            mask ^= 0x80;
            if ((f & 0x40) != 0)
                text += u')';
        } else if ((f & f1 & f2 & 0x40) != 0) {
            text += u'-';
            mask ^= 0x40;
            if ((f & 0x80) != 0)
                text += u'*';
        } else {
            text += static_cast<char16_t>(u'(' + (f >> 6));
        }
        text += static_cast<char16_t>(v ^ f);
    }
    if (mask != 0)
        text += u',';
    PutHex(text, static_cast<BYTE>(crc & 0xFF));
    PutHex(text, static_cast<BYTE>(crc >> 8));
    return next;
}

HRESULT DecodePropBagChunk(const std::u16string& text, LONG version, std::vector<BYTE>& bytes) {
    bytes.clear();
    bool checked = version >= kPropBagCheckedVersion;
    if (checked && text.size() < 4)
        return E_UNEXPECTED;
    size_t end = checked ? text.size() - 4 : text.size();
    ChunkReader reader(text, end);
    BYTE mask = 0;
    char16_t c = 0;
    while (reader.Next(c)) {
        BYTE value = 0;
        switch (c) {
        case u'(':
            if (!ReadHexByte(reader, value))
                return E_UNEXPECTED;
            break;
        case u')':
        case u'*':
        case u'+': {
            char16_t x = 0;
            if (!reader.Next(x) || x > 0xFF)
                return E_UNEXPECTED;
            value = static_cast<BYTE>(x ^ ((c - u'(') << 6));
            break;
        }
        case u'-':
            mask ^= 0x40;
            continue;
        case u'.':
            mask ^= 0x80;
            continue;
        case u'/':
            mask ^= 0xC0;
            continue;
        case u',':
            mask = 0;
            continue;
        default:
            if (c > 0xFF)
                return E_UNEXPECTED;
            value = static_cast<BYTE>(c);
        }
        if (bytes.size() >= kPropBagChunkMaxBytes)
            return E_UNEXPECTED;
        bytes.push_back(value ^ mask);
    }
    if (!checked)
        return S_OK;
    BYTE check[2];
    for (int i = 0; i < 2; ++i) {
        int high = HexValue(text[end + 2 * i]), low = HexValue(text[end + 2 * i + 1]);
        if (high < 0 || low < 0)
            return E_UNEXPECTED;
        check[i] = static_cast<BYTE>(high * 16 + low);
    }
    WORD crc = PropBagCrc(bytes.data(), bytes.size());
    return PropBagCrc(check, 2, crc) == 0 ? S_OK : STG_E_DOCFILECORRUPT;
}

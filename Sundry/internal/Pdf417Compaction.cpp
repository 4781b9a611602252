// The three compaction modes of PDF417 data codewords.
#include "Sundry/internal/Pdf417Compaction.h"

#include <cstring>

namespace sundry::internal {

namespace {

constexpr int kByteShift = 913;

// Sub-mode switches of text compaction.
constexpr int kToLower = 27;      // upper/mixed: latch lower
constexpr int kUpperShift = 27;   // lower: shift to upper for one character
constexpr int kToMixed = 28;      // upper/lower: latch mixed
constexpr int kMixedToUpper = 28; // mixed: latch upper
constexpr int kMixedToPunct = 25; // mixed: latch punctuation
constexpr int kPunctShift = 29;   // upper/lower/mixed: one punctuation character
constexpr int kPunctToUpper = 29; // punctuation: latch upper

const char kMixed[] = "0123456789&\r\t,:#-.$/+%*=^";
const char kPunct[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

int IndexIn(const char* table, size_t size, unsigned char c) {
    const void* at = std::memchr(table, c, size);
    return at ? static_cast<int>(static_cast<const char*>(at) - table) : -1;
}

int UpperValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return c == ' ' ? 26 : -1;
}

int LowerValue(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    return c == ' ' ? 26 : -1;
}

int MixedValue(unsigned char c) {
    if (c == ' ')
        return 26;
    return IndexIn(kMixed, sizeof kMixed - 1, c);
}

int PunctValue(unsigned char c) {
    return IndexIn(kPunct, sizeof kPunct - 1, c);
}

enum class SubMode { Upper, Lower, Mixed, Punct };

int ValueIn(SubMode m, unsigned char c) {
    switch (m) {
    case SubMode::Upper:
        return UpperValue(c);
    case SubMode::Lower:
        return LowerValue(c);
    case SubMode::Mixed:
        return MixedValue(c);
    case SubMode::Punct:
        return PunctValue(c);
    }
    return -1;
}

// Text compaction's list of values 0..29, with byte shifts as 913 followed
// by the byte itself.
class TextValues {
public:
    TextValues(const unsigned char* text, int length) : m_text(text), m_length(length) {}

    void Build() {
        for (int i = 0; i < m_length; ++i)
            Add(i);
        if (m_values.size() % 2)
            m_values.push_back(kPunctShift);
    }
    const std::vector<int>& Values() const { return m_values; }
    int Shifts() const { return m_shifts; }

private:
    bool UpperAt(int i) const { return i < m_length && UpperValue(m_text[i]) >= 0; }
    bool PunctAt(int i) const { return i < m_length && PunctValue(m_text[i]) >= 0; }

    // A punctuation character met in upper, lower or mixed mode.
    void Punctuation(int i, bool throughMixed) {
        if (PunctAt(i + 1) && PunctAt(i + 2)) {
            if (throughMixed)
                m_values.push_back(kToMixed);
            m_values.push_back(kMixedToPunct);
            m_mode = SubMode::Punct;
        } else {
            m_values.push_back(kPunctShift);
        }
        m_values.push_back(PunctValue(m_text[i]));
    }

    void Add(int i) {
        unsigned char c = m_text[i];
        if (UpperValue(c) < 0 && LowerValue(c) < 0 && MixedValue(c) < 0 && PunctValue(c) < 0) {
            if (m_values.size() % 2) {
                m_values.push_back(kPunctShift);
                if (m_mode == SubMode::Punct)
                    m_mode = SubMode::Upper;
            }
            m_values.push_back(kByteShift);
            m_values.push_back(c);
            ++m_shifts;
            return;
        }
        int v = ValueIn(m_mode, c);
        if (v >= 0) {
            m_values.push_back(v);
            return;
        }
        switch (m_mode) {
        case SubMode::Upper:
            if (LowerValue(c) >= 0) {
                m_values.push_back(kToLower);
                m_mode = SubMode::Lower;
                m_values.push_back(LowerValue(c));
            } else if (MixedValue(c) >= 0) {
                m_values.push_back(kToMixed);
                m_mode = SubMode::Mixed;
                m_values.push_back(MixedValue(c));
            } else {
                Punctuation(i, true);
            }
            break;
        case SubMode::Lower:
            if (UpperValue(c) >= 0) {
                if (UpperAt(i + 1) && UpperAt(i + 2)) {
                    m_values.push_back(kToMixed);
                    m_values.push_back(kMixedToUpper);
                    m_mode = SubMode::Upper;
                } else {
                    m_values.push_back(kUpperShift);
                }
                m_values.push_back(UpperValue(c));
            } else if (MixedValue(c) >= 0) {
                m_values.push_back(kToMixed);
                m_mode = SubMode::Mixed;
                m_values.push_back(MixedValue(c));
            } else {
                Punctuation(i, true);
            }
            break;
        case SubMode::Mixed:
            if (LowerValue(c) >= 0) {
                m_values.push_back(kToLower);
                m_mode = SubMode::Lower;
                m_values.push_back(LowerValue(c));
            } else if (UpperValue(c) >= 0) {
                m_values.push_back(kMixedToUpper);
                m_mode = SubMode::Upper;
                m_values.push_back(UpperValue(c));
            } else {
                Punctuation(i, false);
            }
            break;
        case SubMode::Punct:
            m_values.push_back(kPunctToUpper);
            m_mode = SubMode::Upper;
            Add(i);
            break;
        }
    }

    const unsigned char* m_text;
    int m_length;
    SubMode m_mode = SubMode::Upper;
    std::vector<int> m_values;
    int m_shifts = 0;
};

} // namespace

bool Pdf417CodewordWriter::Put(int codeword) {
    if (!Fits(1))
        return false;
    m_cw[m_count++] = codeword;
    return true;
}

bool Pdf417CodewordWriter::Bytes(const unsigned char* bytes, int length) {
    if (!Fits(1 + length / 6 * 5 + length % 6))
        return false;
    m_cw[m_count++] = length % 6 == 0 ? 924 : 901;
    int i = 0;
    for (; i + 6 <= length; i += 6) {
        unsigned long long v = 0;
        for (int k = 0; k < 6; ++k)
            v = (v << 8) | bytes[i + k];
        for (int k = 4; k >= 0; --k) {
            m_cw[m_count + k] = static_cast<int>(v % 900);
            v /= 900;
        }
        m_count += 5;
    }
    for (; i < length; ++i)
        m_cw[m_count++] = bytes[i];
    return true;
}

bool Pdf417CodewordWriter::Digits(const unsigned char* digits, int length, bool latch) {
    int needed = latch ? 1 : 0;
    for (int g = 0; g < length; g += 44) {
        int n = length - g < 44 ? length - g : 44;
        needed += n / 3 + 1;
    }
    if (!Fits(needed))
        return false;
    if (latch)
        m_cw[m_count++] = 902;
    for (int g = 0; g < length; g += 44) {
        int n = length - g < 44 ? length - g : 44;
        // "1" and the digits, as decimal digits, divided down by 900.
        std::vector<int> dec{1};
        for (int k = 0; k < n; ++k)
            dec.push_back(digits[g + k] - '0');
        int out = n / 3 + 1;
        for (int k = out - 1; k >= 0; --k) {
            int rem = 0;
            for (int& d : dec) {
                int cur = rem * 10 + d;
                d = cur / 900;
                rem = cur % 900;
            }
            m_cw[m_count + k] = rem;
        }
        m_count += out;
    }
    return true;
}

bool Pdf417CodewordWriter::Text(const unsigned char* text, int length) {
    TextValues values(text, length);
    values.Build();
    const std::vector<int>& v = values.Values();
    // Each shifted byte costs two codewords; the rest pair up.
    int needed = (static_cast<int>(v.size()) - 2 * values.Shifts()) / 2 + 2 * values.Shifts();
    if (!Fits(needed))
        return false;
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        if (v[i] == kByteShift) {
            m_cw[m_count++] = kByteShift;
            m_cw[m_count++] = v[i + 1];
        } else {
            m_cw[m_count++] = v[i] * 30 + v[i + 1];
        }
    }
    return true;
}

} // namespace sundry::internal

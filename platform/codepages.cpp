/*
 * Converts text between code pages and UTF-16, building the whole result in a string before
 * copying it to the caller's buffer. Each call looks up its page in a fixed table; 1252 goes
 * through the cp1252 functions, and the others through a Converter that is shared by the process
 * and opens iconv on first use. Single-byte pages then work from tables built at opening, while
 * double-byte pages call iconv for each text or character. A lock in each Converter guards its
 * descriptors, whose shift state is reset before each piece.
 */
#include "platform/codepages.h"

#include "platform/cp1252.h"
#include "platform/syserr.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr DWORD kNoUnicodeTranslation = 1113; // ERROR_NO_UNICODE_TRANSLATION
// iconv_open returns this value on failure. It is also the initial value of both descriptors, so
// unopened and failed ones are told apart from usable ones by one test.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

struct PageSpec {
    UINT codePage;
    const char* iconvName;
    bool doubleByte;
};

// Keep the numbers ascending, since EnumSystemCodePagesA reports them in this order. A null name
// marks the page that does not use iconv.
constexpr PageSpec kPages[] = {
    {874, "CP874", false},   {932, "CP932", true},    {936, "CP936", true},
    {949, "CP949", true},    {950, "CP950", true},    {1250, "CP1250", false},
    {1251, "CP1251", false}, {1252, nullptr, false},  {1253, "CP1253", false},
    {1254, "CP1254", false}, {1255, "CP1255", false}, {1256, "CP1256", false},
    {1257, "CP1257", false}, {1258, "CP1258", false}, {1361, "CP1361", true},
};

// One converter per code page, opened on first use; iconv descriptors are
// not shared between threads, so each converter has a lock.
class Converter {
public:
    explicit Converter(const PageSpec& spec) : m_spec(spec) {}
    ~Converter() {
        if (m_encode != kNoConverter)
            iconv_close(m_encode);
        if (m_decode != kNoConverter)
            iconv_close(m_decode);
    }

    bool Available() {
        std::lock_guard lock(m_mutex);
        return Open();
    }

    // False when the text holds an undefined sequence; each becomes U+FFFD.
    bool Decode(std::string_view bytes, std::u16string& out) {
        std::lock_guard lock(m_mutex);
        if (!Open())
            return false;
        // Single-byte pages give exactly one unit for each byte, so the output grows by the length
        // of the input.
        if (!m_spec.doubleByte) {
            bool clean = true;
            for (unsigned char b : bytes) {
                char16_t u = m_table[b];
                clean = clean && (u != kReplacement || b == 0);
                out.push_back(u);
            }
            return clean;
        }
        return DecodeDoubleByte(bytes, out);
    }

    // The bytes of one code point, or false when the code page lacks it.
    bool EncodeOne(char32_t cp, std::string& out) {
        std::lock_guard lock(m_mutex);
        if (!Open())
            return false;
        if (!m_spec.doubleByte) {
            // The reverse table is keyed by single UTF-16 units, so a code point above U+FFFF
            // cannot be in it, and the cast below would otherwise cut it to a wrong character.
            if (cp > 0xFFFF)
                return false;
            auto it = m_reverse.find(static_cast<char16_t>(cp));
            if (it == m_reverse.end())
                return false;
            out.push_back(static_cast<char>(it->second));
            return true;
        }
        char16_t units[2];
        std::size_t n = 1;
        if (cp > 0xFFFF) {
            // Splits the code point into a surrogate pair: U+1F600 less 0x10000 is 0xF600, which
            // gives 0xD83D and 0xDE00.
            units[0] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            units[1] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            n = 2;
        } else {
            units[0] = static_cast<char16_t>(cp);
        }
        char encoded[16];
        std::size_t len =
            Convert(m_encode, reinterpret_cast<const char*>(units), n * 2, encoded, sizeof encoded);
        // Zero covers a character the page lacks as well as a lone surrogate, which is not valid
        // UTF-16. Nothing has been appended to out at this point.
        if (len == 0)
            return false;
        out.append(encoded, len);
        return true;
    }

    // The bytes that begin a two-byte character.
    std::array<bool, 256> LeadBytes() {
        std::lock_guard lock(m_mutex);
        std::array<bool, 256> lead{};
        if (!m_spec.doubleByte || !Open())
            return lead;
        for (int b = 0x80; b < 256; ++b) {
            char in = static_cast<char>(b);
            char* inp = &in;
            std::size_t inLeft = 1;
            char out[8];
            char* outp = out;
            std::size_t outLeft = sizeof out;
            iconv(m_decode, nullptr, nullptr, nullptr, nullptr);
            // EINVAL is iconv's answer to input that stops inside a character, so a byte that
            // gives it alone is a lead byte. A complete character succeeds, and an invalid byte
            // fails with EILSEQ.
            lead[b] =
                iconv(m_decode, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) &&
                errno == EINVAL;
        }
        return lead;
    }

private:
    // Call with m_mutex held. The attempt is marked before it is made, so a page that iconv cannot
    // open is not tried again on later calls.
    bool Open() {
        if (m_opened)
            return m_encode != kNoConverter && m_decode != kNoConverter;
        m_opened = true;
        // The target comes first in iconv_open. No transliteration is asked for, so a character
        // the page lacks fails instead of turning into a similar one.
        m_encode = iconv_open(m_spec.iconvName, "UTF-16LE");
        m_decode = iconv_open("UTF-16LE", m_spec.iconvName);
        if (m_encode == kNoConverter || m_decode == kNoConverter)
            return false;
        if (!m_spec.doubleByte)
            BuildTable();
        return true;
    }

    // Each byte decoded alone; a byte that gives no single unit is undefined.
    void BuildTable() {
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char16_t u[4];
            std::size_t len = Convert(m_decode, &in, 1, reinterpret_cast<char*>(u), sizeof u);
            // Two bytes of output mean one UTF-16 unit. A failure (0) or a longer result marks the
            // byte as undefined.
            m_table[b] = len == 2 ? u[0] : (b == 0 ? 0 : kReplacement);
            if (len == 2)
                m_reverse.emplace(u[0], static_cast<unsigned char>(b));
        }
    }

    // Converts one piece from a fresh state and flushes; 0 when it fails.
    static std::size_t Convert(iconv_t cd, const char* in, std::size_t inLen, char* out,
                               std::size_t outSize) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* inp = const_cast<char*>(in);
        char* outp = out;
        std::size_t inLeft = inLen, outLeft = outSize;
        // iconv otherwise returns a count of irreversible conversions, so only -1 is an error.
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0)
            return 0;
        // A decoder may hold a character back in case a combining mark follows, as glibc's do for
        // 1255 and 1258. This flush writes it out; without it such bytes would look undefined in
        // the table.
        if (iconv(cd, nullptr, nullptr, &outp, &outLeft) == static_cast<std::size_t>(-1))
            return 0;
        return outSize - outLeft;
    }

    bool DecodeDoubleByte(std::string_view bytes, std::u16string& out) {
        bool clean = true;
        iconv(m_decode, nullptr, nullptr, nullptr, nullptr);
        char* inp = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char16_t buf[512];
        while (inLeft > 0) {
            char* outp = reinterpret_cast<char*>(buf);
            std::size_t outLeft = sizeof buf;
            std::size_t r = iconv(m_decode, &inp, &inLeft, &outp, &outLeft);
            // Saved at once, because the append below may allocate and change errno.
            int err = errno;
            // Output made before an error is kept. With 1000 of the 1024 bytes left, 24 were
            // written, which is 12 units.
            out.append(buf, (sizeof buf - outLeft) / 2);
            // E2BIG only means that the buffer is full: the input pointer has moved on and the
            // next round continues with an empty buffer.
            if (r == static_cast<std::size_t>(-1) && err != E2BIG) {
                // An undefined or cut-off sequence: one replacement per byte.
                out.push_back(kReplacement);
                clean = false;
                // Only one byte is skipped, so the byte after a bad one is tried again as the
                // start of a character.
                ++inp;
                --inLeft;
                iconv(m_decode, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return clean;
    }

    PageSpec m_spec;
    std::mutex m_mutex;
    bool m_opened = false;
    iconv_t m_encode = kNoConverter;
    iconv_t m_decode = kNoConverter;
    std::array<char16_t, 256> m_table{};
    std::unordered_map<char16_t, unsigned char> m_reverse;
};

const PageSpec* FindPage(UINT codePage) {
    // Both aliases stand for 1252 here, so every call that looks up its page this way accepts
    // them.
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP)
        codePage = 1252;
    for (const PageSpec& p : kPages)
        if (p.codePage == codePage)
            return &p;
    return nullptr;
}

Converter* ConverterFor(const PageSpec& spec) {
    // Built once, under the language's guard for static initialization, and only read afterwards,
    // so lookups need no lock. Neither the map nor its converters are deleted, so the pointers
    // stay valid until the process ends.
    static std::unordered_map<UINT, Converter*>& converters = *[] {
        auto* map = new std::unordered_map<UINT, Converter*>;
        for (const PageSpec& p : kPages)
            if (p.iconvName != nullptr)
                map->emplace(p.codePage, new Converter(p));
        return map;
    }();
    auto it = converters.find(spec.codePage);
    return it == converters.end() ? nullptr : it->second;
}

bool PageAvailable(const PageSpec& spec) {
    if (spec.iconvName == nullptr)
        return true;
    Converter* c = ConverterFor(spec);
    return c != nullptr && c->Available();
}

// The code points of a UTF-16 text; an unpaired surrogate stays alone.
template <class F> void ForEachCodePoint(std::u16string_view text, F&& f) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // The pair 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200, or U+1F600. The low half is
            // then skipped so that it is not reported again.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        f(c);
    }
}

bool Encode(const PageSpec& spec, std::u16string_view text, std::string_view defaultChar,
            std::string& out, bool& usedDefault) {
    Converter* converter = spec.iconvName != nullptr ? ConverterFor(spec) : nullptr;
    // Checked before any output, so a false return leaves out and usedDefault as they were.
    if (spec.iconvName != nullptr && (converter == nullptr || !converter->Available()))
        return false;
    ForEachCodePoint(text, [&](char32_t c) {
        bool ok;
        if (converter == nullptr) {
            bool missing = false;
            // Pairs are already joined by now, so a value in the surrogate range is a lone half;
            // it is looked up as U+FFFD instead.
            char b = static_cast<char>(
                cp1252::CharFromCodePoint(c >= 0xD800 && c < 0xE000 ? 0xFFFD : c, &missing));
            ok = !missing;
            if (ok)
                out.push_back(b);
        } else {
            ok = converter->EncodeOne(c, out);
        }
        if (!ok) {
            // The default goes in once for each code point, so a surrogate pair that cannot be
            // encoded gives one default, not two. It may be longer than one byte, or empty.
            out.append(defaultChar);
            usedDefault = true;
        }
    });
    return true;
}

bool Decode(const PageSpec& spec, std::string_view bytes, std::u16string& out, bool& clean) {
    if (spec.iconvName == nullptr) {
        for (unsigned char b : bytes)
            out.push_back(cp1252::CharToUtf16(b));
        // Every byte counts as defined in 1252, so MB_ERR_INVALID_CHARS does not make this page
        // fail.
        clean = true;
        return true;
    }
    Converter* converter = ConverterFor(spec);
    if (converter == nullptr || !converter->Available())
        return false;
    clean = converter->Decode(bytes, out);
    return true;
}

int FailConversion(DWORD error) {
    SetLastError(error);
    return 0;
}

// Copies a result to the caller the way the conversion calls do.
template <class Char> int Deliver(const std::basic_string<Char>& result, Char* out, int outSize) {
    int needed = static_cast<int>(result.size());
    if (outSize == 0)
        return needed;
    // A result that does not fit is not cut short: 6 characters for a room of 5 write nothing and
    // return 0. The size query above has to come first, or it would end here too.
    if (needed > outSize)
        return FailConversion(ERROR_INSUFFICIENT_BUFFER);
    std::copy(result.begin(), result.end(), out);
    return needed;
}

} // namespace

UINT GetACP() {
    return 1252;
}

BOOL IsValidCodePage(UINT codePage) {
    // CP_ACP is ruled out before the lookup, because FindPage would turn it into 1252 and report
    // it as valid.
    const PageSpec* spec = codePage == CP_ACP ? nullptr : FindPage(codePage);
    return spec != nullptr && PageAvailable(*spec);
}

BOOL GetCPInfo(UINT codePage, LPCPINFO info) {
    const PageSpec* spec = FindPage(codePage);
    if (spec == nullptr || info == nullptr || !PageAvailable(*spec))
        return FALSE;
    *info = CPINFO{1, {'?', 0}, {}};
    if (!spec->doubleByte)
        return TRUE;
    info->MaxCharSize = 2;
    auto lead = ConverterFor(*spec)->LeadBytes();
    int n = 0;
    // Stops after five ranges (n = 10), so the last two of the 12 bytes stay zero and end the
    // list.
    for (int b = 0; b < 256 && n + 2 <= MAX_LEADBYTES - 2;) {
        if (!lead[b]) {
            ++b;
            continue;
        }
        int first = b;
        // Runs of lead bytes are joined into ranges: if 0x81 to 0x9F and 0xE0 to 0xFC are lead
        // bytes, the list is 81 9F E0 FC followed by zeros.
        while (b + 1 < 256 && lead[b + 1])
            ++b;
        info->LeadByte[n++] = static_cast<BYTE>(first);
        info->LeadByte[n++] = static_cast<BYTE>(b);
        ++b;
    }
    return TRUE;
}

BOOL EnumSystemCodePagesA(CODEPAGE_ENUMPROCA proc, DWORD) {
    if (proc == nullptr)
        return FALSE;
    for (const PageSpec& p : kPages) {
        if (!PageAvailable(p))
            continue;
        char text[16];
        std::snprintf(text, sizeof text, "%u", p.codePage);
        // The text lives in a buffer local to this round, so proc must copy what it wants to keep.
        // Stopping early still counts as success.
        if (!proc(text))
            break;
    }
    return TRUE;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes, LPWSTR out, int units) {
    const PageSpec* spec = FindPage(codePage);
    if (spec == nullptr || text == nullptr || bytes == 0 || bytes < -1 || units < 0 ||
        (units > 0 && out == nullptr))
        return FailConversion(ERROR_INVALID_PARAMETER);
    // With -1 the terminator is converted and counted, so "abc" gives 4 units. An explicit length
    // takes the bytes as they are, zeros included, and adds no terminator.
    std::string_view in(text,
                        bytes == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(bytes));
    std::u16string result;
    bool clean = true;
    // The page is in the table but iconv could not open it; the caller sees the same error as for
    // an unknown page.
    if (!Decode(*spec, in, result, clean))
        return FailConversion(ERROR_INVALID_PARAMETER);
    // The whole text is decoded before this test, so a rejected text leaves the caller's buffer
    // untouched.
    if (!clean && (flags & MB_ERR_INVALID_CHARS))
        return FailConversion(kNoUnicodeTranslation);
    return Deliver(result, out, units);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int units, LPSTR out, int bytes,
                        LPCSTR defaultChar, BOOL* usedDefaultChar) {
    const PageSpec* spec = FindPage(codePage);
    if (spec == nullptr || text == nullptr || units == 0 || units < -1 || bytes < 0 ||
        (bytes > 0 && out == nullptr))
        return FailConversion(ERROR_INVALID_PARAMETER);
    std::u16string_view in(text, units == -1 ? std::char_traits<char16_t>::length(text) + 1
                                             : static_cast<std::size_t>(units));
    std::string result;
    bool used = false;
    if (!Encode(*spec, in, defaultChar != nullptr ? defaultChar : "?", result, used))
        return FailConversion(ERROR_INVALID_PARAMETER);
    // Set before the result is delivered, so the caller learns it from a size query too, and also
    // when the buffer is too small.
    if (usedDefaultChar != nullptr)
        *usedDefaultChar = used ? TRUE : FALSE;
    return Deliver(result, out, bytes);
}

#include "platform/nls.h"

#include "platform/collation.h"
#include "platform/cp1252.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// First units of the runs of ten Unicode decimal digits (0 to 9) in the BMP.
constexpr char16_t kDigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
    0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0,
    0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
    0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

char16_t Fold(DWORD flags, char16_t u) {
    if (flags & MAP_FOLDDIGITS) {
        const char16_t* run = std::upper_bound(std::begin(kDigitZeros), std::end(kDigitZeros), u);
        if (run != std::begin(kDigitZeros) && u - run[-1] < 10)
            return static_cast<char16_t>(u'0' + (u - run[-1]));
    }
    if ((flags & MAP_FOLDCZONE) && u >= 0xFF01 && u <= 0xFF5E)
        return static_cast<char16_t>(u - 0xFF01 + 0x21);
    return u;
}

locale_t UnicodeLocale() {
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

WORD WideCharType(char16_t u) {
    bool missing = false;
    unsigned char b = cp1252::CharFromCodePoint(u, &missing);
    if (!missing)
        return cp1252::CharType(b);
    if (u >= 0xD800 && u < 0xE000)
        return 0;
    locale_t loc = UnicodeLocale();
    if (loc == static_cast<locale_t>(nullptr))
        return 0;
    auto c = static_cast<wint_t>(u);
    WORD t = 0;
    if (iswupper_l(c, loc))
        t |= C1_UPPER;
    if (iswlower_l(c, loc))
        t |= C1_LOWER;
    if (iswdigit_l(c, loc) || Fold(MAP_FOLDDIGITS, u) != u)
        t |= C1_DIGIT;
    if (iswspace_l(c, loc))
        t |= C1_SPACE;
    if (iswpunct_l(c, loc))
        t |= C1_PUNCT;
    if (iswcntrl_l(c, loc))
        t |= C1_CNTRL;
    if (iswblank_l(c, loc))
        t |= C1_BLANK;
    if (iswalpha_l(c, loc))
        t |= C1_ALPHA;
    if (t != 0 || iswprint_l(c, loc))
        t |= C1_DEFINED;
    return t;
}

template <class Char> std::size_t LengthOf(const Char* text, int length) {
    return length < 0 ? std::char_traits<Char>::length(text) + 1 : static_cast<std::size_t>(length);
}

template <class Char> int Deliver(std::basic_string_view<Char> result, Char* out, int outSize) {
    int needed = static_cast<int>(result.size());
    if (outSize == 0)
        return needed;
    if (out == nullptr || needed > outSize)
        return 0;
    std::copy(result.begin(), result.end(), out);
    return needed;
}

std::string_view Narrow(LPCSTR s) {
    return s != nullptr ? std::string_view(s) : std::string_view();
}
std::u16string_view Wide(LPCWSTR s) {
    return s != nullptr ? std::u16string_view(s) : std::u16string_view();
}

} // namespace

BOOL GetStringTypeA(LCID, DWORD infoType, LPCSTR text, int length, WORD* types) {
    if (infoType != CT_CTYPE1 || text == nullptr || types == nullptr || length == 0)
        return FALSE;
    std::size_t n = LengthOf(text, length);
    for (std::size_t i = 0; i < n; ++i)
        types[i] = cp1252::CharType(static_cast<unsigned char>(text[i]));
    return TRUE;
}

BOOL GetStringTypeW(DWORD infoType, LPCWSTR text, int length, WORD* types) {
    if (infoType != CT_CTYPE1 || text == nullptr || types == nullptr || length == 0)
        return FALSE;
    std::size_t n = LengthOf(text, length);
    for (std::size_t i = 0; i < n; ++i)
        types[i] = WideCharType(text[i]);
    return TRUE;
}

int LCMapStringA(LCID, DWORD flags, LPCSTR text, int length, LPSTR out, int outSize) {
    if (text == nullptr || length == 0 || outSize < 0)
        return 0;
    std::string result(text, LengthOf(text, length));
    for (char& c : result) {
        auto b = static_cast<unsigned char>(c);
        if (flags & LCMAP_LOWERCASE)
            b = cp1252::ToLower(b);
        if (flags & LCMAP_UPPERCASE)
            b = cp1252::ToUpper(b);
        c = static_cast<char>(b);
    }
    return Deliver(std::string_view(result), out, outSize);
}

int FoldStringW(DWORD flags, LPCWSTR text, int length, LPWSTR out, int outSize) {
    if (text == nullptr || length == 0 || outSize < 0)
        return 0;
    std::u16string result(text, LengthOf(text, length));
    for (char16_t& u : result)
        u = Fold(flags, u);
    return Deliver(std::u16string_view(result), out, outSize);
}

int lstrcmpA(LPCSTR a, LPCSTR b) {
    return CollateCompare(Narrow(a), Narrow(b));
}
int lstrcmpiA(LPCSTR a, LPCSTR b) {
    return CollateCompareNoCase(Narrow(a), Narrow(b));
}
int lstrcmpW(LPCWSTR a, LPCWSTR b) {
    return CollateCompareWide(Wide(a), Wide(b));
}
int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
    return CollateCompareWideNoCase(Wide(a), Wide(b));
}

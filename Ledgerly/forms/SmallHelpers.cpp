#include "Ledgerly/forms/SmallHelpers.h"

#include "Ledgerly/Product.h"
#include "Sundry/Files.h"
#include "Sundry/NumberHelpers.h"
#include "Sundry/TextHelpers.h"
#include "Sundry/UpdateCheck.h"
#include "platform/profile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A byte set as a 256-entry table.
struct CharSet {
    bool allowed[256] = {};
    constexpr void Add(int first, int last) {
        for (int c = first; c <= last; ++c)
            allowed[c] = true;
    }
    constexpr void Remove(int c) { allowed[c] = false; }
    bool Has(char c) const { return allowed[static_cast<unsigned char>(c)]; }
};

// The space, printable ASCII but the backslash, and the quotes, symbols and
// French letters of Windows-1252 that the forms accept.
constexpr CharSet MakeAllowed() {
    CharSet set;
    set.Add(0x20, 0x7E);
    set.Remove(0x5C);
    set.Add(0x95, 0x95);
    set.Add(0xA1, 0xA9);
    set.Add(0xAB, 0xB4);
    set.Add(0xB6, 0xB6);
    set.Add(0xB8, 0xC0);
    set.Add(0xC2, 0xC2);
    set.Add(0xC7, 0xCB);
    set.Add(0xCE, 0xCF);
    set.Add(0xD4, 0xD4);
    set.Add(0xD6, 0xD7);
    set.Add(0xD9, 0xD9);
    set.Add(0xDB, 0xDC);
    set.Add(0xE0, 0xE0);
    set.Add(0xE2, 0xE2);
    set.Add(0xE7, 0xEB);
    set.Add(0xEE, 0xEF);
    set.Add(0xF4, 0xF4);
    set.Add(0xF6, 0xF7);
    set.Add(0xF9, 0xF9);
    set.Add(0xFB, 0xFC);
    return set;
}
constexpr CharSet kAllowed = MakeAllowed();

// The e-file's set: the middle dot in, the bullet and the soft hyphen out.
constexpr CharSet MakeEfileAllowed() {
    CharSet set = MakeAllowed();
    set.Add(0xB7, 0xB7);
    set.Remove(0x95);
    set.Remove(0xAD);
    return set;
}
constexpr CharSet kEfileAllowed = MakeEfileAllowed();

constexpr CharSet MakeBasic() {
    CharSet set;
    set.Add(' ', ' ');
    set.Add('#', '$');
    set.Add('&', 'Z');
    set.Add('_', '_');
    set.Add('a', 'z');
    return set;
}
constexpr CharSet kBasic = MakeBasic();

BOOL HasOnly(const CharSet& set, const CString& text, char* pBad) {
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!set.Has(text[i])) {
            if (pBad)
                *pBad = text[i];
            return FALSE;
        }
    }
    return TRUE;
}

constexpr int kGifiTotalCodes[] = {1000, 1599, 2008, 2009, 2178, 2179, 2589, 2599, 2600, 3139,
                                   3450, 3499, 3500, 3600, 3620, 3640, 3660, 3680, 3849, 7000,
                                   7002, 7004, 7006, 7008, 7010, 7020, 8000, 8089, 8299, 8300,
                                   8518, 8519, 9367, 9368, 9369, 9370, 9659, 9660, 9898, 9899,
                                   9970, 9975, 9976, 9980, 9985, 9990, 9995, 9998, 9999};

} // namespace

bool CheckForUpdates(CWnd* mainWnd, bool silent, bool fromStart, bool* needUpdate) {
    return sundry::CheckUpdates(product::kBuildNumber, needUpdate, mainWnd, silent, fromStart);
}

CString XorString(const CString& text, char key) {
    std::string bytes = text.str();
    for (char& c : bytes)
        c = static_cast<char>(c ^ key);
    return CString(std::move(bytes));
}

BOOL IsAllowedChar(char c) {
    return kAllowed.Has(c);
}

BOOL HasOnlyAllowedChars(const CString& text, char* pBad) {
    return HasOnly(kAllowed, text, pBad);
}

BOOL HasOnlyAllowedEfileChars(const CString& text, char* pBad) {
    return HasOnly(kEfileAllowed, text, pBad);
}

BOOL HasOnlyBasicChars(const CString& text, char* pBad) {
    return HasOnly(kBasic, text, pBad);
}

BOOL IsAlphaNumOfLength(const CString& text, int length) {
    if (text.GetLength() != length)
        return FALSE;
    CString upper = text;
    upper.MakeUpper();
    for (int i = 0; i < upper.GetLength(); ++i)
        if (!((upper[i] >= 'A' && upper[i] <= 'Z') || IsDigit(upper[i])))
            return FALSE;
    return TRUE;
}

BOOL IsUsZipCode(const CString& text) {
    if (text.GetLength() >= 6 && text[5] != '-')
        return FALSE;
    CString digits = text;
    digits.Remove('-');
    if (digits.GetLength() > 10)
        return FALSE;
    for (int i = 0; i < digits.GetLength(); ++i)
        if (!IsDigit(digits[i]))
            return FALSE;
    return TRUE;
}

BOOL MatchFormatPattern(const CString& text, const CString& pattern) {
    if (text.GetLength() != pattern.GetLength())
        return FALSE;
    CString t = text, p = pattern;
    t.MakeUpper();
    p.MakeUpper();
    for (int i = 0; i < t.GetLength(); ++i) {
        const char c = t[i];
        switch (p[i]) {
        case 'A':
            if (c < 'A' || c > 'Z')
                return FALSE;
            break;
        case 'N':
        case '9':
            if (!IsDigit(c))
                return FALSE;
            break;
        default:
            if (c != p[i])
                return FALSE;
        }
    }
    return TRUE;
}

int FindNoCase(const CString& text, const CString& part) {
    CString t = text, p = part;
    t.MakeLower();
    p.MakeLower();
    return t.Find(p);
}

BOOL IsBlankBusinessNumber(const CString& bn) {
    CString number = bn;
    number.Remove('-');
    return number.IsEmpty() || number == "000000000" || number.CompareNoCase("NA") == 0;
}

CString LoadTextFile(const CString& path) {
    return sundry::ReadTextFile(path);
}

CString LookupListEntry(const CString& section, const CString& key, BOOL reverse) {
    for (int index = 0;; ++index) {
        CString number;
        number.Format("%d", index);
        const CString value = sundry::GetFileString(section, number);
        if (value.IsEmpty())
            return "";
        const int colon = value.Find(':');
        if (colon < 0)
            continue;
        const CString code = value.Left(colon);
        CString text = value.Mid(colon + 1);
        if (!reverse && code.CompareNoCase(key) == 0)
            return text.Trim();
        if (reverse && CString(text).Trim().CompareNoCase(key) == 0)
            return CString(code).Trim();
    }
}

CString GetHistoryConfirmationNumber(const CString& key, const CString& iniFile) {
    static constexpr const char* kMarker = "Confirmation Number:";
    char buffer[512] = {};
    CString trimmedKey = key;
    trimmedKey.Trim();
    GetPrivateProfileString("info", trimmedKey, "", buffer, sizeof buffer, iniFile);
    CString value(buffer);
    CString number = sundry::GetSubString(value, kMarker, "\x01", nullptr, 0, 0);
    number.Trim();
    if (number.IsEmpty()) {
        const int at = sundry::FindWithNoCase(value, kMarker);
        if (at >= 0)
            number = value.Mid(at + static_cast<int>(std::char_traits<char>::length(kMarker)));
        number.Trim();
    }
    return number;
}

double SafeAtof(const char* text) {
    return text ? std::atof(text) : 0.0;
}

void SkipLeapDay(DATE* date) {
    const COleDateTime next = COleDateTime(*date) + COleDateTimeSpan(1.0);
    if (next.GetMonth() == 2 && next.GetDay() == 29)
        *date = next;
}

int IntPower(int base, int exponent) {
    if (exponent < 0 && base == 0)
        return 0;
    long long power = 1;
    long long square = base;
    // |exponent| without overflowing INT_MIN.
    unsigned long long e = exponent < 0 ? 0ULL - static_cast<unsigned long long>(exponent)
                                        : static_cast<unsigned long long>(exponent);
    constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
    while (e != 0) {
        if (e & 1)
            power = std::clamp(power * square, -kCap, kCap);
        e >>= 1;
        if (e != 0)
            square = std::clamp(square * square, -kCap, kCap);
    }
    if (exponent < 0)
        return static_cast<int>(1 / power);
    return static_cast<int>(std::clamp<long long>(power, INT_MIN, INT_MAX));
}

BOOL IsGifiTotalCode(int code) {
    return std::find(std::begin(kGifiTotalCodes), std::end(kGifiTotalCodes), code) !=
           std::end(kGifiTotalCodes);
}

CString FormatPersonName(const CString& first, const CString& middle, const CString& last) {
    if (middle.IsEmpty())
        return first + " " + last;
    CString shownMiddle = middle;
    if (shownMiddle.Right(1) != ".")
        shownMiddle += ".";
    return first + " " + shownMiddle + " " + last;
}

BOOL IsNumberFormat(const CString& setting) {
    if (setting.Find('#') < 0 && setting.Find('0') < 0 && setting.Find('%') < 0)
        return FALSE;
    if (setting.GetLength() == 3 && setting[0] == '%')
        return FALSE;
    return setting.Find("#-#") < 0 && setting != "L0L 0L0" && setting != "######### RC####";
}

BOOL IsWholeNumberFormat(const CString& setting) {
    return IsNumberFormat(setting) && setting.Find(".0") < 0 && setting.Find(".#") < 0;
}

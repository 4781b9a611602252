#include "Ledgerly/forms/TextNumberDateHelpers.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "Sundry/NumberHelpers.h"
#include "platform/responder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The count of c right after the first occurrence of mark (which ends in c).
int RunAfter(const CString& text, const char* mark, char c) {
    int at = text.Find(mark);
    if (at < 0)
        return -1;
    int count = 0;
    for (at += 1; at < text.GetLength() && text[at] == c; ++at)
        ++count;
    return count;
}

bool IsAsciiLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// The accented letters of Windows-1252 an address may hold.
bool IsAccentedAddressLetter(unsigned char c) {
    return (c >= 0xE2 && c <= 0xEF) || (c >= 0xF4 && c <= 0xF6) || (c >= 0xF9 && c <= 0xFB) ||
           (c >= 0xC2 && c <= 0xCF) || (c >= 0xD4 && c <= 0xD6) || (c >= 0xD9 && c <= 0xDB);
}

} // namespace

CString PadLeftZeros(const CString& text, int width) {
    if (text.GetLength() >= width)
        return text;
    return CString('0', width - text.GetLength()) + text;
}

CString FormatZeroPadded(int value, int width) {
    CString text;
    text.Format("%d", value);
    return PadLeftZeros(text, width);
}

CString PadText(const CString& text, const CString& fill, int width, BOOL onLeft) {
    CString padding;
    for (int i = text.GetLength(); i < width; ++i)
        padding += fill;
    return onLeft ? padding + text : text + padding;
}

double RoundTo(double x, int decimals) {
    // 10^18 is the largest power of ten a 64-bit integer holds.
    if (decimals > 18)
        return x;
    std::int64_t factor = 1;
    for (int i = 0; i < decimals; ++i)
        factor *= 10;
    double y = x * static_cast<double>(factor);
    y += y > 0 ? 0.5 : -0.5;
    // 2^63 as a double: the first value outside the 64-bit range.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(y > -kLimit && y < kLimit))
        return x;
    return static_cast<double>(static_cast<std::int64_t>(y)) / static_cast<double>(factor);
}

CString TruncateDecimals(const CString& number, const CString& format) {
    int decimals = RunAfter(format, ".0", '0');
    if (decimals < 0)
        decimals = RunAfter(format, ".#", '#');
    if (decimals < 0)
        decimals = 0;
    const int point = number.Find('.');
    if (point < 0)
        return number;
    return number.Left(point) + "." + number.Mid(point + 1, decimals);
}

BOOL MatchesFieldType(const CString& value, const CString& type) {
    CString v = value, t = type;
    v.MakeUpper();
    t.MakeUpper();
    if (t == "$" || t == "D" || t == "D/T" || t == "%" || t.IsEmpty() || v.IsEmpty())
        return TRUE;
    const bool digits = t.Find('N') >= 0;
    const bool letters = t.Find('A') >= 0;
    const bool lettersOnly = t.Find('*') >= 0;
    for (int i = 0; i < v.GetLength(); ++i) {
        const char c = v[i];
        if (IsDecimalDigit(c)) {
            if (!digits && !(t == "A" && IsAsciiLetter(v[0])))
                return FALSE;
        } else if (lettersOnly) {
            if (!IsAsciiLetter(c))
                return FALSE;
        } else if (!letters) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL IsProvinceCode(const CString& code) {
    static constexpr const char* kCodes[] = {"AB", "BC", "MB", "NB", "NL", "NU", "NS",
                                             "NT", "ON", "PE", "QC", "SK", "YT"};
    CString upper = code;
    upper.MakeUpper();
    for (const char* known : kCodes)
        if (upper == known)
            return TRUE;
    return FALSE;
}

BOOL IsValidEmailAddress(const CString& address) {
    if (address.IsEmpty())
        return TRUE;
    CString a = address;
    a.MakeLower();
    const char first = a[0];
    const char last = a[a.GetLength() - 1];
    if (first == '.' || first == '@' || last == '.' || last == '@')
        return FALSE;
    const int at = a.Find('@');
    if (at < 0 || a.Find('@', at + 1) >= 0)
        return FALSE;
    const int dot = a.Find('.', at + 1);
    if (dot < 0 || dot == at + 1 || a.Find("..") >= 0)
        return FALSE;
    for (int i = 0; i < a.GetLength(); ++i) {
        const char c = a[i];
        const bool ok = (c >= 'a' && c <= 'z') || IsDecimalDigit(c) || c == '@' || c == '.' ||
                        c == '-' || c == '_' || IsAccentedAddressLetter(static_cast<unsigned char>(c));
        if (!ok)
            return FALSE;
    }
    return TRUE;
}

int GetDaysInTaxYear(DATE start) {
    const COleDateTime date(start);
    const int year = date.GetYear();
    if (year < 0)
        return 365;
    const double day = std::floor(start);
    if (IsLeapYear(year) && std::floor(COleDateTime(year, 2, 29, 0, 0, 0)) >= day)
        return 366;
    if (IsLeapYear(year + 1) && day >= std::floor(COleDateTime(year, 3, 1, 0, 0, 0)))
        return 366;
    return 365;
}

COleDateTime AddMonths(const COleDateTime& date, int months) {
    const int year = date.GetYear();
    const int month = date.GetMonth();
    const int day = date.GetDay();
    COleDateTime result;
    if (year < 0 || month < 0 || day < 0) {
        result.SetStatus(COleDateTime::invalid);
        return result;
    }
    const bool monthEnd = day == DaysInMonth(year, month);
    // Months counted from January of year 0, so that any count carries years.
    const long long total = static_cast<long long>(year) * 12 + (month - 1) + months +
                            (monthEnd ? 1 : 0);
    long long targetYear = total / 12;
    long long targetMonth = total % 12;
    if (targetMonth < 0) {
        targetMonth += 12;
        targetYear -= 1;
    }
    if (targetYear < 100 || targetYear > 9999) {
        result.SetStatus(COleDateTime::invalid);
        return result;
    }
    const int y = static_cast<int>(targetYear);
    const int m = static_cast<int>(targetMonth) + 1;
    if (monthEnd) {
        result.SetDate(y, m, 1);
        if (result.GetStatus() == COleDateTime::valid)
            result -= COleDateTimeSpan(1.0);
        return result;
    }
    result.SetDate(y, m, std::min(day, DaysInMonth(y, m)));
    return result;
}

#include <clocale>
#include <cstdlib>
#include <locale.h>

CString GetAppTitle(BOOL withBuild) {
    CString title = CString(product::kTitlePrefix) + product::kVersionText;
    if (withBuild)
        title += CString(" (") + product::kBuildNumber + ")";
    return title;
}

CString GetShortAppTitle() {
    return GetAppTitle(FALSE);
}

CString GetSoftwareIdFor(const CString& versionText) {
    // The second edition of a tax year is the one filed as "HL"; any other
    // edition files under "HV".
    CString id = versionText.Find(".2") >= 0 ? "HL" : "HV";
    return id + versionText.Mid(2, 2);
}

CString GetSoftwareId() {
    return GetSoftwareIdFor(product::kVersionText);
}

CString GetDefaultReturnFolder() {
    return sundry::SetDirectorySlashTail(sundry::GetMyDocumentsFolder()) + product::kProductName +
           "/T2 " + product::kVersionText;
}

CString GetFormTemplateName(sundry::FORM_TYPE form) {
    if (FormNumberOf(form) == forms::S101)
        return GetFormCodeName(forms::S100);
    CString name = GetFormCodeName(form);
    const int copy = name.Find("__");
    return copy >= 0 ? name.Left(copy) : name;
}

CString GetAT1ScheduleCode(sundry::FORM_TYPE form) {
    if (form == forms::AT1)
        return "000";
    if (form == forms::AT100)
        return "";
    return PadLeftZeros(sundry::GetNumberFromString(GetFormCodeName(form)), 3);
}

BOOL BrowseForFolder(CString& folder) {
    FolderChoiceRequest request;
    request.initialFolder = folder;
    CString chosen;
    if (!ChooseFolder(request, chosen))
        return FALSE;
    folder = chosen;
    return TRUE;
}

namespace {

// The C locale, made once; uselocale switches only the calling thread.
locale_t CLocale() {
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

} // namespace

double AtofC(const char* text) {
    return text ? ::strtod_l(text, nullptr, CLocale()) : 0.0;
}

CString FormatFixedC(double value, int decimals) {
    const locale_t previous = ::uselocale(CLocale());
    CString text;
    text.Format("%.*f", decimals, value);
    ::uselocale(previous);
    return text;
}

#include "Sundry/internal/VersionText.h"

#include <algorithm>
#include <array>
#include <climits>

namespace sundry::internal {
namespace {

constexpr int kMostParts = 4;
constexpr int kMostDigits = 9;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One "%d": blanks, a sign, digits (kept within int). False when no digit.
bool ReadNumber(const char*& at, int& number) {
    const char* p = at;
    while (IsSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (!IsDigit(*p))
        return false;
    long long value = 0; // held at INT_MAX + 1, so that INT_MIN still reads
    for (; IsDigit(*p); ++p)
        value = std::min(value * 10 + (*p - '0'), INT_MAX + 1LL);
    number = int(negative ? -value : std::min(value, (long long)INT_MAX));
    at = p;
    return true;
}

std::array<int, kMostParts> ReadParts(const CString& text) {
    std::array<int, kMostParts> parts{-1, -1, -1, -1};
    const char* at = text;
    for (int i = 0; i < kMostParts; ++i) {
        if (i > 0) {
            if (*at != '.')
                break;
            ++at;
        }
        if (!ReadNumber(at, parts[i]))
            break;
    }
    return parts;
}

} // namespace

bool ReadServerVersionText(const CString& body, CString& version) {
    CString text = body;
    text.Trim(" \t\r\n\v\f");
    int parts = 0;
    for (int i = 0; i < text.GetLength();) {
        int digits = 0;
        while (i < text.GetLength() && IsDigit(text[i]))
            ++i, ++digits;
        if (digits == 0 || digits > kMostDigits || ++parts > kMostParts)
            return false;
        if (i == text.GetLength())
            break;
        if (text[i] != '.' || i + 1 == text.GetLength())
            return false;
        ++i;
    }
    if (parts == 0)
        return false;
    version = text;
    return true;
}

int CompareVersionText(const CString& first, const CString& second) {
    const auto a = ReadParts(first), b = ReadParts(second);
    for (int i = 0; i < 3; ++i)
        if (a[i] != b[i])
            return a[i] > b[i] ? 1 : -1;
    return 0;
}

CString CutReleaseNotes(const CString& notes, const CString& installedVersion) {
    CString text = notes;
    const int installedAt = text.Find(">" + installedVersion);
    if (installedAt >= 0)
        text = text.Left(installedAt);
    CString kept;
    for (int start = 0; start < text.GetLength();) {
        int end = text.Find('\n', start);
        end = end < 0 ? text.GetLength() : end + 1;
        if (text[start] != '>') {
            CString line = text.Mid(start, end - start);
            if (line.Right(1) == "\n") {
                line = line.Left(line.GetLength() - 1);
                if (line.Right(1) == "\r")
                    line = line.Left(line.GetLength() - 1);
                line += "\r\n";
            }
            kept += line;
        }
        start = end;
    }
    return kept;
}

} // namespace sundry::internal

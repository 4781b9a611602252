#include "Ledgerly/shell/CommentText.h"

#include "Sundry/NumberHelpers.h"

#include <cctype>
#include <limits>

namespace comment_text {

namespace {

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool StartsWithNoCase(const CString& text, const CString& prefix) {
    return text.GetLength() >= prefix.GetLength() &&
           text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// An amount is read up to 2^63, the magnitude of the lowest sum.
constexpr std::uint64_t kAmountLimit = std::uint64_t{1} << 63;

// sum + amount or sum - amount, held at the 64-bit limits.
std::int64_t SaturatingAdd(std::int64_t sum, std::uint64_t amount, bool negative) {
    const __int128 result = negative ? static_cast<__int128>(sum) - amount
                                     : static_cast<__int128>(sum) + amount;
    return result > kMax ? kMax : result < kMin ? kMin : static_cast<std::int64_t>(result);
}

} // namespace

bool StripTotalLine(CString& text, const CString& prefix) {
    if (text.IsEmpty())
        return false;
    int last = text.GetLength() - 1;
    while (last >= 0 && IsBreak(text[last]))
        --last;
    if (last < 0) {
        text.Empty();
        return false;
    }
    int lineBreak = last;
    while (lineBreak >= 0 && !IsBreak(text[lineBreak]))
        --lineBreak;
    if (lineBreak >= 0) {
        const CString lastLine = text.Mid(lineBreak + 1, last - lineBreak);
        if (!StartsWithNoCase(lastLine, prefix))
            return false;
        // A CR LF pair is one break.
        int cut = lineBreak;
        if (text[lineBreak] == '\n' && lineBreak > 0 && text[lineBreak - 1] == '\r')
            --cut;
        text = text.Left(cut);
        return true;
    }
    if (StartsWithNoCase(text, prefix))
        text.Empty();
    return false;
}

std::int64_t AddUpAmounts(const CString& text) {
    const int length = text.GetLength();
    std::int64_t sum = 0;
    int at = 0;
    while (at < length) {
        const int dollar = text.Find('$', at);
        if (dollar < 0)
            break;
        bool negative = false;
        int before = dollar - 1;
        while (before >= 0 && IsBlank(text[before]))
            --before;
        if (before >= 0 && text[before] == '-')
            negative = true;
        int p = dollar + 1;
        while (p < length && IsBlank(text[p]))
            ++p;
        if (p < length && text[p] == '-') {
            negative = true;
            ++p;
            while (p < length && IsBlank(text[p]))
                ++p;
        }
        std::uint64_t amount = 0;
        bool digits = false;
        for (; p < length; ++p) {
            const char c = text[p];
            if (c >= '0' && c <= '9') {
                digits = true;
                const unsigned d = static_cast<unsigned>(c - '0');
                amount = amount > (kAmountLimit - d) / 10 ? kAmountLimit : amount * 10 + d;
            } else if (c != ',' && !IsBlank(c)) {
                break;
            }
        }
        if (digits)
            sum = SaturatingAdd(sum, amount, negative);
        at = p;
    }
    return sum;
}

CString FormatTotal(std::int64_t sum) {
    return "$" + sundry::FormatCurrency64(sum);
}

CString AppendTotalLine(const CString& text, const CString& prefix, const CString& total) {
    return text + "\r\n" + prefix + total;
}

} // namespace comment_text

#include "Ledgerly/forms/EditCommitRules.h"

#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Sundry/FieldValidation.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace edit_rules {

bool IsLinkColour(COLORREF colour) {
    return colour == kLinkGreen || colour == kLinkTeal;
}

bool IsCalcColour(COLORREF colour) {
    return colour == kCalcBlue || colour == kCalcBlueAlt;
}

bool IsReservedText(const CString& text) {
    return text.GetLength() == 1 && CString("%+-$=x").Find(text[0]) >= 0;
}

bool IsNeverCommitted(const CString& text) {
    return IsReservedText(text) || text == "X";
}

bool IsAreaCodeInvalid(const CString& phone) {
    CString digits = phone;
    digits.Remove('(');
    digits.Remove(')');
    digits.Remove('-');
    return !digits.IsEmpty() && digits != "0000000000" && digits.Left(3) == "000";
}

CString CheckBusinessNumber(const CString& text) {
    CString bn = text;
    bn.Remove(' ');
    if (!bn.IsEmpty() && (bn.GetLength() != 9 || !sundry::IsAllNumber(bn, FALSE)))
        return "Business number should be 9 digits.";
    return CString();
}

CString CheckAccountNumber(const CString& text) {
    if (!text.IsEmpty() && text.GetLength() != 4)
        return "The length of Account number should be 4, such as 0001.";
    return CString();
}

namespace {

// The text's leading whole number as the 64-bit conversion reads it: blanks,
// a sign, digits; 0 without digits; false when the digits do not fit.
bool ReadWholeNumber(const CString& text, std::int64_t* value) {
    int i = 0;
    while (i < text.GetLength() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.GetLength() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t magnitude = 0;
    const std::uint64_t limit =
        negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                 : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    for (; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned digit = unsigned(text[i] - '0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    *value = negative ? static_cast<std::int64_t>(0 - magnitude)
                      : static_cast<std::int64_t>(magnitude);
    return true;
}

} // namespace

NumberCommit ConvertNumberText(const CString& typed, const CString& format) {
    NumberCommit result;
    CString text = typed;
    if (!text.IsEmpty() && text[0] == '$')
        text = text.Mid(1);
    text.Remove(',');
    if (format != "CCA")
        text = TruncateDecimals(text, format);
    if (text.IsEmpty()) {
        result.empty = true;
        return result;
    }
    if (IsWholeNumberFormat(format)) {
        std::int64_t whole = 0;
        if (!ReadWholeNumber(text, &whole)) {
            result.overLimit = true;
            return result;
        }
        result.value = static_cast<double>(whole);
    } else {
        result.value = AtofC(text);
        if (!std::isfinite(result.value)) {
            result.overLimit = true;
            return result;
        }
    }
    if (result.value < 0 && format.Find('-') < 0 && format.Find(";(") < 0 &&
        format.Find(";[") < 0) {
        result.value = 0;
        text = "0";
    }
    if (format.Find('%') >= 0) {
        result.value /= 100.0;
        if (result.value > 1.0)
            result.value = 1.0;
        text = FormatFixedC(result.value, 6);
    }
    result.text = text;
    return result;
}

long StoredDaySerial(double oleDate) {
    long days = static_cast<long>(std::floor(oleDate));
    if (days <= 60)
        --days;
    return days;
}

KeyVerdict JudgeEditorKey(UINT virtualKey, COLORREF fontColour, bool ctrl, bool shift) {
    const bool link = IsLinkColour(fontColour);
    if (!link && !IsCalcColour(fontColour))
        return KeyVerdict::Pass;
    switch (virtualKey) {
    case vk::Tab:
    case vk::Return:
    case vk::Shift:
    case vk::Control:
    case vk::Prior:
    case vk::Next:
    case vk::Up:
    case vk::Down:
    case vk::F2:
        return KeyVerdict::Pass;
    default:
        break;
    }
    if (ctrl || shift)
        return KeyVerdict::Pass;
    return link ? KeyVerdict::RefuseLinked : KeyVerdict::RefuseCalculated;
}

MoveDecision DecideMove(UINT virtualKey, bool shift, bool verticalForm) {
    MoveDecision move;
    move.vertical = verticalForm;
    move.forward = !(virtualKey == vk::Up || (virtualKey == vk::Tab && shift));
    return move;
}

} // namespace edit_rules

// Tests of numbers, letter and digit shapes, and engine error texts.
#include "Sundry/FieldValidation.h"
#include "Sundry/internal/Characters.h"
#include "Sundry/internal/NoCase.h"

#include <string>

namespace sundry {

using namespace internal;

bool IsNumber(CString text) {
    const std::string& s = text.str();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = s[i];
        if (IsAsciiDigit(c) || c == '.' || (c == '-' && i == 0))
            continue;
        return false;
    }
    return true;
}

int IsAmount(CString text) {
    return IsNumber(text) ? 1 : 0;
}

int IsAllNumber(CString text, int digitsOnly) {
    const std::string& s = text.str();
    int points = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = s[i];
        if (IsAsciiDigit(c))
            continue;
        if (digitsOnly)
            return 0;
        if (c == '.' && ++points <= 1)
            continue;
        if (c == '-' && i == 0)
            continue;
        return 0;
    }
    return 1;
}

bool IsAlphNumberChar(CString text) {
    const CString upper = UpperCopy(text);
    for (const char c : upper.str()) {
        const unsigned char u = c;
        if (!IsAsciiUpper(u) && !IsAsciiDigit(u))
            return false;
    }
    return true;
}

bool IsValidAlphNumberFormat(CString text, CString format) {
    if (text.GetLength() != format.GetLength())
        return false;
    const std::string upperText = UpperCopy(text).str();
    const std::string upperFormat = UpperCopy(format).str();
    for (std::size_t i = 0; i < upperText.size(); ++i) {
        const unsigned char c = upperText[i];
        if (upperFormat[i] == 'A' && !IsAsciiUpper(c))
            return false;
        if (upperFormat[i] == 'N' && !IsAsciiDigit(c))
            return false;
    }
    return true;
}

bool IsFieldValueValid(CString text) {
    for (const char* error : {"!REF", "!VAL", "!NUL", "!DIVZRO", "!NME", "!NUM", "!NA", "!FMULA"})
        if (EqualNoCase(text, error))
            return false;
    return true;
}

} // namespace sundry

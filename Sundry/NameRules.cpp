// The character rules of names and address lines in the electronic filing.
// Bytes are Windows-1252 read as unsigned; 0xA6 to 0xBF (symbols, not
// letters) are refused.
#include "Sundry/FieldValidation.h"
#include "Sundry/TextHelpers.h"
#include "Sundry/internal/Characters.h"
#include "Sundry/internal/NoCase.h"

#include <string>
#include <string_view>

namespace sundry {

using namespace internal;

namespace {

enum InputKind { PersonName = 0, Name = 1, AddressLine = 2, FreeText = 3 };

constexpr unsigned char kEnDash = 0x96;
constexpr unsigned char kNoBreakSpace = 0xA0;

bool IsAllowedHighByte(unsigned char c) {
    return (c >= 0x80 && c <= 0xA5) || c >= 0xC0;
}

bool IsLetterDigitOrHigh(unsigned char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || IsAllowedHighByte(c);
}

bool Refuse(CString* message, const CString& part) {
    if (message)
        *message = part;
    return false;
}

// The first or last character of the text when it is one of the set, else 0.
unsigned char EndIn(std::string_view s, std::string_view set) {
    for (const unsigned char end : {s.front(), s.back()})
        if (IsOneOf(end, set))
            return end;
    return 0;
}

// Kinds 1 and 2: no care-of prefixes, no blank or mark at the ends, a
// closed set of characters.
bool VerifyNameOrAddress(std::string_view s, int kind, CString* message) {
    for (const char* prefix : {"A/S: ", "C/O: ", "A/S ", "C/O ", "A/S:", "C/O:", "A/S", "C/O"})
        if (s.find(prefix) != std::string_view::npos)
            return Refuse(message, prefix);
    if (const unsigned char end = EndIn(s, " -'"))
        return Refuse(message, CString(char(end)));
    if (kind == AddressLine) {
        if (const unsigned char end = EndIn(s, "#()"))
            return Refuse(message, CString(char(end)));
        if (s.find("  ") != std::string_view::npos)
            return Refuse(message, "Double Spaces");
    }
    for (const char c : s) {
        const unsigned char u = c;
        if (!IsLetterDigitOrHigh(u) && !IsOneOf(u, " -'\\/&."))
            return Refuse(message, CString(c));
    }
    const std::string_view endMarks = kind == AddressLine ? "-/&'\\()#" : "-/&'\\";
    if (const unsigned char end = EndIn(s, endMarks))
        return Refuse(message, CString(char(end)));
    return true;
}

// Kinds 0, 3 and any other: a wider set of characters, named in the
// message; a person's name may not start with a title.
bool VerifyPersonOrFreeText(std::string_view s, int kind, CString* message) {
    for (const char c : s) {
        const unsigned char u = c;
        if (u == '&' && kind != FreeText)
            return Refuse(message, "&");
        if (u == '\\' && kind == PersonName)
            return Refuse(message, "\\");
        if (!IsLetterDigitOrHigh(u) && !IsOneOf(u, " -'.\\&"))
            return Refuse(message, GetCharacterName(c));
    }
    if (kind != PersonName)
        return true;
    const auto startsWithTitle = [&](std::string_view title) {
        return s.size() > title.size() && IsOneOf(s[title.size()], " .") &&
               EqualNoCase(CString(s.substr(0, title.size())), CString(title));
    };
    for (const char* title : {"Dr", "Mr", "Rev"})
        if (startsWithTitle(title))
            return Refuse(message, CString(s.substr(0, std::string_view(title).size())));
    return true;
}

} // namespace

bool VerifyInput(CString text, int kind, CString* message) {
    const std::string_view s = text.str();
    if (s.empty())
        return true;
    const unsigned char first = s.front();
    if (!IsAsciiLetter(first) && !IsAsciiDigit(first))
        return Refuse(message, CString(static_cast<char>(first)));
    if (s.find(static_cast<char>(kEnDash)) != std::string_view::npos)
        return Refuse(message, CString(static_cast<char>(kEnDash)) + " : should be minus sign - ");
    if (static_cast<unsigned char>(s.back()) == kNoBreakSpace)
        return Refuse(message, CString(static_cast<char>(kNoBreakSpace)) +
                                   " space at the end, please remove ");
    if (kind == Name || kind == AddressLine)
        return VerifyNameOrAddress(s, kind, message);
    return VerifyPersonOrFreeText(s, kind, message);
}

} // namespace sundry

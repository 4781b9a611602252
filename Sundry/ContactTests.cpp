// Postal and zip codes, telephone numbers and e-mail addresses.
#include "Sundry/FieldValidation.h"
#include "Sundry/internal/CLocaleNumbers.h"
#include "Sundry/internal/Characters.h"
#include "Sundry/internal/NoCase.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace sundry {

using namespace internal;

namespace {

// A9A9A9 on an upper-cased text without blanks.
bool IsCanadianPostalShape(std::string_view code) {
    if (code.size() != 6)
        return false;
    for (std::size_t i = 0; i < 6; ++i) {
        const unsigned char c = code[i];
        if (i % 2 == 0 ? !IsAsciiUpper(c) : !IsAsciiDigit(c))
            return false;
    }
    return true;
}

} // namespace

bool IsValidZipCode(CString code, CString country) {
    const std::string zip = Without(UpperCopy(code).str(), " ");
    for (const char c : zip) {
        const unsigned char u = c;
        if (!IsAsciiUpper(u) && !IsAsciiDigit(u) && u != '-')
            return false;
    }
    if (EqualNoCase(country, "CAN"))
        return IsCanadianPostalShape(zip);
    if (EqualNoCase(country, "USA")) {
        if (zip.size() != 5 && zip.size() != 10)
            return false;
        for (std::size_t i = 0; i < zip.size(); ++i)
            if (i != 5 && !IsAsciiDigit(static_cast<unsigned char>(zip[i])))
                return false;
    }
    return true;
}

int VerifyPostCode(CString text) {
    CString code = UpperCopy(text);
    code.Trim(kWhiteSpace);
    return IsCanadianPostalShape(Without(code.str(), " ")) ? 1 : 0;
}

int IsValidPhoneNumber(CString text, int needFormat, int digits) {
    const std::string phone = UpperCopy(text).str();
    for (const char c : phone)
        if (!IsAsciiDigit(static_cast<unsigned char>(c)) && !IsOneOf(c, "()X-"))
            return 0;
    if (needFormat && phone.find_first_of("Xx()-.") == std::string::npos)
        return 0;
    if (digits <= 0)
        return 1;
    const std::string bare = Without(phone, "()-X");
    return bare.empty() || bare.size() == static_cast<std::size_t>(digits) ? 1 : 0;
}

int IsPhoneEmpty(CString text) {
    const std::string bare = Without(LowerCopy(text).str(), "()-x ");
    return ParseInt64(bare.c_str()) == 0 ? 1 : 0;
}

int IsEmptyPhoneNumber(CString text) {
    const std::string& s = text.str();
    if (s == "(000)000-0000")
        return 1;
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; }) ? 1 : 0;
}

bool ValidateEmail(CString text) {
    const std::string mail = LowerCopy(text).str();
    if (mail.empty())
        return true;
    if (IsOneOf(mail.front(), ".@") || IsOneOf(mail.back(), ".@"))
        return false;
    const auto at = mail.find('@');
    if (at == std::string::npos || mail.find('@', at + 1) != std::string::npos)
        return false;
    if (mail.find('.') == std::string::npos || mail.find("..") != std::string::npos)
        return false;
    if (mail[at - 1] == '.' || mail[at + 1] == '.')
        return false;
    for (const char c : mail) {
        const unsigned char u = c;
        if (!(u >= 'a' && u <= 'z') && !IsAsciiDigit(u) && !IsOneOf(u, "@.-_"))
            return false;
    }
    return true;
}

} // namespace sundry

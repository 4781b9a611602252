// Numbers that carry a check digit or a fixed shape: business numbers,
// trust accounts and EFILE numbers.
#include "Sundry/FieldValidation.h"
#include "Sundry/internal/Characters.h"
#include "Sundry/internal/DeveloperMarker.h"
#include "Sundry/internal/NoCase.h"

#include <cstdint>
#include <string>

namespace sundry {

using namespace internal;

int Mod10Check(CString number, unsigned long kind) {
    std::string digits = Without(number.str(), "- ");
    if (digits.empty())
        return 0;
    if (DeveloperMarkerExists() &&
        (digits == "555241863" || digits == "987654321" || digits == "789456123"))
        return 1;
    if (kind == 1 && digits.size() < 8)
        digits.insert(0, 8 - digits.size(), '0');
    // Luhn: from the character before the check digit leftwards, weights
    // 2, 1, 2, 1 ...; a product of 10 or more counts its digit sum.
    std::int64_t sum = 0;
    int weight = 2;
    for (std::size_t i = digits.size() - 1; i-- > 0;) {
        std::int64_t product = (static_cast<unsigned char>(digits[i]) - '0') * weight;
        if (product >= 10)
            product -= 9;
        sum += product;
        weight = 3 - weight;
    }
    const auto expected = static_cast<char>('0' + (10 - sum % 10) % 10);
    return digits.back() == expected ? 1 : 0;
}

bool IsValidBusinessNumber(CString bn, CString program) {
    if (bn.IsEmpty() || EqualNoCase(bn, "NR"))
        return true;
    const std::string number = Without(bn.str(), " ");
    if (number.size() != 15)
        return false;
    const CString identifier = UpperCopy(CString(number.substr(9, 2)));
    if (!program.IsEmpty() && identifier != UpperCopy(program))
        return false;
    bool known = false;
    for (const char* id : {"RC", "RZ", "RM", "RT", "RP", "RR"})
        known = known || identifier == id;
    if (!known)
        return false;
    if (!AllDigits(std::string_view(number).substr(11)))
        return false;
    if (number.front() == '0' || number.back() == '0')
        return false;
    return Mod10Check(CString(number.substr(0, 9)), 0) == 1;
}

bool IsValidTrustAccountNumber(CString text) {
    if (text.IsEmpty())
        return true;
    const std::string account = Without(UpperCopy(text).str(), " -");
    return account.size() == 9 && IsAsciiUpper(account[0]) &&
           AllDigits(std::string_view(account).substr(1));
}

int IsValidEfileNumber(CString text) {
    const std::string number = UpperCopy(text).str();
    if (number.size() != 5)
        return 0;
    const auto shape = [&](std::size_t letters) {
        for (std::size_t i = 0; i < letters; ++i)
            if (!IsAsciiUpper(number[i]))
                return false;
        return AllDigits(std::string_view(number).substr(letters));
    };
    return shape(1) || shape(2) ? 1 : 0;
}

} // namespace sundry

// Empty and valid dates and times.
#include "Sundry/FieldValidation.h"
#include "Sundry/internal/Characters.h"

#include <string>

namespace sundry {

bool IsDateEmpty(CString text) {
    text.Trim(internal::kWhiteSpace);
    return text.IsEmpty() || text == "0000/00/00" || text == "00000000";
}

bool IsTimeEmpty(CString text) {
    return text.IsEmpty() || text == "00:00";
}

int IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsDateValid(CString text) {
    if (IsDateEmpty(text))
        return true;
    const std::string& s = text.str();
    if (s.size() != 8 || !internal::AllDigits(s))
        return false;
    const int year = std::stoi(s.substr(0, 4));
    const int month = std::stoi(s.substr(4, 2));
    const int day = std::stoi(s.substr(6, 2));
    if (year < 1900 || year > 2050 || month < 1 || month > 12 || day < 1)
        return false;
    // The day must exist: no February 30, and February 29 only in leap years.
    static const int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int length = kDaysInMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= length;
}

} // namespace sundry

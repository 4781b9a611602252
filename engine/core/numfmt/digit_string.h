// The decimal digits of a number for display, from one correctly rounded
// 15-digit conversion, cut to a count of decimals or significant digits
// and rounded half up on those digits.
#pragma once

#include <string>

struct DigitText {
    std::string digits; // significant digits; empty for zero
    int intDigits = 0;  // digits before the decimal point (may be <= 0)
};

DigitText DigitString(double magnitude, bool scientific, int count);

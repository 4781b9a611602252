// Reading numbers as a user types them, with the characters of the
// regional table (mode 0) or the fixed one (other modes). The collected
// text is converted without the C locale; a number out of the double range
// is no number.
#pragma once

// The built-in number formats a typed number implies.
inline constexpr int kImpliedCurrency = 5;
inline constexpr int kImpliedCurrencyDecimals = 7;
inline constexpr int kImpliedPercent = 9;
inline constexpr int kImpliedPercentDecimals = 10;
inline constexpr int kImpliedScientific = 11;
inline constexpr int kImpliedFraction = 13;

// Reads one number at *cursor and moves the cursor behind it. With
// stopAtPoint the scan fails at a decimal point or an exponent. A number
// directly followed by a letter, a decimal point, "!", "\" or ":" is
// refused.
bool ScanNumber(const char** cursor, double* number, int mode, bool stopAtPoint);

struct CWBPlainNumber {
    double value = 0;
    bool hadPoint = false;
    bool hadExponent = false;
};
// The whole text (blanks around it allowed) as one plain number.
bool ParsePlainNumber(const char* text, CWBPlainNumber* number);

// The whole text as a typed number: a sign or "(", a currency symbol before
// or after, digit groups, a decimal point, an exponent, a percent sign.
// The implied format (currency, percent, scientific) is written only when
// there is one.
bool ParseTypedNumber(const char* text, int mode, double* value, int* impliedFormat);
// "whole numerator/denominator", or "numerator/denominator" when the bar
// may stand alone (a "/" bar only in a cell with a fraction format).
bool ParseTypedFraction(const char* text, int mode, bool barAlone, double* value);

// Reading plain numbers: blanks, an optional sign, digits with one decimal
// point, and an optional exponent. The text is converted without the C
// locale; a number out of the double range is no number.
#pragma once

// Reads one number at *cursor and moves the cursor behind it. With
// stopAtPoint the scan fails at a decimal point. A number directly
// followed by a letter, a decimal point, "!", "\" or ":" is refused.
bool ScanNumber(const char** cursor, double* number, int mode, bool stopAtPoint);

struct CWBPlainNumber {
    double value = 0;
    bool hadPoint = false;
    bool hadExponent = false;
};
// The whole text (blanks around it allowed) as one plain number.
bool ParsePlainNumber(const char* text, CWBPlainNumber* number);

// A number in the general ("%G") form, free of the C locale.
#pragma once

// Room that any call needs, terminator included.
constexpr int kGeneralNumberBufferSize = 32;

// Writes value with `digits` significant digits (1 to 17) in the general
// form: fixed notation while the exponent lies between -5 and digits - 1,
// else scientific with an upper-case "E" and at least two exponent digits;
// trailing zeros dropped. Answers the length. Mode 0 asks for the regional
// characters and any other mode for the fixed ones; both are the fixed
// "+", "-", "." and "E" for now.
int FormatGeneralNumber(char* buffer, double value, int digits, int mode);

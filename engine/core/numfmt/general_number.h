// A number in the general ("%G") form, free of the C locale.
#pragma once

// Room that any call needs, terminator included.
constexpr int kGeneralNumberBufferSize = 32;

// Writes value with `digits` significant digits (1 to 17) in the general
// form: fixed notation while the exponent lies between -5 and digits - 1,
// else scientific with an upper-case "E" and at least two exponent digits;
// trailing zeros dropped. Answers the length. The plus, minus, decimal
// point and exponent characters come from the format-code table of the
// mode: the fixed one in modes 1 and 2, the regional one otherwise.
int FormatGeneralNumber(char* buffer, double value, int digits, int mode);

// The floating-point exception mask around calls from a host that may have
// unmasked some. Control words use the exception-mask bits of the run time
// the hosts know: 0x01 inexact, 0x02 underflow, 0x04 overflow, 0x08 divide
// by zero, 0x10 invalid, 0x80000 denormal; a set bit masks.
#pragma once

inline constexpr unsigned kFpuAllExceptionsMasked = 0x8001F;

// Masks every floating-point exception; answers the previous control word.
unsigned MaskFpuExceptions();
// Puts back a word MaskFpuExceptions answered.
void RestoreFpuExceptions(unsigned word);

// Helpers the mathematics family shares with the text and financial ones.
#pragma once

#include "platform/types.h"

// 10^n: the table for 0..16, repeated squaring beyond (reciprocal for a
// negative n).
double PowerOfTen(int n);

// ROUND's arithmetic on a finite x: halves go away from zero after the
// 1 + 2^-52 nudge; digits beyond -1000..1000 act as those bounds. DOLLAR,
// FIXED and DB round with it as well.
double RoundToDigits(double x, LONG digits);

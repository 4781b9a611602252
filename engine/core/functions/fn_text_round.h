// Rounding "with ROUND", as DOLLAR, FIXED and DB do: the ROUND record itself
// runs on a pair of values, so the nudge and the edge cases are its own.
#pragma once

// x rounded to digits decimals (negative: tens, hundreds, ...); not a
// number when ROUND answers an error.
double RoundWithRoundFunction(double x, long digits);

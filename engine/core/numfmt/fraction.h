// The free-denominator fraction of a number's fractional part f: the first
// denominator below maxDenominator whose error falls below 1e-14, else the
// closest fraction, the smaller denominator winning ties. Found through
// the continued fraction of f, in time that does not grow with the bound.
#pragma once

struct Fraction {
    long long numerator = 0;
    long long denominator = 1;
};

Fraction BestFraction(double f, long long maxDenominator);
// The plain search over every denominator, for checking the above.
Fraction BestFractionBySearch(double f, long long maxDenominator);

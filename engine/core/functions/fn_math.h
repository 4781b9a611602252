// The mathematics family's pieces, registered together by
// RegisterMathFunctions in a fixed order.
#pragma once

class FuncRegistry;

void RegisterMathRounding(FuncRegistry& registry);
void RegisterMathSums(FuncRegistry& registry);

// 10^n: the table for 0..16, repeated squaring beyond (reciprocal for a
// negative n).
double PowerOfTen(int n);

// The evaluator's operators on two adjacent stack slots (left, then
// right) or one. Each leaves its result in the left (or only) slot; a
// failed conversion leaves the first error there.
#pragma once

#include "engine/core/model/value.h"

// ptgAdd .. ptgRange (base codes 0x03 to 0x11). The right slot is left
// empty.
void ApplyBinaryOperator(BYTE baseCode, CWBValue* pair);
// ptgUplus, ptgUminus, ptgPercent.
void ApplyUnaryOperator(BYTE baseCode, CWBValue& operand);

// L^R with the floating-point error indicator checked: an invalid
// operation, a division by zero or an overflow, and any result that is not
// finite, give #NUM!. Underflow is no error.
bool CheckedPower(double base, double exponent, double* result);

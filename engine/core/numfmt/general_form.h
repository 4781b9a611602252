// A number in the general ("%G") form at a given precision, locale-free,
// with the plus, minus, decimal point and exponent characters of the fixed
// (modes 1 and 2) or the regional format table. Stands for the cell
// model's FormatGeneralNumber until the formatter is wired to it.
#pragma once

#include <string>

std::string GeneralForm(double value, int digits, int mode);

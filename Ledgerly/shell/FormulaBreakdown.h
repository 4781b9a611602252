// The developer tool's breakdown of a formula into the parts worth seeing
// with their values: references, conditions and calls of the functions
// whose arguments it goes into (IF, AND, OR, SUM, SUMIF, COUNTIF, LOOKUP,
// VLOOKUP, MAX, MIN); constants are left out. The tool's window shows each
// part's value beside it.
#pragma once

#include "platform/cstring.h"

#include <vector>

void BreakDownFormula(const CString& formula, std::vector<CString>& parts);

// An empty text, a quoted text of at least two characters, or digits with
// at most one "." and an optional trailing "%".
bool IsFormulaConstant(const CString& text);

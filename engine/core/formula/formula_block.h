// Compiled formulas as blocks of their own (names, rules, parser results):
// the header, then the tokens, in one block of the block heap.
#pragma once

#include "engine/core/model/fmla_cell.h"

// A block for length token bytes, its header set and flags 0. Throws
// CWSMemoryException; the OrNull form answers null instead.
CWBFormula* NewFormula(int length);
CWBFormula* NewFormulaOrNull(int length);
CWBFormula* NewFormula(const BYTE* tokens, int length, BYTE flags);
void FreeFormula(CWBFormula* formula);

// Same length and token bytes; the flags do not count.
bool FormulaEquals(const CWBFormula& a, const CWBFormula& b);
// A copy with flag bits 0 and 1 only.
CWBFormula* CloneFormula(const CWBFormula& formula);

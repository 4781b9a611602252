// The range and criterion arguments of COUNTIF and SUMIF.
#pragma once

#include "engine/core/functions/func_args.h"

class CWBSheet;

// The criterion (dereferenced) must be a number or a text, the range a
// single cell or an area. On failure the call ends in the first error and
// the answer is false.
bool CheckCriteriaArgs(const CWBArgs& args, int rangeSlot, int criterionSlot, CWBSheet** sheet,
                       CWBRange* range);

// The reference adjustment the range operations call after cells moved
// or were copied.
#pragma once

#include "engine/core/model/ranges.h"
#include "platform/types.h"

class CWBBook;
class CWBSheet;
class CWBSheetIter;

// Block `source` moved by the shifts on the selected sheets: every formula
// of the book follows (MoveRange).
void AdjustForShift(CWBSheetIter& iter, const CWBRange& source, LONG rowShift, LONG colShift,
                    bool overwrite, int edgeOption);
// A block moved within one sheet (CopyRange of a moved block).
void AdjustForMove(CWBSheet& sheet, const CWBRange& source, const CWBRange& target);
// Formulas copied from `source` and repeated over `target`.
void AdjustForCopy(CWBSheet& sheet, const CWBRange& target, LONG rowShift, LONG colShift,
                   const CWBRange& source);

// The part of a range that a text or HTML export writes: whole rows and
// whole columns shrink to the cells the sheet stores.
#pragma once

#include "engine/core/model/ranges.h"

class CWBSheet;

// Whole rows and columns: the used range; whole rows: up to the last stored
// column of those rows; whole columns: up to the last row with a cell in
// them. row2 < row1 or col2 < col1 when nothing is left.
CWBRange ExportedPart(const CWBSheet& sheet, const CWBRange& range);

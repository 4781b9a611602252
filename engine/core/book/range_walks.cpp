// The range operations' side of the reference walks.
#include "engine/core/book/range_walks.h"

#include "engine/core/calc/ref_walk_move.h"
#include "engine/core/calc/ref_walk_range.h"

void AdjustForShift(CWBSheetIter& iter, const CWBRange& source, LONG rowShift, LONG colShift,
                    bool overwrite, int edgeOption) {
    // The walk takes the source as four separate numbers, in the order first row, first column,
    // last row, last column.
    CWBRangeWalk::Run(iter, source.row1, source.col1, source.row2, source.col2, rowShift, colShift,
                      overwrite, edgeOption);
}

void AdjustForMove(CWBSheet& sheet, const CWBRange& source, const CWBRange& target) {
    CWBMoveWalk::Run(sheet, source, target);
}

void AdjustForCopy(CWBSheet& sheet, const CWBRange& target, LONG rowShift, LONG colShift,
                   const CWBRange& source) {
    // Target comes first and source last. Both are CWBRange, so swapping them would compile
    // without a warning.
    CWBCopyWalk::RunForTarget(sheet, target, rowShift, colShift, source);
}

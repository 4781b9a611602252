// The incremental walk's test: a formula whose inputs did not change since
// the last recalculation keeps its value without being evaluated. The walk
// asks it of nearly every formula after an edit, so its first step, on the
// rows and marks the chain noted in the cell, is inline; the references are
// read one by one only when that step finds the cell may read a change.
#pragma once

#include "engine/core/book/sheet.h"
#include "engine/core/model/fmla_cell.h"

class CWBBook;

// Whether a cell may read a change, from its calculation flags and row
// spans: it reads other sheets, its rows meet the rows changed on its
// sheet, or it uses names while one changed.
template <class Row>
bool MayReadAChange(WORD flags, const Row firstSpan[2], const Row secondSpan[2],
                    const CWBDirtyRanges& dirty, bool namesChanged) {
    return (flags & CWBFmlaCell::kHas3D) != 0 ||
           ((flags & CWBFmlaCell::kFirstSpanValid) != 0 &&
            dirty.IsRowSpanDirty(firstSpan[0], firstSpan[1])) ||
           ((flags & CWBFmlaCell::kSecondSpanValid) != 0 &&
            dirty.IsRowSpanDirty(secondSpan[0], secondSpan[1])) ||
           ((flags & CWBFmlaCell::kUsesNames) != 0 && namesChanged);
}

inline bool MayReadAChange(const CWBFmlaCell& cell, CWBSheet& own, bool namesChanged) {
    return MayReadAChange(cell.GetCalcFlags(), cell.m_firstSpan, cell.m_secondSpan,
                          own.GetDirtyRanges(), namesChanged);
}

// Whether a reference of the cell's list meets a change.
bool ReadsAChange(CWBBook& book, const CWBFmlaCell& cell, CWBSheet& own);

// Whether the incremental walk may pass over the cell: its inputs did not
// change. Only asked for cells neither volatile nor dirty.
inline bool MaySkipCell(CWBBook& book, const CWBFmlaCell& cell, bool namesChanged) {
    CWBSheet* own = cell.GetSheet();
    return own != nullptr &&
           (!MayReadAChange(cell, *own, namesChanged) || !ReadsAChange(book, cell, *own));
}

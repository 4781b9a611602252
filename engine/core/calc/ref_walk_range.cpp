#include "engine/core/calc/ref_walk_range.h"

#include "engine/core/book/book.h"
#include "engine/core/book/iterators.h"

#include <utility>

CWBRangeWalk::CWBRangeWalk(CWBBook& book, std::vector<int> selected, const CWBRange& source,
                           LONG rowShift, LONG colShift, bool overwrite, int edgeOption)
    : CWBRefWalk(book), m_selected(CWBBook::kMaxSheets, false),
      m_source(source), m_target{source.row1 + rowShift, source.col1 + colShift,
                                 source.row2 + rowShift, source.col2 + colShift},
      m_dr(rowShift), m_dc(colShift), m_overwrite(overwrite), m_edge(edgeOption) {
    for (int sheet : selected)
        if (sheet >= 0 && sheet < CWBBook::kMaxSheets)
            m_selected[static_cast<size_t>(sheet)] = true;
}

void CWBRangeWalk::Run(CWBSheetIter& iter, LONG row1, LONG col1, LONG row2, LONG col2,
                       LONG rowShift, LONG colShift, bool overwrite, int edgeOption) {
    if (iter.GetBook() == nullptr)
        return;
    // A copy, so the caller's iteration is left where it was.
    CWBSheetIter selected = iter;
    std::vector<int> sheets;
    selected.Reset();
    while (selected.Next() != 0)
        sheets.push_back(selected.GetIndex());
    RunOnSheets(*iter.GetBook(), sheets, {row1, col1, row2, col2}, rowShift, colShift, overwrite,
                edgeOption);
}

void CWBRangeWalk::RunOnSheets(CWBBook& book, const std::vector<int>& sheets,
                               const CWBRange& source, LONG rowShift, LONG colShift, bool overwrite,
                               int edgeOption) {
    if (rowShift == 0 && colShift == 0)
        return;
    // The walk moves drawing-object anchors with the block too, so the
    // objects are not moved a second time by themselves.
    CWBRangeWalk walk(book, sheets, source, rowShift, colShift, overwrite, edgeOption);
    walk.WalkBook();
    // The chain keeps its order by cell position: cells moved.
    book.SetFlags(CWBBook::kChainChanged);
}

bool CWBRangeWalk::IsSelected(int sheet) const {
    return sheet >= 0 && sheet < static_cast<int>(m_selected.size()) &&
           m_selected[static_cast<size_t>(sheet)];
}

int CWBRangeWalk::AdjustCell(Ref& ref) {
    if (!IsSelected(ref.sheet1))
        return kUnchanged;
    if (CellIn(ref, true, m_source))
        return MoveCell(ref, m_dr, m_dc);
    if (m_overwrite && CellIn(ref, true, m_target))
        return kLost;
    return kUnchanged;
}

int CWBRangeWalk::AdjustArea(Ref& ref) {
    if (!IsSelected(ref.sheet1) || !IsSelected(ref.sheet2))
        return kUnchanged;
    // A relative part of a name is an offset, not a place: it lies in the
    // overwritten target only when the target spans its whole axis, and it
    // never lies before the block.
    auto partIn = [&](LONG v, bool rel, LONG lo, LONG hi, LONG max) {
        return m_relativeMode && rel ? lo == 0 && hi == max : v >= lo && v <= hi;
    };
    const bool inTarget = partIn(ref.row1, ref.relRow1, m_target.row1, m_target.row2, kWBMaxRow) &&
                          partIn(ref.row2, ref.relRow2, m_target.row1, m_target.row2, kWBMaxRow) &&
                          partIn(ref.col1, ref.relCol1, m_target.col1, m_target.col2, kWBMaxCol) &&
                          partIn(ref.col2, ref.relCol2, m_target.col1, m_target.col2, kWBMaxCol);
    auto endsBefore = [&](LONG v, bool rel, LONG start) {
        return !(m_relativeMode && rel) && v < start;
    };
    if (m_overwrite && inTarget &&
        (endsBefore(ref.row2, ref.relRow2, m_source.row1) ||
         endsBefore(ref.col2, ref.relCol2, m_source.col1)))
        return kLost;
    const Ref before = ref;
    if (AreaIn(ref, m_source) && !(m_dr != 0 && ref.CoversWholeColumns()) &&
        !(m_dc != 0 && ref.CoversWholeRows())) {
        // Edge option 1: an area starting on the block's first row (column)
        // keeps that corner and grows over the inserted cells.
        const bool keepFirst = m_edge == kEdgeGrowFirst &&
                               ((m_dc == 0 && ref.row1 == m_source.row1 && ref.row2 > ref.row1) ||
                                (m_dr == 0 && ref.col1 == m_source.col1 && ref.col2 > ref.col1));
        if (!keepFirst) {
            ref.row1 = MovePart(ref.row1, ref.relRow1, m_dr);
            ref.col1 = MovePart(ref.col1, ref.relCol1, m_dc);
        }
        ref.row2 = MovePart(ref.row2, ref.relRow2, m_dr);
        ref.col2 = MovePart(ref.col2, ref.relCol2, m_dc);
    } else if (m_dc == 0) {
        if (AdjustAlongAxis(ref, true) == kUnchanged)
            return kUnchanged;
    } else if (m_dr == 0) {
        if (AdjustAlongAxis(ref, false) == kUnchanged)
            return kUnchanged;
    } else {
        return kUnchanged;
    }
    if (ref.row1 == before.row1 && ref.col1 == before.col1 && ref.row2 == before.row2 &&
        ref.col2 == before.col2)
        return kUnchanged;
    return IsValid(ref) ? kRewritten : kLost;
}

int CWBRangeWalk::AdjustAlongAxis(Ref& ref, bool rows) {
    // Views of the area along the shift's axis (a) and across it (x).
    LONG& a1 = rows ? ref.row1 : ref.col1;
    LONG& a2 = rows ? ref.row2 : ref.col2;
    const bool rel1 = rows ? ref.relRow1 : ref.relCol1;
    const bool rel2 = rows ? ref.relRow2 : ref.relCol2;
    const LONG x1 = rows ? ref.col1 : ref.row1;
    const LONG x2 = rows ? ref.col2 : ref.row2;
    const LONG s1 = rows ? m_source.row1 : m_source.col1;
    const LONG s2 = rows ? m_source.row2 : m_source.col2;
    const LONG sx1 = rows ? m_source.col1 : m_source.row1;
    const LONG sx2 = rows ? m_source.col2 : m_source.row2;
    const LONG t1 = rows ? m_target.row1 : m_target.col1;
    const LONG t2 = rows ? m_target.row2 : m_target.col2;
    const LONG shift = rows ? m_dr : m_dc;
    const bool whole = rows ? ref.CoversWholeColumns() : ref.CoversWholeRows();
    const bool xRelative =
        m_relativeMode && (rows ? ref.relCol1 || ref.relCol2 : ref.relRow1 || ref.relRow2);
    if (whole || !(xRelative || (x1 >= sx1 && x2 <= sx2)))
        return kUnchanged;
    auto inSource = [&](LONG v, bool rel) {
        return (m_relativeMode && rel) || (v >= s1 && v <= s2);
    };
    // A block that stops short of the sheet's end can be moved past the
    // area's other corner: the area then stays as it was, never reversed.
    auto setInOrder = [&](LONG n1, LONG n2) {
        if (!(m_relativeMode && (rel1 || rel2)) && n1 > n2)
            return kUnchanged;
        a1 = n1;
        a2 = n2;
        return kRewritten;
    };
    // Relative parts (offsets) are never compared with the block's rows.
    const bool abs1 = !(m_relativeMode && rel1);
    const bool abs2 = !(m_relativeMode && rel2);
    if (inSource(a1, rel1) && abs1) {
        if (m_edge == kEdgeGrowFirst && a1 == s1)
            return kUnchanged;
        return setInOrder(MovePart(a1, rel1, shift), a2);
    }
    const bool growBefore = m_edge == kEdgeGrowBefore && abs1 && abs2 && s1 == a2 + 1 && a2 > a1;
    if ((inSource(a2, rel2) && abs2) || growBefore) {
        if (m_overwrite && shift < 0 && abs1 && a1 < s1) {
            // Cells between the target and the block stay in place: moving
            // the last corner onto the target would drop them.
            if (t2 < s1 - 1)
                return kUnchanged;
            // The cells between the first corner and the block were
            // overwritten: the area now starts where the block landed.
            if (a1 >= t1)
                return setInOrder(t1, MovePart(a2, rel2, shift));
        }
        return setInOrder(a1, MovePart(a2, rel2, shift));
    }
    // The area runs from before the target into its overwritten cells: it
    // ends where the target starts. One that starts inside the target or
    // reaches past it keeps its cells and stays.
    if (m_overwrite && shift < 0 && abs1 && abs2 && a1 < t1 && a2 >= t1 && a2 <= t2) {
        a2 = t1 - 1;
        return kRewritten;
    }
    return kUnchanged;
}

#include "engine/core/calc/ref_walk_move.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"

CWBMoveWalk::CWBMoveWalk(CWBBook& book, int sheet, const CWBRange& source, const CWBRange& target)
    : CWBRefWalk(book), m_sheetIndex(sheet), m_source(source), m_target(target),
      m_dr(target.row1 - source.row1), m_dc(target.col1 - source.col1) {}

void CWBMoveWalk::Run(CWBSheet& sheet, const CWBRange& source, const CWBRange& target) {
    CWBBook* book = sheet.GetBook();
    if (book == nullptr)
        return;
    const int index = book->IndexOfSheet(&sheet);
    if (index < 0)
        return;
    CWBMoveWalk walk(*book, index, source, target);
    walk.Walk(index, index, {0, 0, kWBMaxRow, kWBMaxCol}, true, false);
    // The chain keeps its order by cell position: cells moved.
    book->SetFlags(CWBBook::kChainChanged);
}

int CWBMoveWalk::AdjustCell(Ref& ref) {
    if (ref.sheet1 != m_sheetIndex)
        return kUnchanged;
    if (CellIn(ref, true, m_source))
        return MoveCell(ref, m_dr, m_dc);
    return CellIn(ref, true, m_target) ? kLost : kUnchanged;
}

int CWBMoveWalk::AdjustArea(Ref& ref) {
    if (ref.sheet1 != m_sheetIndex || ref.sheet2 != m_sheetIndex)
        return kUnchanged;
    const Ref before = ref;
    if (AreaIn(ref, m_source)) {
        ref.row1 = MovePart(ref.row1, ref.relRow1, m_dr);
        ref.col1 = MovePart(ref.col1, ref.relCol1, m_dc);
        ref.row2 = MovePart(ref.row2, ref.relRow2, m_dr);
        ref.col2 = MovePart(ref.col2, ref.relCol2, m_dc);
    } else if (AreaIn(ref, m_target)) {
        return kLost;
    } else if (m_dc == 0 && m_dr != 0 && !ref.CoversWholeColumns() && ref.col1 >= m_source.col1 &&
               ref.col2 <= m_source.col2) {
        // A corner inside the block follows it while the area stays whole.
        if (CellIn(ref, true, m_source) && ref.row1 + m_dr <= ref.row2)
            ref.row1 = MovePart(ref.row1, ref.relRow1, m_dr);
        else if (CellIn(ref, false, m_source) && ref.row2 + m_dr >= ref.row1)
            ref.row2 = MovePart(ref.row2, ref.relRow2, m_dr);
    } else if (m_dr == 0 && m_dc != 0 && !ref.CoversWholeRows() && ref.row1 >= m_source.row1 &&
               ref.row2 <= m_source.row2) {
        if (CellIn(ref, true, m_source) && ref.col1 + m_dc <= ref.col2)
            ref.col1 = MovePart(ref.col1, ref.relCol1, m_dc);
        else if (CellIn(ref, false, m_source) && ref.col2 + m_dc >= ref.col1)
            ref.col2 = MovePart(ref.col2, ref.relCol2, m_dc);
    }
    if (ref.row1 == before.row1 && ref.col1 == before.col1 && ref.row2 == before.row2 &&
        ref.col2 == before.col2)
        return kUnchanged;
    return IsValid(ref) ? kRewritten : kLost;
}

CWBCopyWalk::CWBCopyWalk(CWBBook& book, const CWBRange& target, LONG rowShift, LONG colShift,
                         const CWBRange& source)
    : CWBRefWalk(book), m_target(target), m_source(source), m_rowShift(rowShift),
      m_colShift(colShift) {
    // Pasted references into other books keep their relative sense too.
    SetAdjustAllBooks(true);
}

void CWBCopyWalk::RunForTarget(CWBSheet& sheet, const CWBRange& target, LONG rowShift,
                               LONG colShift, const CWBRange& source) {
    CWBBook* book = sheet.GetBook();
    if (book == nullptr)
        return;
    const int index = book->IndexOfSheet(&sheet);
    if (index < 0)
        return;
    CWBCopyWalk walk(*book, target, rowShift, colShift, source);
    walk.Walk(index, index, target, false, false);
}

void CWBCopyWalk::WalkTokens() {
    // The tile that holds the formula at hand.
    const LONG height = m_source.row2 - m_source.row1 + 1;
    const LONG width = m_source.col2 - m_source.col1 + 1;
    m_dr = m_rowShift + (height > 0 ? (m_row - m_target.row1) / height * height : 0);
    m_dc = m_colShift + (width > 0 ? (m_col - m_target.col1) / width * width : 0);
    CWBRefWalk::WalkTokens();
}

int CWBCopyWalk::AdjustCell(Ref& ref) {
    return AdjustArea(ref);
}

int CWBCopyWalk::AdjustArea(Ref& ref) {
    // Relative parts of ptgRefN and ptgAreaN are offsets already.
    if (m_relativeMode)
        return kUnchanged;
    const Ref before = ref;
    const bool keepRows = ref.CoversWholeColumns() && ref.row1 != ref.row2;
    const bool keepCols = ref.CoversWholeRows() && ref.col1 != ref.col2;
    if (!keepRows) {
        if (ref.relRow1)
            ref.row1 += m_dr;
        if (ref.relRow2)
            ref.row2 += m_dr;
    }
    if (!keepCols) {
        if (ref.relCol1)
            ref.col1 += m_dc;
        if (ref.relCol2)
            ref.col2 += m_dc;
    }
    if (ref.row1 == before.row1 && ref.col1 == before.col1 && ref.row2 == before.row2 &&
        ref.col2 == before.col2)
        return kUnchanged;
    return IsValid(ref) ? kRewritten : kLost;
}

// The reference rules for a block moved on one sheet (CWBMoveWalk) and for
// formulas pasted over a target range (CWBCopyWalk).
#pragma once

#include "engine/core/calc/ref_walk.h"

class CWBMoveWalk : public CWBRefWalk {
public:
    CWBMoveWalk(CWBBook& book, int sheet, const CWBRange& source, const CWBRange& target);

    // The block `source` of the sheet now lies at `target` (the cells have
    // moved): the sheet's formulas and the book's names and rules follow;
    // references into the overwritten target are lost.
    static void Run(CWBSheet& sheet, const CWBRange& source, const CWBRange& target);

protected:
    int AdjustCell(Ref& ref) override;
    int AdjustArea(Ref& ref) override;

private:
    int m_sheetIndex;
    CWBRange m_source;
    CWBRange m_target;
    LONG m_dr;
    LONG m_dc;
};

class CWBCopyWalk : public CWBRefWalk {
public:
    CWBCopyWalk(CWBBook& book, const CWBRange& target, LONG rowShift, LONG colShift,
                const CWBRange& source);

    // The formulas of `source` were pasted over `target`, the block repeated
    // as tiles; (rowShift, colShift) is where the first tile landed from
    // the source. The relative parts of every formula inside the target
    // move by their tile's offset.
    static void RunForTarget(CWBSheet& sheet, const CWBRange& target, LONG rowShift, LONG colShift,
                             const CWBRange& source);

protected:
    void WalkTokens() override;
    int AdjustCell(Ref& ref) override;
    int AdjustArea(Ref& ref) override;

private:
    CWBRange m_target;
    CWBRange m_source;
    LONG m_rowShift;
    LONG m_colShift;
    LONG m_dr = 0; // the offsets of the formula at hand
    LONG m_dc = 0;
};

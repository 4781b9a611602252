// The reference rules for cells shifted by an insertion or a deletion:
// references into the moved block follow it, references into the part of
// the target it overwrites are lost, areas along the shift grow or shrink.
#pragma once

#include "engine/core/calc/ref_walk.h"

#include <vector>

class CWBSheetIter;

class CWBRangeWalk : public CWBRefWalk {
public:
    // How an area that starts or ends at the block's edge treats inserted
    // cells: 0 moves it with the block, 1 keeps its first corner when it
    // starts on the block's first row (column) so it grows, 2 also lets an
    // area that ends just before the block grow over the inserted cells.
    enum EdgeOption : int { kEdgeMove = 0, kEdgeGrowFirst = 1, kEdgeGrowBefore = 2 };

    // `selected`: the sheet indexes the block moves on.
    CWBRangeWalk(CWBBook& book, std::vector<int> selected, const CWBRange& source, LONG rowShift,
                 LONG colShift, bool overwrite, int edgeOption);

    // Rows row1..row2 and columns col1..col2 of the iterator's sheets moved
    // by the shifts (the cells have moved already): every formula of the
    // book, names, rules and drawing-object anchors follow.
    static void Run(CWBSheetIter& iter, LONG row1, LONG col1, LONG row2, LONG col2, LONG rowShift,
                    LONG colShift, bool overwrite, int edgeOption);
    // The same for explicit sheet indexes.
    static void RunOnSheets(CWBBook& book, const std::vector<int>& sheets, const CWBRange& source,
                            LONG rowShift, LONG colShift, bool overwrite, int edgeOption);

protected:
    int AdjustCell(Ref& ref) override;
    int AdjustArea(Ref& ref) override;

private:
    bool IsSelected(int sheet) const;
    // Steps 4 and 5: an area along the shift axis with one end in the block.
    int AdjustAlongAxis(Ref& ref, bool rows);

    std::vector<bool> m_selected;
    CWBRange m_source;
    CWBRange m_target;
    LONG m_dr;
    LONG m_dc;
    bool m_overwrite;
    int m_edge;
};

// CWBSelection: a view's selection: its ranges, the active cell, the
// anchor from which keyboard extension starts, the range under
// construction and the selected drawing objects. After every change the
// current range is widened over the merged areas it crosses, and the view
// is told.
#pragma once

#include "engine/core/framework/errors.h"
#include "engine/core/model/range_list.h"
#include "engine/core/model/ranges.h"

class CWBView;
class CWBDrawObj;
class CWBSheet;

class CWBSelection {
public:
    explicit CWBSelection(CWBView* view) : m_view(view) {}
    ~CWBSelection() { ClearObjects(); }
    CWBSelection(const CWBSelection&) = delete;
    CWBSelection& operator=(const CWBSelection&) = delete;

    // Adds the range from anchorCorner to movingCorner with its active
    // cell; 0, or 3 when memory runs out (earlier ranges stay).
    WBError Select(const CWBCellPos& anchorCorner, const CWBCellPos& movingCorner,
                   const CWBCellPos& active);
    // With one range selected it changes in place; otherwise the selection
    // is cleared and the range selected. 0 or 3.
    WBError SetRange(const CWBRange& range, const CWBCellPos& active,
                     const CWBCellPos* anchor = nullptr);
    WBError SetRangeAndFirst(const CWBRange& range, const CWBCellPos& active,
                             const CWBRange& first);
    WBError SetRanges(int count, const CWBRange* ranges);
    // Moves the moving corner to the tracker (rows not for whole columns,
    // columns not for whole rows).
    void UpdateActiveCell(const CWBCellPos& tracker);
    // rangeIndex -1: the first range holding the cell; the cell alone when
    // none does.
    void SetActiveCell(const CWBCellPos& cell, int rangeIndex, const CWBCellPos* anchor = nullptr);
    void ApplyRowMode();

    void AddObject(CWBDrawObj* object);
    void SelectObject(CWBDrawObj* object);
    // When neither objects nor ranges remain, the active cell alone is
    // selected again.
    void DeselectObject(CWBDrawObj* object);
    bool IsObjectSelected(const CWBDrawObj* object) const;
    int ObjectCount() const;
    CWBDrawObj* ObjectAt(int index) const;
    void ClearObjects();

    void Clear();
    void CopyFrom(const CWBSelection& other);
    // 0, the sheet's protection error for a range, or 29 for a protected
    // drawing object; 0 when the sheet is not protected.
    WBError CheckProtection() const;

    // ---- The whole-sheet, whole-rows and whole-columns marks
    enum Mark { kWholeSheet, kWholeRows, kWholeColumns };
    bool HasMark(Mark mark) const { return m_marks[mark] != 0; }
    // The range list emptied and the three marks stored (the active cell
    // stays); the view hears of the change.
    void SetMarks(bool wholeSheet, bool wholeRows, bool wholeColumns);

    const CWBRangeList& Ranges() const { return m_ranges; }
    int GetCurrentIndex() const { return m_current; }
    CWBCellPos GetActiveCell() const { return m_active; }
    CWBCellPos GetAnchorCell() const { return m_anchor; }
    CWBRange GetBuildingRange() const {
        return {m_buildAnchor.row, m_buildAnchor.col, m_buildMoving.row, m_buildMoving.col};
    }

private:
    struct ObjectNode {
        CWBDrawObj* object;
        ObjectNode* next;
    };

    void ComputeActiveRange();
    void WidenOverMergedAreas(const CWBSheet* sheet);
    void ResetMarks() { m_marks[0] = m_marks[1] = m_marks[2] = 0; }
    void SelectActiveCellAlone();

    CWBRangeList m_ranges;
    DWORD m_marks[3] = {0, 0, 0}; // whole sheet, whole rows, whole columns
    int m_current = 0;
    CWBCellPos m_active;
    CWBCellPos m_anchor;
    CWBCellPos m_buildAnchor;
    CWBCellPos m_buildMoving;
    CWBView* m_view;
    ObjectNode* m_objects = nullptr;
};

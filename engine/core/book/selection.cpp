/*
 * Keeps a view's selection: a list of cell ranges or a chain of drawing objects, plus the active
 * cell. Range changes set two building corners, one fixed and one moving, and pass through
 * ComputeActiveRange, which rebuilds the range at m_current, widens it over merged areas and tells
 * the view. m_current must therefore name an existing range before that call. Select, SetRange and
 * SetRanges drop the selected objects, and adding an object drops the ranges.
 */
#include "engine/core/book/selection.h"

#include "engine/core/book/wb_view.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/core/model/model_host.h"

namespace {
// The corners may lie either way round: anchor row 5, column 3 and moving row 2, column 7 give
// rows 2 to 5 and columns 3 to 7.
CWBRange Building(const CWBCellPos& anchor, const CWBCellPos& moving) {
    CWBRange range{anchor.row, anchor.col, moving.row, moving.col};
    range.Normalize();
    return range;
}

bool Listed(const CWBRangeList& list, const CWBRange& range) {
    for (const CWBRange& r : list)
        if (r == range)
            return true;
    return false;
}
} // namespace

// Appends a range and keeps those already there, which is how a multiple selection grows. Callers
// that want a single range call Clear first.
WBError CWBSelection::Select(const CWBCellPos& anchorCorner, const CWBCellPos& movingCorner,
                             const CWBCellPos& active) {
    return CatchEngineErrors(WBCatchSite::Edit, [&]() -> WBError {
        ClearObjects();
        m_active = active;
        m_anchor = active;
        m_buildAnchor = anchorCorner;
        m_buildMoving = movingCorner;
        // Runs before the append so that the new range is built from corners already widened to
        // full rows.
        ApplyRowMode();
        m_ranges.Append(Building(m_buildAnchor, m_buildMoving));
        m_current = m_ranges.GetCount() - 1;
        ComputeActiveRange();
        return WBERR_NONE;
    });
}

WBError CWBSelection::SetRange(const CWBRange& range, const CWBCellPos& active,
                               const CWBCellPos* anchor) {
    // A lone range is changed in place; with none or several the selection starts afresh.
    if (m_ranges.GetCount() != 1) {
        Clear();
        WBError error = Select(range.First(), range.Last(), active);
        // Set afterwards, because Select makes the anchor equal to the active cell.
        if (error == WBERR_NONE && anchor != nullptr)
            m_anchor = *anchor;
        return error;
    }
    return CatchEngineErrors(WBCatchSite::Edit, [&]() -> WBError {
        ClearObjects();
        CWBRange before = GetBuildingRange();
        CWBCellPos activeBefore = m_active;
        m_buildAnchor = range.First();
        m_buildMoving = range.Last();
        ApplyRowMode();
        m_active = active;
        m_anchor = anchor != nullptr ? *anchor : active;
        m_current = 0;
        // Repeating the same selection does not notify the view again. The last comparison catches
        // a stored range that differs from its corners, for example one widened over a merged
        // area.
        if (GetBuildingRange() != before || m_active != activeBefore ||
            m_ranges[0] != Building(m_buildAnchor, m_buildMoving))
            ComputeActiveRange();
        return WBERR_NONE;
    });
}

// The first range is overwritten after the fact, while the building corners still describe
// `range`. A later rebuild of range 0 starts from those corners and not from `first`.
WBError CWBSelection::SetRangeAndFirst(const CWBRange& range, const CWBCellPos& active,
                                       const CWBRange& first) {
    WBError error = SetRange(range, active);
    if (error == WBERR_NONE && m_ranges.GetCount() > 0)
        m_ranges[0] = first;
    return error;
}

WBError CWBSelection::SetRanges(int count, const CWBRange* ranges) {
    // An empty list leaves the present selection untouched.
    if (count <= 0)
        return WBERR_NONE;
    return CatchEngineErrors(WBCatchSite::Edit, [&]() -> WBError {
        ClearObjects();
        m_ranges.RemoveAll();
        m_ranges.Append(count, ranges);
        m_current = 0;
        m_active = m_anchor = ranges[0].First();
        m_buildAnchor = ranges[0].First();
        m_buildMoving = ranges[0].Last();
        // Only the first range is rebuilt and checked against merged areas, since m_current is 0.
        ComputeActiveRange();
        return WBERR_NONE;
    });
}

// Moves the free corner of the range being built after the tracker. Whole columns ignore row
// movement and whole rows ignore column movement, so they keep their full extent. The view hears
// of it only when a corner moved.
void CWBSelection::UpdateActiveCell(const CWBCellPos& tracker) {
    CWBRange building = GetBuildingRange();
    bool changed = false;
    if (!building.IsWholeColumns() && m_buildMoving.row != tracker.row) {
        m_buildMoving.row = tracker.row;
        changed = true;
    }
    if (!building.IsWholeRows() && m_buildMoving.col != tracker.col) {
        m_buildMoving.col = tracker.col;
        changed = true;
    }
    if (changed)
        ComputeActiveRange();
}

void CWBSelection::SetActiveCell(const CWBCellPos& cell, int rangeIndex, const CWBCellPos* anchor) {
    // A negative index asks for the first range that holds the cell. If there is none, or the
    // index is past the end, the cell alone becomes the selection.
    if (rangeIndex < 0) {
        for (int i = 0; i < m_ranges.GetCount(); ++i) {
            if (m_ranges[i].Contains(cell)) {
                rangeIndex = i;
                break;
            }
        }
    }
    if (rangeIndex < 0 || rangeIndex >= m_ranges.GetCount()) {
        Clear();
        Select(cell, cell, cell);
    } else {
        m_current = rangeIndex;
        m_active = cell;
    }
    // Comes after Select, which would reset the anchor to the cell.
    m_anchor = anchor != nullptr ? *anchor : cell;
    if (m_view != nullptr)
        m_view->FireSelChange();
}

void CWBSelection::ApplyRowMode() {
    if (m_view == nullptr || !m_view->IsRowSelectMode())
        return;
    // Both the corners and the ranges already listed are stretched to full width; with the corners
    // left narrow, the next rebuild would undo it.
    m_buildAnchor.col = 0;
    m_buildMoving.col = kWBMaxCol;
    for (int i = 0; i < m_ranges.GetCount(); ++i)
        m_ranges[i].SetCols(0, kWBMaxCol);
    m_view->MarkSelectionChanged();
}

void CWBSelection::WidenOverMergedAreas(const CWBSheet* sheet) {
    int count = CWBModelHost::MergedAreaCount(sheet);
    for (int i = 0; i < count; ++i) {
        CWBRange area = CWBModelHost::MergedArea(sheet, i);
        // Fetched again on each pass, so no reference is held across the Append below.
        CWBRange& current = m_ranges[m_current];
        if (current.Contains(area) || !current.Intersects(area))
            continue;
        // Whole rows or whole columns would lose their shape in a union, so the merged area is
        // listed as a range of its own, once.
        if (current.IsWholeRows() != current.IsWholeColumns()) {
            if (!Listed(m_ranges, area))
                m_ranges.Append(area);
        } else {
            // The union can cut an area already passed over. Rows 1-2, columns 1-2 joined with
            // rows 2-3, columns 2-4 give rows 1-3, columns 1-4, which now touches an area at rows
            // 3-5, column 1. Each union enlarges the range, so the rescans come to an end.
            current = CWBRange::Union(current, area);
            i = -1; // scan again from the first area
        }
    }
    for (int i = 0; i < count; ++i) {
        CWBRange area = CWBModelHost::MergedArea(sheet, i);
        if (area.Contains(m_active)) {
            // The active cell cannot sit inside a merged area other than at its first cell, and
            // the anchor goes with it.
            m_active = area.First();
            m_anchor = m_active;
            break;
        }
    }
}

void CWBSelection::ComputeActiveRange() {
    if (m_ranges.GetCount() == 0)
        return;
    // Built anew from the corners, which drops any earlier widening, so a drag that turns back
    // shrinks the range again.
    m_ranges[m_current] = Building(m_buildAnchor, m_buildMoving);
    if (m_view != nullptr && m_view->GetSheet() != nullptr)
        WidenOverMergedAreas(m_view->GetSheet());
    if (m_view != nullptr)
        m_view->FireSelChange();
}

// Select appends, so the cell is alone only when the range list is empty, as DeselectObject makes
// sure.
void CWBSelection::SelectActiveCellAlone() {
    CWBCellPos cell = m_active;
    Select(cell, cell, cell);
}

void CWBSelection::AddObject(CWBDrawObj* object) {
    m_ranges.RemoveAll();
    auto* node = static_cast<ObjectNode*>(BlockHeap().Alloc(sizeof(ObjectNode)));
    node->object = object;
    node->next = nullptr;
    // Walks to the end of the chain, so ObjectAt counts objects in the order they were added.
    // Going by the link itself covers the empty chain without a special case.
    ObjectNode** tail = &m_objects;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = node;
    if (m_view != nullptr)
        m_view->FireSelChange();
}

void CWBSelection::SelectObject(CWBDrawObj* object) {
    Clear();
    AddObject(object);
}

void CWBSelection::DeselectObject(CWBDrawObj* object) {
    for (ObjectNode** link = &m_objects; *link != nullptr; link = &(*link)->next) {
        if ((*link)->object == object) {
            ObjectNode* node = *link;
            *link = node->next;
            BlockHeap().Free(node);
            break;
        }
    }
    // When the last object goes and no range is left, the selection falls back to the active cell,
    // which Clear and AddObject leave in place.
    if (m_objects == nullptr && m_ranges.GetCount() == 0)
        SelectActiveCellAlone();
}

bool CWBSelection::IsObjectSelected(const CWBDrawObj* object) const {
    for (const ObjectNode* node = m_objects; node != nullptr; node = node->next)
        if (node->object == object)
            return true;
    return false;
}

int CWBSelection::ObjectCount() const {
    int count = 0;
    for (const ObjectNode* node = m_objects; node != nullptr; node = node->next)
        ++count;
    return count;
}

CWBDrawObj* CWBSelection::ObjectAt(int index) const {
    const ObjectNode* node = m_objects;
    for (; node != nullptr && index > 0; node = node->next)
        --index;
    // A negative index skips the loop and fails the test for 0; an index past the end runs out of
    // nodes. Both give null.
    return node != nullptr && index == 0 ? node->object : nullptr;
}

void CWBSelection::ClearObjects() {
    while (m_objects != nullptr) {
        // Read before the node is freed.
        ObjectNode* next = m_objects->next;
        BlockHeap().Free(m_objects);
        m_objects = next;
    }
}

// The active cell and anchor survive, and the view is not told; callers follow up with a change
// that does so.
void CWBSelection::Clear() {
    m_ranges.RemoveAll();
    m_current = 0;
    ResetMarks();
    ClearObjects();
}

void CWBSelection::SetMarks(bool wholeSheet, bool wholeRows, bool wholeColumns) {
    m_ranges.RemoveAll();
    m_current = 0;
    m_marks[kWholeSheet] = wholeSheet ? 1 : 0;
    m_marks[kWholeRows] = wholeRows ? 1 : 0;
    m_marks[kWholeColumns] = wholeColumns ? 1 : 0;
    if (m_view != nullptr)
        m_view->FireSelChange();
}

void CWBSelection::CopyFrom(const CWBSelection& other) {
    // Copying onto itself would lose the objects, as ClearObjects runs before the source chain is
    // read.
    if (&other == this)
        return;
    m_ranges.CopyFrom(other.m_ranges);
    for (int i = 0; i < 3; ++i)
        m_marks[i] = other.m_marks[i];
    m_current = other.m_current;
    m_active = other.m_active;
    m_anchor = other.m_anchor;
    m_buildAnchor = other.m_buildAnchor;
    m_buildMoving = other.m_buildMoving;
    ClearObjects();
    for (const ObjectNode* node = other.m_objects; node != nullptr; node = node->next) {
        // The nodes are this selection's own, while the objects they point to are shared. The view
        // is not copied either, so the selection stays with the one it had.
        auto* copy = static_cast<ObjectNode*>(BlockHeap().Alloc(sizeof(ObjectNode)));
        copy->object = node->object;
        copy->next = nullptr;
        ObjectNode** tail = &m_objects;
        while (*tail != nullptr)
            tail = &(*tail)->next;
        *tail = copy;
    }
}

WBError CWBSelection::CheckProtection() const {
    const CWBSheet* sheet = m_view != nullptr ? m_view->GetSheet() : nullptr;
    // Without a view, a sheet or protection there is nothing to refuse. Otherwise the first
    // failing range decides the error, and objects are looked at only after the ranges pass.
    if (sheet == nullptr || !CWBModelHost::IsProtected(sheet))
        return WBERR_NONE;
    for (const CWBRange& range : m_ranges) {
        WBError error = CWBModelHost::CheckProtected(sheet, range);
        if (error != WBERR_NONE)
            return error;
    }
    for (const ObjectNode* node = m_objects; node != nullptr; node = node->next)
        if (CWBModelHost::IsObjectLocked(node->object))
            return WBERR_PROTECTED_OBJECTS;
    return WBERR_NONE;
}

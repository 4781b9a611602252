// Merged areas: the list, the merge marks of cells and runs, and the
// removal of cells that merging and clearing go through.
#include "engine/core/book/book.h"
#include "engine/core/book/format_change.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"

#include <algorithm>
#include <vector>

void CWBSheet::StampMergeIndex(const CWBRange& area, int index) {
    const auto runMark = static_cast<SHORT>(index < 0 ? -1 : index);
    const WORD cellMark = index < 0 ? kWBNoMerge : static_cast<WORD>(index);
    if (area.IsWholeRows())
        m_rows.SetMergeIndex(area.row1, area.row2, runMark);
    if (area.IsWholeColumns())
        m_cols.SetMergeIndex(area.col1, area.col2, runMark);
    const LONG lastRow = std::min(area.row2, GetLastRow());
    for (LONG row = area.row1; row <= lastRow; ++row) {
        const CWBRow* r = GetRow(row);
        if (r == nullptr)
            continue;
        const LONG lastCol = std::min<LONG>(area.col2, r->GetSize() - 1);
        for (LONG col = area.col1; col <= lastCol; ++col)
            if (CWBCell* cell = r->GetCell(static_cast<int>(col)))
                cell->SetMergeIndex(cellMark);
    }
}

void CWBSheet::RemoveMergedAreasMeeting(const CWBRange& range) {
    std::vector<CWBRange> removed;
    for (int i = GetMergedAreaCount() - 1; i >= 0; --i) {
        const CWBRange area = GetMergedArea(i);
        if (!area.Intersects(range))
            continue;
        removed.push_back(area);
        StampMergeIndex(area, -1);
        m_merged.DeleteAt(i, 1);
    }
    if (removed.empty())
        return;
    for (int i = 0; i < GetMergedAreaCount(); ++i)
        StampMergeIndex(GetMergedArea(i), i);
    // The cells of a removed area are no longer merged.
    CWBFormatChange unmerge(
        m_book->GetCellFormatTable(),
        [](CWBCellFormat& format, LONG, LONG) { format.SetMerged(false); }, false);
    for (const CWBRange& area : removed) {
        if (area.IsWholeRows())
            m_rows.ApplyFormatChange(area.row1, area.row2, unmerge);
        if (area.IsWholeColumns())
            m_cols.ApplyFormatChange(area.col1, area.col2, unmerge);
        const LONG lastRow = std::min(area.row2, GetLastRow());
        for (LONG row = area.row1; row <= lastRow; ++row)
            for (LONG col = area.col1; col <= area.col2; ++col)
                if (CWBCell* cell = GetCell(row, col))
                    cell->SetFormat(unmerge.MapFormat(cell->GetFormat()));
    }
}

WBError CWBSheet::AddMergedArea(const CWBRange& range) {
    if (range.row1 == range.row2 && range.col1 == range.col2)
        return WBERR_NONE;
    if (range.IsWholeSheet())
        return WBERR_MERGE_WHOLE_AXIS;
    try {
        const int index = m_merged.AddUniqueOwned(new CWBMergedArea(range));
        StampMergeIndex(range, index);
    } catch (const CWSException&) {
        RefreshViews(false);
        return WBERR_MEMORY;
    }
    return WBERR_NONE;
}

WBError CWBSheet::PrepareMerge(const CWBRange& range, bool merging) {
    if (merging && range.IsWholeSheet())
        return WBERR_MERGE_WHOLE_AXIS;
    RemoveMergedAreasMeeting(range);
    if (!merging || (range.row1 == range.row2 && range.col1 == range.col2))
        return WBERR_NONE;
    const CWBCell* topLeft = GetCell(range.row1, range.col1);
    const WORD format =
        topLeft != nullptr ? topLeft->GetFormat() : GetEmptyCellFormatIndex(range.row1, range.col1);
    // Every cell but the top-left one goes; the range takes its format.
    if (range.col2 > range.col1)
        RemoveCells({range.row1, range.col1 + 1, range.row1, range.col2}, false);
    if (range.row2 > range.row1)
        RemoveCells({range.row1 + 1, range.col1, range.row2, range.col2}, false);
    if (range.IsWholeRows()) {
        m_rows.SetFormatIndex(range.row1, range.row2, format);
    } else if (range.IsWholeColumns()) {
        m_cols.SetFormatIndex(range.col1, range.col2, format);
    } else {
        FillCells(range.row1, range.col1, range.row2, range.col2, format);
    }
    return WBERR_NONE;
}

void CWBSheet::RemoveCells(const CWBRange& range, bool rowsOnly) {
    const LONG lastRow = std::min(range.row2, GetLastRow());
    for (LONG row = range.row1; row <= lastRow; ++row) {
        CWBRow* r = GetRow(row);
        if (r == nullptr)
            continue;
        if (rowsOnly) {
            r->SetSize(0);
            continue;
        }
        const LONG lastCol = std::min<LONG>(range.col2, r->GetSize() - 1);
        for (LONG col = range.col1; col <= lastCol; ++col)
            r->SetCell(static_cast<int>(col), nullptr);
        int size = r->GetSize();
        while (size > 0 && r->GetAt(size - 1) == nullptr)
            --size;
        r->SetSize(size);
    }
}

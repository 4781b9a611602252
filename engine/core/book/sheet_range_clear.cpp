// Clearing a range: whole cells, formats or contents.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"

#include <algorithm>
#include <memory>

bool CWBSheet::HasFormattedRun(const CWBRowColInfo& axis, LONG first, LONG last) {
    for (const CWBRowColRun* run = axis.FirstRun(); run != nullptr && run->first <= last;
         run = run->next)
        if (run->last >= first && run->format != kWBDefaultCellFormat)
            return true;
    return false;
}

WBError CWBSheet::ClearRange(LONG row1, LONG col1, LONG row2, LONG col2, bool rowsOnly, bool check,
                             int kind, bool resetRuns) {
    const CWBRange range{row1, col1, row2, col2};
    if (m_book == nullptr || (check && range.IsInvalid()))
        return WBERR_INVALID_PARAMETER;
    const bool structural = kind == kClearWholeCells || kind == kClearFormats;
    if (structural) {
        for (int i = 0; i < GetMergedAreaCount(); ++i) {
            const CWBRange area = GetMergedArea(i);
            if (area.Intersects(range) && !range.Contains(area))
                return WBERR_MERGE_CROSSES_EDGE;
        }
    }
    bool formulasGone = false;
    try {
        if (structural) {
            RemoveMergedAreasMeeting(range);
            if (range.IsWholeColumns())
                m_cols.SetFormatIndex(col1, col2, kWBDefaultCellFormat);
            if (range.IsWholeRows())
                m_rows.SetFormatIndex(row1, row2, kWBDefaultCellFormat);
        }
        const LONG lastRow = std::min(row2, GetLastRow());
        for (LONG row = row1; row <= lastRow; ++row) {
            CWBRow* r = GetRow(row);
            if (r == nullptr)
                continue;
            const int lastCol = rowsOnly ? r->GetSize() - 1
                                         : std::min<int>(static_cast<int>(col2), r->GetSize() - 1);
            const int firstCol = rowsOnly ? 0 : static_cast<int>(col1);
            for (int col = firstCol; col <= lastCol; ++col) {
                CWBCell* cell = r->GetCell(col);
                if (cell == nullptr)
                    continue;
                formulasGone = formulasGone || cell->IsFormula();
                if (rowsOnly || kind == kClearWholeCells) {
                    r->SetCell(col, nullptr);
                } else if (kind == kClearFormats) {
                    cell->SetFormat(kWBDefaultCellFormat);
                } else if (cell->GetFormat() == kWBDefaultCellFormat) {
                    r->SetCell(col, nullptr);
                } else if (cell->IsFormula() || (cell->GetFlags() & CWBCell::kRangeTested) != 0) {
                    std::unique_ptr<CWBCell> empty(CWBCell::NewPooled(cell->GetFormat()));
                    empty->SetMergeIndex(cell->GetMergeIndex());
                    r->SetCell(col, empty.release());
                } else {
                    cell->Clear();
                }
            }
            int size = r->GetSize();
            while (size > 0 && r->GetAt(size - 1) == nullptr)
                --size;
            r->SetSize(size);
        }
        // Positions under a formatted row or column keep showing plain.
        if (resetRuns && structural && !range.IsWholeColumns() && !range.IsWholeRows() &&
            (HasFormattedRun(m_rows, row1, row2) || HasFormattedRun(m_cols, col1, col2))) {
            for (LONG row = row1; row <= row2; ++row)
                for (LONG col = col1; col <= col2; ++col)
                    if (GetCell(row, col) == nullptr &&
                        GetEmptyCellFormatIndex(row, col) != kWBDefaultCellFormat)
                        CreateCell(row, col)->SetFormat(kWBDefaultCellFormat);
        }
    } catch (const CWSException&) {
        RefreshViews(false);
        return WBERR_MEMORY;
    }
    if (formulasGone)
        m_book->SetFlags(CWBBook::kStructureChanged);
    m_book->SetModified();
    MarkRangeDirty(range);
    InvalidateRows(row1, row2, false);
    return WBERR_NONE;
}

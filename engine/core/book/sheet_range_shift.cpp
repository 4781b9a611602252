// Shifting a block of cells: moving blocks, inserting and deleting rows,
// columns and cell blocks. Cells, merged areas, row and column runs and
// headings move together; formulas follow through the reference walk.
#include "engine/core/book/book.h"
#include "engine/core/book/range_walks.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/fmla_cell.h"

#include <algorithm>
#include <vector>

namespace {
// The result may lie partly or wholly off the sheet; callers clip it or compare it with its
// clipped form.
CWBRange Offset(const CWBRange& range, LONG dr, LONG dc) {
    return {range.row1 + dr, range.col1 + dc, range.row2 + dr, range.col2 + dc};
}

// A range wholly off the sheet comes out with its first line after its last, such as rows -3 to -1
// becoming 0 to -1, so loops over it do nothing.
CWBRange ClipToSheet(const CWBRange& range) {
    return {std::max<LONG>(range.row1, 0), std::max<LONG>(range.col1, 0),
            std::min<LONG>(range.row2, kWBMaxRow), std::min<LONG>(range.col2, kWBMaxCol)};
}

bool OnSheet(LONG row, LONG col) {
    return row >= 0 && row <= kWBMaxRow && col >= 0 && col <= kWBMaxCol;
}

void PlaceFormula(CWBCell* cell, CWBSheet* sheet, LONG row, LONG col) {
    if (cell != nullptr && cell->IsFormula())
        static_cast<CWBFmlaCell*>(cell)->SetPlace(sheet, row, col);
}

// Holds a cell between its old and new row. No row owns it meanwhile, so MoveCellBlock must either
// store it or delete it.
struct Detached {
    LONG row;
    LONG col;
    CWBCell* cell;
};
} // namespace

// Areas wholly inside the block are skipped because they move with it. Any other area may not
// touch the block, and may meet the target only if it lies wholly inside, where it will be
// replaced.
WBError CWBSheet::CheckShiftMerges(const CWBRange& block, const CWBRange& target) const {
    for (int i = 0; i < GetMergedAreaCount(); ++i) {
        const CWBRange area = GetMergedArea(i);
        if (block.Contains(area))
            continue;
        if (area.Intersects(block))
            return WBERR_MERGE_CROSSES_EDGE;
        if (area.Intersects(target) && !target.Contains(area))
            return WBERR_MERGE_CROSSES_EDGE;
    }
    return WBERR_NONE;
}

// Moves whole row records instead of single cells, so the cells stay in their rows and only
// formulas need their place updated.
void CWBSheet::MoveRowRecords(LONG first, LONG last, LONG dr) {
    last = std::min(last, GetLastRow());
    if (first > last)
        return;
    // Room is made for the last moved row without passing the sheet's limit. With last 9 and a
    // shift of 3, 13 slots are needed for rows 0 to 12.
    const LONG newSize = std::min<LONG>(std::max<LONG>(GetSize(), last + dr + 1), kWBMaxRow + 1);
    if (newSize > GetSize())
        SetSize(static_cast<int>(newSize));
    auto moveOne = [&](LONG row) {
        auto* record = static_cast<CWBRow*>(Get(static_cast<int>(row)));
        // Emptying the slot does not free the record; the delete or the Put below takes charge of
        // it.
        SetAt(static_cast<int>(row), nullptr);
        const LONG target = row + dr;
        if (target > kWBMaxRow || target < 0) {
            delete record;
            return;
        }
        if (record != nullptr)
            for (int col = 0; col < record->GetSize(); ++col)
                PlaceFormula(record->GetCell(col), this, target, col);
        Put(static_cast<int>(target), record);
    };
    // Moving down starts from the last row, so no record lands on one still waiting. For rows 4 to
    // 6 shifted by 1, row 6 goes first; moving up needs the opposite order.
    if (dr > 0) {
        for (LONG row = last; row >= first; --row)
            moveOne(row);
    } else {
        for (LONG row = first; row <= last; ++row)
            moveOne(row);
    }
    TrimTrailingEmpty();
}

// Works in four steps: detach the block's cells, clear the landing place, put the cells back at
// their new positions, then trim the rows touched. Block and landing place may overlap.
void CWBSheet::MoveCellBlock(const CWBRange& block, LONG dr, LONG dc) {
    std::vector<Detached> moving;
    const LONG lastRow = std::min(block.row2, GetLastRow());
    for (LONG row = block.row1; row <= lastRow; ++row) {
        CWBRow* r = GetRow(row);
        if (r == nullptr)
            continue;
        const int lastCol = std::min<int>(static_cast<int>(block.col2), r->GetSize() - 1);
        for (int col = static_cast<int>(block.col1); col <= lastCol; ++col) {
            auto* cell = static_cast<CWBCell*>(r->GetAt(col));
            if (cell == nullptr)
                continue;
            moving.push_back({row, col, cell});
            r->SetAt(col, nullptr);
        }
    }
    // The block replaces what it lands on, its empty places included: the
    // cells still there once the block's own are detached go.
    const CWBRange landing = ClipToSheet(Offset(block, dr, dc));
    const LONG lastLanding = std::min(landing.row2, GetLastRow());
    for (LONG row = landing.row1; row <= lastLanding; ++row) {
        CWBRow* r = GetRow(row);
        // A missing row gives -1, which keeps the loop below from running and from using the null
        // pointer.
        const int lastCol =
            r != nullptr ? std::min<int>(static_cast<int>(landing.col2), r->GetSize() - 1) : -1;
        for (int col = static_cast<int>(landing.col1); col <= lastCol; ++col)
            r->SetCell(col, nullptr);
    }
    // Detached first, so no move overwrites a cell still to move.
    size_t next = 0;
    try {
        for (; next < moving.size(); ++next) {
            const Detached& item = moving[next];
            const LONG row = item.row + dr;
            const LONG col = item.col + dc;
            // Cells pushed over the edge of the sheet have no new owner and are freed here.
            if (!OnSheet(row, col)) {
                delete item.cell;
                continue;
            }
            PlaceFormula(item.cell, this, row, col);
            GetRowCreate(row)->SetCell(static_cast<int>(col), item.cell);
        }
    } catch (const CWSException&) {
        // The counter still points at the item whose placing failed, so that one and those after
        // it are freed; earlier ones already belong to their rows.
        for (; next < moving.size(); ++next)
            delete moving[next].cell;
        throw;
    }
    // Only the rows of this range matter. A block on rows 5 to 7 moved up by 2 touches rows 3 to
    // 7.
    const CWBRange touched{std::min(block.row1, block.row1 + dr), 0,
                           std::max(block.row2, block.row2 + dr), 0};
    const LONG last = std::min(touched.row2, GetLastRow());
    for (LONG row = std::max<LONG>(touched.row1, 0); row <= last; ++row) {
        CWBRow* r = GetRow(row);
        if (r == nullptr)
            continue;
        int size = r->GetSize();
        // Detached cells leave null slots behind. Cutting them off the end keeps the row's size
        // close to its last cell, which other loops use as their limit.
        while (size > 0 && r->GetAt(size - 1) == nullptr)
            --size;
        if (size == 0)
            DeleteRow(row);
        else
            r->SetSize(size);
    }
    TrimTrailingEmpty();
}

void CWBSheet::MoveMergedAreas(const CWBRange& block, const CWBRange& target, LONG dr, LONG dc) {
    // Areas the block lands on go; the block's own move with it.
    for (int i = GetMergedAreaCount() - 1; i >= 0; --i) {
        // The list is walked from its end, because a removal shifts the indexes of the entries
        // behind it.
        const CWBRange area = GetMergedArea(i);
        if (!block.Contains(area) && target.Contains(area))
            RemoveMergedAreasMeeting(area);
    }
    for (int i = GetMergedAreaCount() - 1; i >= 0; --i) {
        const CWBRange area = GetMergedArea(i);
        if (!block.Contains(area))
            continue;
        // A whole-column area does not move by rows, a whole-row one not by
        // columns.
        const CWBRange moved =
            Offset(area, area.IsWholeColumns() ? 0 : dr, area.IsWholeRows() ? 0 : dc);
        // Clipping leaves the range unchanged only if it fits the sheet completely. An area that
        // would be cut is dropped, not shrunk.
        if (ClipToSheet(moved) == moved) {
            static_cast<CWBMergedArea*>(m_merged.Get(i))->SetRange(moved);
        } else {
            // The marks must be cleared while the cells are still at their old places, which is
            // why ShiftCells calls this before moving them.
            StampMergeIndex(area, -1);
            m_merged.DeleteAt(i, 1);
        }
    }
}

// Gives newly opened lines the look of the line just before them. Lines opened at the sheet's
// start have no such line and stay as they are.
void CWBSheet::CopyNeighbourFormats(const CWBRange& opened, bool rows) {
    const LONG from = rows ? opened.row1 - 1 : opened.col1 - 1;
    if (from < 0)
        return;
    if (rows && opened.IsWholeRows()) {
        m_rows.SetFormatIndex(opened.row1, opened.row2, m_rows.FindRun(from)->format);
    } else if (!rows && opened.IsWholeColumns()) {
        m_cols.SetFormatIndex(opened.col1, opened.col2, m_cols.FindRun(from)->format);
    }
    // Stored cells of the line before lend their formats; merge marks stay
    // with their own areas.
    const CWBRow* before = rows ? GetRow(from) : nullptr;
    // The walk ends at the last stored cell of the neighbouring line; for a missing row the limit
    // is -1 and nothing is copied.
    const LONG last =
        rows ? std::min<LONG>(opened.col2, before != nullptr ? before->GetSize() - 1 : -1)
             : std::min(opened.row2, GetLastRow());
    const LONG first = rows ? opened.col1 : opened.row1;
    for (LONG across = first; across <= last; ++across) {
        const CWBCell* source = rows ? GetCell(from, across) : GetCell(across, from);
        if (source == nullptr)
            continue;
        const WORD format = source->GetFormat();
        for (LONG line = rows ? opened.row1 : opened.col1;
             line <= (rows ? opened.row2 : opened.col2); ++line) {
            const LONG row = rows ? line : across;
            const LONG col = rows ? across : line;
            CWBCell* cell = GetCell(row, col);
            if (cell == nullptr)
                cell = CreateCell(row, col);
            cell->SetFormat(format);
        }
    }
}

// The checks come before the first change, so their errors leave the sheet untouched. Merged areas
// are moved before the cells, and formula references are adjusted only after everything is in
// place.
WBError CWBSheet::ShiftCells(const CWBRange& range, LONG rowShift, LONG colShift,
                             bool neighbourFormats, bool adjustRefs) {
    if (m_book == nullptr || range.IsInvalid())
        return WBERR_INVALID_PARAMETER;
    if (m_book->IsCalculating())
        return WBERR_WRONG_REQUEST;
    if (rowShift == 0 && colShift == 0)
        return WBERR_NONE;
    // Whole rows can move as records only in a purely vertical shift; any other shift goes cell by
    // cell.
    const bool wholeRows = range.IsWholeRows() && rowShift != 0 && colShift == 0;
    const bool wholeColumns = range.IsWholeColumns() && colShift != 0 && rowShift == 0;
    const CWBRange target = ClipToSheet(Offset(range, rowShift, colShift));
    WBError error = CheckShiftMerges(range, target);
    if (error != WBERR_NONE)
        return error;

    try {
        MoveMergedAreas(range, target, rowShift, colShift);
        if (wholeRows) {
            MoveRowRecords(range.row1, range.row2, rowShift);
            m_rows.MoveRuns(range.row1 + rowShift, range.row1, range.row2 - range.row1 + 1);
            ShiftRowHeadings(range.row1, range.row2, rowShift);
        } else {
            MoveCellBlock(range, rowShift, colShift);
            if (wholeColumns) {
                m_cols.MoveRuns(range.col1 + colShift, range.col1, range.col2 - range.col1 + 1);
                ShiftColHeadings(range.col1, range.col2, colShift);
            }
        }
        // Dropped areas change the indexes of those behind them, so all remaining areas are
        // stamped afresh at their final places.
        for (int i = 0; i < GetMergedAreaCount(); ++i)
            StampMergeIndex(GetMergedArea(i), i);
        if (neighbourFormats && (rowShift > 0 || colShift > 0)) {
            const bool rows = rowShift > 0;
            // The opened lines start where the range did. Shifting from row 5 by 2 opens rows 5 to
            // 6.
            CWBRange opened = range;
            if (rows)
                opened.row2 = std::min<LONG>(range.row1 + rowShift - 1, kWBMaxRow);
            else
                opened.col2 = std::min<LONG>(range.col1 + colShift - 1, kWBMaxCol);
            CopyNeighbourFormats(opened, rows);
            error = InheritBorders(opened, rows);
            if (error != WBERR_NONE)
                return error;
        }
    } catch (const CWSException&) {
        m_book->RecoverAfterError();
        RefreshViews(false);
        return WBERR_MEMORY;
    }
    // The target is passed unclipped here, so the reference walk also sees what moved off the
    // sheet.
    if (adjustRefs)
        AdjustForMove(*this, range, Offset(range, rowShift, colShift));

    // Covers old and new places together: rows 5 to 8 shifted up by 2 give 3 to 8.
    const CWBRange touched{std::min(range.row1, target.row1), std::min(range.col1, target.col1),
                           std::max(range.row2, target.row2), std::max(range.col2, target.col2)};
    m_book->SetFlags(CWBBook::kStructureChanged);
    m_book->SetModified();
    MarkRangeDirty(touched);
    MarkRowsChanged(touched.row1, touched.row2);
    InvalidateRows(touched.row1, touched.row2, true);
    return WBERR_NONE;
}

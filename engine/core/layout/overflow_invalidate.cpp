// ViewInfo::InvalidateOverflow: the neighbours a changed text may have
// spilt over go to the view's invalid area.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/model/cell.h"

#include <cstring>

namespace {
constexpr LONG kLastOverflowColumn = 255;

// A text that may run on into its neighbours: one line, not wrapped.
bool MaySpill(const CWBCell& cell) {
    if (!cell.Value().IsText())
        return false;
    const char* text = cell.Value().GetText();
    return text != nullptr && std::strpbrk(text, "\r\n") == nullptr;
}
} // namespace

void ViewInfo::InvalidateOverflow(bool reset, bool mark, bool collect, LONG firstRow,
                                  LONG firstCol) {
    // Nothing is cached per cell: `reset` and `mark` have nothing to clear.
    (void)reset;
    (void)mark;
    if (!collect || m_view == nullptr || m_sheet == nullptr || m_book == nullptr)
        return;
    auto empty = [&](LONG row, LONG col) {
        const CWBCell* cell = m_sheet->GetCell(row, col);
        if (cell != nullptr && (cell->HasValue() || cell->IsFormula()))
            return false;
        const CWBCellFormat* format = m_sheet->GetCellFormatAt(row, col);
        CWBRange area;
        return format == nullptr || !format->IsMerged() || !m_sheet->GetMergeArea(row, col, &area);
    };
    auto hidden = [&](LONG col) { return m_columnSizes.ItemSize(col) == 0; };
    for (const AxisInfo::Item& rowItem : m_rows.Items()) {
        const LONG row = rowItem.index;
        if (row < firstRow)
            continue;
        for (const AxisInfo::Item& colItem : m_columns.Items()) {
            const LONG col = colItem.index;
            const CWBCell* cell = m_sheet->GetCell(row, col);
            if (col < firstCol || cell == nullptr || !MaySpill(*cell))
                continue;
            const CWBCellFormat* format = m_book->GetCellFormat(cell);
            if (format == nullptr)
                continue;
            LONG from = col;
            LONG to = col;
            if (format->CanOverflowRight())
                for (LONG c = col + 1; c <= kLastOverflowColumn && empty(row, c); ++c)
                    if (!hidden(c))
                        to = c;
            if (format->CanOverflowLeft())
                for (LONG c = col - 1; c >= 0 && empty(row, c); --c)
                    if (!hidden(c))
                        from = c;
            if (from == col && to == col)
                continue;
            RECT rect;
            CellsToRect(row, from, row, to, &rect);
            // CellsToRect's left and top are the boundaries before.
            RECT invalid{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
            m_view->Invalidate(&invalid);
        }
    }
}

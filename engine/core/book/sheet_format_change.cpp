// Format changes on cell ranges: each existing cell's format, and each
// empty position's row-and-column format, mapped through one request.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/format_mapper.h"
#include "engine/core/formats/format_request.h"

#include <algorithm>

namespace {
// The sides a border request takes from the cells just outside the range.
struct NeighbourEdges {
    bool above, below, left, right;
};

NeighbourEdges EdgesOf(const CWBFormatRequest& request, const CWBRange& range) {
    const DWORD mask = request.m_mask;
    if (range.row1 == range.row2 && range.col1 == range.col2) return {false, false, false, false};
    return {(mask & CWBFormatRequest::kTopEdge) != 0 && range.row1 > 0,
            (mask & CWBFormatRequest::kBottomEdge) != 0 && range.row2 < kWBMaxRow,
            (mask & CWBFormatRequest::kLeftEdge) != 0 && range.col1 > 0,
            (mask & CWBFormatRequest::kRightEdge) != 0 && range.col2 < kWBMaxCol};
}
} // namespace

void CWBSheet::MapPosition(CWBFormatMapper& mapper, LONG row, LONG col, bool inside) {
    mapper.SetPosition(row, col);
    if (CWBCell* cell = GetCell(row, col)) {
        cell->SetFormat(mapper.MapFormat(cell->GetFormat()));
        return;
    }
    const WORD empty = GetEmptyCellFormatIndex(row, col);
    const WORD mapped = mapper.MapFormat(empty);
    // Outside the range only a changed side makes a cell.
    if (mapped == (inside ? kWBDefaultCellFormat : empty)) return;
    CWBCell* cell = CreateCell(row, col);
    cell->SetFormat(mapped);
}

void CWBSheet::RemoveBareDefaultCells(const CWBRange& range) {
    const LONG last = std::min(range.row2, GetLastRow());
    for (LONG row = range.row1; row <= last; ++row) {
        CWBRow* r = GetRow(row);
        if (r == nullptr) continue;
        for (LONG col = range.col1; col <= std::min<LONG>(range.col2, r->GetSize() - 1); ++col) {
            const CWBCell* cell = r->GetCell(static_cast<int>(col));
            if (cell != nullptr && !cell->IsFormula() && !cell->HasValue() && cell->GetFormat() == kWBDefaultCellFormat)
                r->SetCell(static_cast<int>(col), nullptr);
        }
        int size = r->GetSize();
        while (size > 0 && r->GetAt(size - 1) == nullptr) --size;
        r->SetSize(size);
    }
}

WBError CWBSheet::ApplyFormatToRange(const CWBRange& range, const CWBFormatRequest& request) {
    if (m_book == nullptr || range.IsInvalid()) return WBERR_INVALID_PARAMETER;
    // Whole rows and columns and merged areas work on the runs and the
    // merged-area list; they come with the row and column format changes.
    if (range.IsWholeColumns() || range.IsWholeRows() || request.m_merge) return WBERR_NOT_SUPPORTED;
    WBError error = WBERR_NONE;
    try {
        CWBRequestApplier applier(*m_book, request, range);
        CWBFormatMapper mapper(*m_book, applier);
        for (LONG row = range.row1; row <= range.row2; ++row)
            for (LONG col = range.col1; col <= range.col2; ++col) MapPosition(mapper, row, col, true);
        const NeighbourEdges edges = EdgesOf(request, range);
        for (LONG col = range.col1; col <= range.col2; ++col) {
            if (edges.above) MapPosition(mapper, range.row1 - 1, col, false);
            if (edges.below) MapPosition(mapper, range.row2 + 1, col, false);
        }
        for (LONG row = range.row1; row <= range.row2; ++row) {
            if (edges.left) MapPosition(mapper, row, range.col1 - 1, false);
            if (edges.right) MapPosition(mapper, row, range.col2 + 1, false);
        }
    } catch (const CWSException&) {
        error = WBERR_MEMORY;  // what changed stays changed
    }
    RemoveBareDefaultCells(range);
    MarkRowsChanged(range.row1, range.row2);
    RefreshViews(false);
    return error;
}

WBError CWBSheet::SetRangeWrap(const CWBRange& range, bool wrap) {
    CWBFormatRequest request(m_book);
    request.m_mask = CWBFormatRequest::kWrap;
    request.m_wrap = wrap;
    return ApplyFormatToRange(range, request);
}

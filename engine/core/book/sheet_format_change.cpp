// Format changes on cell ranges: each existing cell's format, and each
// empty position's row-and-column format, mapped through one request.
#include "engine/core/book/book.h"
#include "engine/core/book/format_change.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/format_request.h"

#include "engine/core/formats/cell_format.h"

#include <algorithm>
#include <functional>

namespace {
// The sides a border request takes from the cells just outside the range.
struct NeighbourEdges {
    bool above, below, left, right;
};

NeighbourEdges EdgesOf(const CWBFormatRequest& request, const CWBRange& range) {
    const DWORD mask = request.m_mask;
    if (range.row1 == range.row2 && range.col1 == range.col2)
        return {false, false, false, false};
    return {(mask & CWBFormatRequest::kTopEdge) != 0 && range.row1 > 0,
            (mask & CWBFormatRequest::kBottomEdge) != 0 && range.row2 < kWBMaxRow,
            (mask & CWBFormatRequest::kLeftEdge) != 0 && range.col1 > 0,
            (mask & CWBFormatRequest::kRightEdge) != 0 && range.col2 < kWBMaxCol};
}
} // namespace

void CWBSheet::MapPosition(CWBFormatMapping& mapping, LONG row, LONG col, bool inside) {
    if (CWBCell* cell = GetCell(row, col)) {
        cell->SetFormat(mapping.MapFormat(cell->GetFormat()));
        return;
    }
    const WORD empty = GetEmptyCellFormatIndex(row, col);
    const WORD mapped = mapping.MapFormat(empty);
    // Outside the range only a changed side makes a cell.
    if (mapped == (inside ? kWBDefaultCellFormat : empty))
        return;
    CWBCell* cell = CreateCell(row, col);
    cell->SetFormat(mapped);
}

void CWBSheet::RemoveBareDefaultCells(const CWBRange& range) {
    const LONG last = std::min(range.row2, GetLastRow());
    for (LONG row = range.row1; row <= last; ++row) {
        CWBRow* r = GetRow(row);
        if (r == nullptr)
            continue;
        for (LONG col = range.col1; col <= std::min<LONG>(range.col2, r->GetSize() - 1); ++col) {
            const CWBCell* cell = r->GetCell(static_cast<int>(col));
            if (cell != nullptr && !cell->IsFormula() && !cell->HasValue() &&
                cell->GetFormat() == kWBDefaultCellFormat)
                r->SetCell(static_cast<int>(col), nullptr);
        }
        int size = r->GetSize();
        while (size > 0 && r->GetAt(size - 1) == nullptr)
            --size;
        r->SetSize(size);
    }
}

WBError CWBSheet::RunCellRangeChange(const CWBRange& range, CWBFormatChange& mapping,
                                     const bool edges[4]) {
    if (m_book == nullptr || range.IsInvalid())
        return WBERR_INVALID_PARAMETER;
    WBError error = WBERR_NONE;
    auto visit = [&](LONG row, LONG col, bool inside) {
        mapping.SetPosition(row, col);
        MapPosition(mapping, row, col, inside);
    };
    try {
        for (LONG row = range.row1; row <= range.row2; ++row)
            for (LONG col = range.col1; col <= range.col2; ++col)
                visit(row, col, true);
        for (LONG col = range.col1; col <= range.col2; ++col) {
            if (edges[0])
                visit(range.row1 - 1, col, false);
            if (edges[1])
                visit(range.row2 + 1, col, false);
        }
        for (LONG row = range.row1; row <= range.row2; ++row) {
            if (edges[2])
                visit(row, range.col1 - 1, false);
            if (edges[3])
                visit(row, range.col2 + 1, false);
        }
    } catch (const CWSException&) {
        error = WBERR_MEMORY; // what changed stays changed
    }
    FinishFormatChange(range);
    return error;
}

void CWBSheet::FinishFormatChange(const CWBRange& range) {
    RemoveBareDefaultCells(range);
    MarkRowsChanged(range.row1, range.row2);
    RefreshViews(false);
}

WBError CWBSheet::ApplyFormatToRange(const CWBRange& range, const CWBFormatRequest& request) {
    if (m_book == nullptr || range.IsInvalid())
        return WBERR_INVALID_PARAMETER;
    return RunFormatChange(range, request, false);
}

WBError CWBSheet::ApplyFormatToRowCol(const CWBRange& range, const CWBFormatRequest& request,
                                      bool keepDefault) {
    if (m_book == nullptr || range.IsInvalid() || !(range.IsWholeColumns() || range.IsWholeRows()))
        return WBERR_INVALID_PARAMETER;
    return RunFormatChange(range, request, keepDefault);
}

WBError CWBSheet::RunFormatChange(const CWBRange& range, const CWBFormatRequest& request,
                                  bool keepDefault) {
    try {
        if (request.m_merge) {
            const WBError error = PrepareMerge(range, true);
            if (error != WBERR_NONE)
                return error;
        }
        CWBRequestApplier applier(*m_book, request, range);
        CWBFormatChange mapping(
            m_book->GetCellFormatTable(),
            [&applier](CWBCellFormat& format, LONG row, LONG col) {
                applier.Apply(format, row, col);
            },
            applier.DependsOnPosition());
        mapping.DependOnLinesOf(range);
        WBError error = WBERR_NONE;
        const NeighbourEdges n = EdgesOf(request, range);
        if (range.IsWholeColumns() || range.IsWholeRows()) {
            error = RunRowColChange(range, mapping, keepDefault);
            // The whole line beside an edge loses its facing side.
            const CWBRange lines[4] = {{range.row1 - 1, 0, range.row1 - 1, kWBMaxCol},
                                       {range.row2 + 1, 0, range.row2 + 1, kWBMaxCol},
                                       {0, range.col1 - 1, kWBMaxRow, range.col1 - 1},
                                       {0, range.col2 + 1, kWBMaxRow, range.col2 + 1}};
            const bool edges[4] = {n.above, n.below, n.left, n.right};
            for (int side = 0; side < 4 && error == WBERR_NONE; ++side)
                if (edges[side])
                    error = RunRowColChange(lines[side], mapping, keepDefault);
        } else {
            const bool edges[4] = {n.above, n.below, n.left, n.right};
            error = RunCellRangeChange(range, mapping, edges);
        }
        if (error == WBERR_NONE && request.m_merge)
            return AddMergedArea(range);
        return error;
    } catch (const CWSException&) {
        RefreshViews(false);
        return WBERR_MEMORY;
    }
}

WBError CWBSheet::ChangeRangeField(const CWBRange& range,
                                   const std::function<void(CWBCellFormat&)>& change) {
    if (m_book == nullptr || range.IsInvalid())
        return WBERR_INVALID_PARAMETER;
    if (range.IsWholeColumns() || range.IsWholeRows())
        return WBERR_NOT_SUPPORTED;
    CWBFormatChange mapping(
        m_book->GetCellFormatTable(),
        [&change](CWBCellFormat& format, LONG, LONG) { change(format); }, false);
    const bool edges[4] = {false, false, false, false};
    return RunCellRangeChange(range, mapping, edges);
}

WBError CWBSheet::SetRangeNumberFormat(LONG row1, LONG col1, LONG row2, LONG col2, WORD index) {
    WBError error = ChangeRangeField({row1, col1, row2, col2}, [index](CWBCellFormat& format) {
        format.SetNumFmt(index);
        format.AddGroups(CWBCellFormat::kNumberGroup);
    });
    if (error == WBERR_NONE)
        TouchRange(row1, col1, row2, col2);
    return error;
}

WBError CWBSheet::SetRangeCellRule(const CWBRange& range, WORD rule) {
    return ChangeRangeField(range, [rule](CWBCellFormat& format) {
        format.SetRule(rule);
        format.AddGroups(CWBCellFormat::kNumberGroup);
    });
}

WBError CWBSheet::SetRangeWrap(const CWBRange& range, bool wrap) {
    return ChangeRangeField(range, [wrap](CWBCellFormat& format) {
        format.SetWrap(wrap);
        format.AddGroups(CWBCellFormat::kAlignGroup);
    });
}

// Format changes on cell ranges: each existing cell's format, and each
// empty position's row-and-column format, mapped through one request.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/format_mapper.h"
#include "engine/core/formats/format_request.h"

#include "engine/core/formats/cell_format.h"

#include <algorithm>
#include <functional>
#include <memory>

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

void CWBSheet::MapPosition(CWBFormatMapping& mapping, LONG row, LONG col, bool inside) {
    if (CWBCell* cell = GetCell(row, col)) {
        cell->SetFormat(mapping.MapFormat(cell->GetFormat()));
        return;
    }
    const WORD empty = GetEmptyCellFormatIndex(row, col);
    const WORD mapped = mapping.MapFormat(empty);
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

namespace {
// A change of one field of the format, the same at every position.
class CWBFieldChange : public CWBFormatMapping {
public:
    CWBFieldChange(CWBTable& formats, std::function<void(CWBCellFormat&)> change)
        : m_formats(formats), m_change(std::move(change)) {
        ResetChangeMarks(formats);
    }
    WORD MapFormat(WORD format) override {
        auto* source = format < m_formats.GetSize() ? static_cast<CWBCellFormat*>(m_formats.Get(format)) : nullptr;
        if (source == nullptr) return format;
        if (source->GetChangeMark() != CWBCellFormat::kNoMark) return source->GetChangeMark();
        auto copy = std::make_unique<CWBCellFormat>();
        copy->Assign(*source);
        m_change(*copy);
        const auto mapped = static_cast<WORD>(m_formats.AddUniqueOwned(copy.release()));
        source->SetChangeMark(mapped);
        return mapped;
    }

private:
    CWBTable& m_formats;
    std::function<void(CWBCellFormat&)> m_change;
};
} // namespace

WBError CWBSheet::RunCellRangeChange(const CWBRange& range, CWBFormatMapping& mapping,
                                     const std::function<void(LONG, LONG)>& atPosition, bool edges[4]) {
    if (m_book == nullptr || range.IsInvalid()) return WBERR_INVALID_PARAMETER;
    WBError error = WBERR_NONE;
    auto visit = [&](LONG row, LONG col, bool inside) {
        atPosition(row, col);
        MapPosition(mapping, row, col, inside);
    };
    try {
        for (LONG row = range.row1; row <= range.row2; ++row)
            for (LONG col = range.col1; col <= range.col2; ++col) visit(row, col, true);
        for (LONG col = range.col1; col <= range.col2; ++col) {
            if (edges[0]) visit(range.row1 - 1, col, false);
            if (edges[1]) visit(range.row2 + 1, col, false);
        }
        for (LONG row = range.row1; row <= range.row2; ++row) {
            if (edges[2]) visit(row, range.col1 - 1, false);
            if (edges[3]) visit(row, range.col2 + 1, false);
        }
    } catch (const CWSException&) {
        error = WBERR_MEMORY;  // what changed stays changed
    }
    RemoveBareDefaultCells(range);
    MarkRowsChanged(range.row1, range.row2);
    RefreshViews(false);
    return error;
}

WBError CWBSheet::ApplyFormatToRange(const CWBRange& range, const CWBFormatRequest& request) {
    if (m_book == nullptr || range.IsInvalid()) return WBERR_INVALID_PARAMETER;
    // Whole rows and columns and merged areas work on the runs and the
    // merged-area list; they come with the row and column format changes.
    if (range.IsWholeColumns() || range.IsWholeRows() || request.m_merge) return WBERR_NOT_SUPPORTED;
    try {
        CWBRequestApplier applier(*m_book, request, range);
        CWBFormatMapper mapper(*m_book, applier);
        const NeighbourEdges n = EdgesOf(request, range);
        bool edges[4] = {n.above, n.below, n.left, n.right};
        return RunCellRangeChange(range, mapper, [&](LONG row, LONG col) { mapper.SetPosition(row, col); }, edges);
    } catch (const CWSException&) {
        return WBERR_MEMORY;
    }
}

WBError CWBSheet::ChangeRangeField(const CWBRange& range, const std::function<void(CWBCellFormat&)>& change) {
    if (m_book == nullptr || range.IsInvalid()) return WBERR_INVALID_PARAMETER;
    if (range.IsWholeColumns() || range.IsWholeRows()) return WBERR_NOT_SUPPORTED;
    CWBFieldChange mapping(m_book->GetCellFormatTable(), change);
    bool edges[4] = {false, false, false, false};
    return RunCellRangeChange(range, mapping, [](LONG, LONG) {}, edges);
}

WBError CWBSheet::SetRangeNumberFormat(LONG row1, LONG col1, LONG row2, LONG col2, WORD index) {
    WBError error = ChangeRangeField({row1, col1, row2, col2}, [index](CWBCellFormat& format) {
        format.SetNumFmt(index);
        format.AddGroups(CWBCellFormat::kNumberGroup);
    });
    if (error == WBERR_NONE) TouchRange(row1, col1, row2, col2);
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

// Format changes on whole rows, whole columns and the whole sheet: the
// runs' formats are mapped, crossings of row and column runs that would
// show a different result get cells of their own, then every cell is
// mapped.
#include "engine/core/book/book.h"
#include "engine/core/book/format_change.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"

#include <algorithm>
#include <vector>

namespace {
struct Span {
    LONG first, last;
};

// A positional change differs only at the range's first and last line.
std::vector<Span> SpansOf(LONG first, LONG last, bool positional) {
    if (!positional || last - first < 2) {
        if (!positional || first == last) return {{first, last}};
        return {{first, first}, {last, last}};
    }
    return {{first, first}, {first + 1, last - 1}, {last, last}};
}
} // namespace

void CWBSheet::MapAxisRuns(bool columns, LONG first, LONG last, CWBFormatChange& mapping) {
    CWBRowColInfo& axis = columns ? m_cols : m_rows;
    CWBRowColInfo& cross = columns ? m_rows : m_cols;
    // The run's own format stands for the lines inside the cross axis.
    const LONG innerCross = 1;
    auto at = [columns](LONG along, LONG across) {
        return columns ? CWBCellPos{across, along} : CWBCellPos{along, across};
    };
    auto merged = [&](WORD alongFormat, WORD crossFormat) {
        return columns ? MergeFormats(crossFormat, alongFormat) : MergeFormats(alongFormat, crossFormat);
    };
    for (const Span& span : SpansOf(first, last, mapping.DependsOnPosition())) {
        for (LONG index = span.first; index <= span.last;) {
            const CWBRowColRun* run = axis.FindRun(index);
            if (run == nullptr) break;
            const LONG end = std::min(run->last, span.last);
            const WORD format = run->format;
            const CWBCellPos rep = at(index, innerCross);
            mapping.SetPosition(rep.row, rep.col);
            const WORD mappedFormat = mapping.MapFormat(format);
            // Crossings: where the merge of the mapped run with the crossing
            // run differs from the mapped merge, the positions get cells.
            for (const CWBRowColRun* other = cross.FirstRun(); other != nullptr; other = other->next) {
                if (other->format == kWBDefaultCellFormat) continue;
                const WORD before = merged(format, other->format);
                const WORD after = merged(mappedFormat, other->format);
                if (!mapping.DependsOnPosition() && mapping.MapFormat(before) == after) continue;
                for (LONG along = index; along <= end; ++along)
                    for (LONG across = other->first; across <= other->last; ++across) {
                        const CWBCellPos pos = at(along, across);
                        if (GetCell(pos.row, pos.col) != nullptr) continue;
                        mapping.SetPosition(pos.row, pos.col);
                        const WORD wanted = mapping.MapFormat(before);
                        if (wanted != after) CreateCell(pos.row, pos.col)->SetFormat(wanted);
                    }
            }
            mapping.SetPosition(rep.row, rep.col);
            axis.ApplyFormatChange(index, end, mapping);
            index = end + 1;
        }
    }
}

WBError CWBSheet::RunRowColChange(const CWBRange& range, CWBFormatChange& mapping, bool keepDefault) {
    WBError error = WBERR_NONE;
    try {
        mapping.SetKeepDefault(keepDefault);
        if (range.IsWholeColumns()) MapAxisRuns(true, range.col1, range.col2, mapping);
        if (range.IsWholeRows()) {
            // After the columns the rows' default stays: the columns carry it.
            if (range.IsWholeColumns()) mapping.SetKeepDefault(true);
            MapAxisRuns(false, range.row1, range.row2, mapping);
        }
        mapping.SetKeepDefault(keepDefault);
        const LONG lastRow = std::min(range.row2, GetLastRow());
        for (LONG row = range.row1; row <= lastRow; ++row) {
            CWBRow* r = GetRow(row);
            if (r == nullptr) continue;
            const LONG lastCol = std::min<LONG>(range.col2, r->GetSize() - 1);
            for (LONG col = range.col1; col <= lastCol; ++col)
                if (CWBCell* cell = r->GetCell(static_cast<int>(col))) {
                    mapping.SetPosition(row, col);
                    cell->SetFormat(mapping.MapFormat(cell->GetFormat()));
                }
        }
    } catch (const CWSException&) {
        error = WBERR_MEMORY;  // what changed stays changed
    }
    FinishFormatChange(range);
    return error;
}

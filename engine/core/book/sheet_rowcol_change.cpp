// Format changes on whole rows, whole columns and the whole sheet: the
// runs' formats are mapped, crossings of row and column runs that would
// show a different result get cells of their own, then every cell is
// mapped.
#include "engine/core/book/book.h"
#include "engine/core/book/format_change.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {
struct Span {
    LONG first, last;
};

// The pieces of first..last that a change tied to the lines lo..hi treats
// alike: far before, just before, on lo, between, on hi, just after, far
// after. A change that ignores the position keeps first..last whole.
std::vector<Span> PiecesOf(LONG first, LONG last, LONG lo, LONG hi, bool positional) {
    if (!positional)
        return {{first, last}};
    const Span places[] = {{std::numeric_limits<LONG>::min(), lo - 2},
                           {lo - 1, lo - 1},
                           {lo, lo},
                           {lo + 1, hi - 1},
                           {hi, hi},
                           {hi + 1, hi + 1},
                           {hi + 2, std::numeric_limits<LONG>::max()}};
    std::vector<Span> pieces;
    for (const Span& place : places) {
        const LONG a = std::max(first, place.first);
        const LONG b = std::min(last, place.last);
        if (a <= b && (pieces.empty() || a > pieces.back().last))
            pieces.push_back({a, b});
    }
    return pieces;
}
} // namespace

// A positional mapping must know the range's lines (DependOnLinesOf): one
// format is made per run and per place against those lines, not per line.
void CWBSheet::MapAxisRuns(bool columns, LONG first, LONG last, CWBFormatChange& mapping) {
    CWBRowColInfo& axis = columns ? m_cols : m_rows;
    CWBRowColInfo& cross = columns ? m_rows : m_cols;
    const LONG crossMax = columns ? kWBMaxRow : kWBMaxCol;
    const bool positional = mapping.DependsOnPosition();
    // The run's own format stands for the lines strictly inside the cross axis.
    const LONG innerCross = 1;
    auto at = [columns](LONG along, LONG across) {
        return columns ? CWBCellPos{across, along} : CWBCellPos{along, across};
    };
    auto merged = [&](WORD alongFormat, WORD crossFormat) {
        return columns ? MergeFormats(crossFormat, alongFormat)
                       : MergeFormats(alongFormat, crossFormat);
    };
    for (const Span& span : PiecesOf(first, last, first, last, positional)) {
        for (LONG index = span.first; index <= span.last;) {
            const CWBRowColRun* run = axis.FindRun(index);
            if (run == nullptr)
                break;
            const LONG end = std::min(run->last, span.last);
            const WORD format = run->format;
            const CWBCellPos rep = at(index, innerCross);
            mapping.SetPosition(rep.row, rep.col);
            const WORD mappedFormat = mapping.MapFormat(format);
            // Crossings: where the mapped merge of the run with the crossing
            // run differs from the merge of the mapped run, the positions
            // get cells.
            for (const CWBRowColRun* other = cross.FirstRun(); other != nullptr;
                 other = other->next) {
                if (other->format == kWBDefaultCellFormat && !positional)
                    continue;
                const WORD before = merged(format, other->format);
                const WORD after = merged(mappedFormat, other->format);
                for (const Span& piece :
                     PiecesOf(other->first, other->last, 0, crossMax, positional)) {
                    const CWBCellPos place = at(index, piece.first);
                    mapping.SetPosition(place.row, place.col);
                    const WORD wanted = mapping.MapFormat(before);
                    if (wanted == after)
                        continue;
                    for (LONG along = index; along <= end; ++along)
                        for (LONG across = piece.first; across <= piece.last; ++across) {
                            const CWBCellPos pos = at(along, across);
                            if (GetCell(pos.row, pos.col) == nullptr)
                                CreateCell(pos.row, pos.col)->SetFormat(wanted);
                        }
                }
            }
            mapping.SetPosition(rep.row, rep.col);
            axis.ApplyFormatChange(index, end, mapping);
            index = end + 1;
        }
    }
}

WBError CWBSheet::RunRowColChange(const CWBRange& range, CWBFormatChange& mapping,
                                  bool keepDefault) {
    WBError error = WBERR_NONE;
    try {
        mapping.SetKeepDefault(keepDefault);
        if (range.IsWholeColumns())
            MapAxisRuns(true, range.col1, range.col2, mapping);
        if (range.IsWholeRows()) {
            // After the columns the rows' default stays: the columns carry it.
            if (range.IsWholeColumns())
                mapping.SetKeepDefault(true);
            MapAxisRuns(false, range.row1, range.row2, mapping);
        }
        mapping.SetKeepDefault(keepDefault);
        const LONG lastRow = std::min(range.row2, GetLastRow());
        for (LONG row = range.row1; row <= lastRow; ++row) {
            CWBRow* r = GetRow(row);
            if (r == nullptr)
                continue;
            const LONG lastCol = std::min<LONG>(range.col2, r->GetSize() - 1);
            for (LONG col = range.col1; col <= lastCol; ++col)
                if (CWBCell* cell = r->GetCell(static_cast<int>(col))) {
                    mapping.SetPosition(row, col);
                    cell->SetFormat(mapping.MapFormat(cell->GetFormat()));
                }
        }
    } catch (const CWSException&) {
        error = WBERR_MEMORY; // what changed stays changed
    }
    FinishFormatChange(range);
    return error;
}

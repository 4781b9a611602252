// Copying a range within a sheet or between sheets and books: everything,
// contents, values or formats, repeated over a larger destination.
#include "engine/core/book/book.h"
#include "engine/core/book/range_walks.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/fmla_cell.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {
LONG Height(const CWBRange& r) {
    return r.row2 - r.row1 + 1;
}
LONG Width(const CWBRange& r) {
    return r.col2 - r.col1 + 1;
}
bool IsSingle(const CWBRange& r) {
    return r.row1 == r.row2 && r.col1 == r.col2;
}

// The source's cells, read before the destination is cleared: the live
// cells, or owned copies when the two ranges overlap on one sheet.
class SourceCells {
public:
    // With snapshot false nothing is copied and Get reads the live sheet, so the caller must ask
    // for a snapshot whenever its writes could reach the source range.
    SourceCells(CWBSheet& sheet, const CWBRange& range, bool snapshot)
        : m_sheet(sheet), m_snapshot(snapshot) {
        if (!snapshot)
            return;
        // Stopping at the last stored row and at each row's size keeps a whole-column or
        // whole-sheet range as cheap as the cells it really holds.
        const LONG lastRow = std::min(range.row2, sheet.GetLastRow());
        for (LONG row = range.row1; row <= lastRow; ++row) {
            const CWBRow* r = sheet.GetRow(row);
            if (r == nullptr)
                continue;
            const int lastCol = std::min<int>(static_cast<int>(range.col2), r->GetSize() - 1);
            for (int col = static_cast<int>(range.col1); col <= lastCol; ++col) {
                const CWBCell* cell = r->GetCell(col);
                if (cell == nullptr)
                    continue;
                // Clone gives an object of the right cell class and Assign then fills it from the
                // original; CopyOneCell builds its cells by the same pair of calls.
                std::unique_ptr<CWBCell> copy(static_cast<CWBCell*>(cell->Clone()));
                copy->Assign(*cell);
                m_copies.emplace(std::make_pair(row, static_cast<LONG>(col)), std::move(copy));
            }
        }
    }
    // Returns null for a position without a cell. The pointer stays owned by the sheet or by
    // m_copies, so callers must not free it or keep it beyond this object's life.
    const CWBCell* Get(LONG row, LONG col) const {
        if (!m_snapshot)
            return m_sheet.GetCell(row, col);
        auto found = m_copies.find({row, col});
        return found != m_copies.end() ? found->second.get() : nullptr;
    }

private:
    CWBSheet& m_sheet;
    bool m_snapshot;
    // Keyed by row and column in the source, not in the target, since one source cell may be
    // written to several repetitions.
    std::map<std::pair<LONG, LONG>, std::unique_ptr<CWBCell>> m_copies;
};
} // namespace

// Searches the list in order and returns the index of the first area holding the position, or -1
// when there is none. Cells store this index, so it is only good until the list changes.
int CWBSheet::MergedAreaHolding(LONG row, LONG col) const {
    for (int i = 0; i < GetMergedAreaCount(); ++i)
        if (GetMergedArea(i).Contains(row, col))
            return i;
    return -1;
}

// Runs before CopyRange changes anything, so a refusal leaves the sheet as it was. The target's
// areas are tested first, then the source's, and the first conflict decides the error.
WBError CWBSheet::CheckCopyMerges(CWBSheet& source, const CWBRange& sourceRange,
                                  const CWBRange& target, int mode, bool mergeCopy) const {
    for (int i = 0; i < GetMergedAreaCount(); ++i) {
        const CWBRange area = GetMergedArea(i);
        if (!area.Intersects(target))
            continue;
        // These modes leave the target's merges standing, so a single area touching the target is
        // enough to refuse, even one that lies wholly inside it.
        if (mode == kCopyContents || mode == kCopyValues)
            return WBERR_MERGE_BLOCKS_COPY;
        // The other modes accept areas lying wholly inside the target, but one that reaches over
        // the edge would be cut in two.
        if (!target.Contains(area))
            return WBERR_MERGE_CROSSES_EDGE;
    }
    bool sourceMerges = false;
    for (int i = 0; i < source.GetMergedAreaCount(); ++i) {
        const CWBRange area = source.GetMergedArea(i);
        if (!area.Intersects(sourceRange))
            continue;
        if (!sourceRange.Contains(area))
            return WBERR_MERGE_CROSSES_EDGE;
        sourceMerges = true;
    }
    // A source with merges must fit a whole number of times, or the last repetition would cut an
    // area. Two source rows into five target rows leave 5 % 2 = 1 and are refused; without merges
    // the last repetition is simply cut short.
    if (sourceMerges && !mergeCopy &&
        (Height(target) % Height(sourceRange) != 0 || Width(target) % Width(sourceRange) != 0))
        return WBERR_COPY_NOT_MULTIPLE;
    return WBERR_NONE;
}

// A format index only has meaning in its own book's table. Within one book it passes unchanged;
// between books the target's table supplies the matching index.
WORD CWBSheet::MapFormatFrom(CWBSheet& source, WORD format) {
    if (source.GetBook() == m_book)
        return format;
    return static_cast<WORD>(
        m_book->GetCellFormatTable().MapIndexFrom(source.GetBook()->GetCellFormatTable(), format));
}

// The cell's format must already be set, because its merged flag decides whether an index is
// looked up. A cell whose format is not merged is left untouched.
void CWBSheet::StampMergeField(CWBCell& cell, LONG row, LONG col) {
    const CWBCellFormat* format = CellFormatRecord(cell.GetFormat());
    if (format == nullptr || !format->IsMerged())
        return;
    const int index = MergedAreaHolding(row, col);
    // The -1 for "no area" is turned into kWBNoMerge rather than cast, since the cell keeps its
    // index as a WORD.
    cell.SetMergeIndex(index < 0 ? kWBNoMerge : static_cast<WORD>(index));
}

// Writes one source position to one target position. The mode picks whether a cell is replaced by
// a clone or an existing one is changed in place; the merge index is stamped last, once the final
// format is known.
void CWBSheet::CopyOneCell(CWBSheet& source, const CWBCell* from, LONG sourceRow, LONG sourceCol,
                           LONG row, LONG col, int mode) {
    if (from == nullptr) {
        if (mode == kCopyContents || mode == kCopyValues)
            return;
        const WORD format = GetRowColFormatIndex(&source, sourceRow, sourceCol);
        // An empty source position with the default format needs no cell, as CopyRange has already
        // cleared the target.
        if (format == kWBDefaultCellFormat)
            return;
        CWBCell* cell = GetCell(row, col);
        if (cell == nullptr)
            cell = CreateCell(row, col);
        cell->SetFormat(format);
        StampMergeField(*cell, row, col);
        return;
    }
    CWBCell* cell = nullptr;
    if (mode == kCopyValues) {
        // This function returns no error code, so a failure is thrown and reaches the caller as
        // WBERR_MEMORY through the catch in CopyRange.
        if (GetCellForWrite(row, col, &cell, nullptr, true, false) != WBERR_NONE)
            ThrowMemoryException();
        cell->Value().CopyFrom(from->Value());
    } else if (mode == kCopyFormats) {
        cell = GetCell(row, col);
        if (cell == nullptr)
            cell = CreateCell(row, col);
        cell->SetFormat(MapFormatFrom(source, from->GetFormat()));
    } else {
        // The old format must be read before SetCell replaces the cell. Where no cell exists, the
        // format that the empty position shows is kept instead.
        const CWBCell* old = GetCell(row, col);
        const WORD keptFormat =
            old != nullptr ? old->GetFormat() : GetEmptyCellFormatIndex(row, col);
        std::unique_ptr<CWBCell> copy(static_cast<CWBCell*>(from->Clone()));
        copy->Assign(*from);
        if (mode == kCopyContents)
            copy->SetFormat(keptFormat);
        // An index brought along from the source would count in the source sheet's list, so it is
        // dropped before StampMergeField looks one up here.
        copy->SetMergeIndex(kWBNoMerge);
        // A cloned formula still has the source's place; it must learn its new sheet and position
        // before it goes into the row.
        if (copy->IsFormula())
            static_cast<CWBFmlaCell*>(copy.get())->SetPlace(this, row, col);
        // The plain pointer is taken first because release() hands ownership to the row and leaves
        // the unique_ptr empty, while the stamping below still needs the cell.
        cell = copy.get();
        GetRowCreate(row)->SetCell(static_cast<int>(col), copy.release());
    }
    StampMergeField(*cell, row, col);
}

// Checks the merges, clears the target, then writes the source cells into each repetition. Once
// BeginBookCopy has run, each way out must call EndBookCopy exactly once.
WBError CWBSheet::CopyRange(const CWBRange& targetIn, CWBSheet* source, const CWBRange& sourceRange,
                            bool extend, int mode) {
    if (m_book == nullptr || source == nullptr || source->GetBook() == nullptr ||
        targetIn.IsInvalid() || sourceRange.IsInvalid() || mode < kCopyAll || mode > kCopyFormats)
        return WBERR_INVALID_PARAMETER;
    CWBRange target = targetIn;
    CWBRange area;
    // A source counts as an area only when it matches a merged area exactly; a range that merely
    // contains one takes the ordinary path.
    const bool sourceIsArea = !IsSingle(sourceRange) &&
                              source->GetMergeArea(sourceRange.row1, sourceRange.col1, &area) &&
                              area == sourceRange;
    const bool targetIsArea =
        !IsSingle(target) && GetMergeArea(target.row1, target.col1, &area) && area == target;
    // A single target cell grows to the source's size, cut at the sheet's edge. With a three-row
    // source and a target on the last row but one, only two rows are written.
    if (IsSingle(target) && extend && !IsSingle(sourceRange)) {
        target.row2 = std::min<LONG>(target.row1 + Height(sourceRange) - 1, kWBMaxRow);
        target.col2 = std::min<LONG>(target.col1 + Width(sourceRange) - 1, kWBMaxCol);
    }
    const bool sourceSimple = IsSingle(sourceRange) || sourceIsArea;
    const bool targetSimple = IsSingle(target) || targetIsArea;
    // One logical cell goes to another when both sides are a single cell or a whole area, and at
    // least one is an area. For formats alone this holds only from an area to a target that is not
    // one.
    const bool mergeCopy = sourceSimple && targetSimple && (sourceIsArea || targetIsArea) &&
                           (mode != kCopyFormats || (sourceIsArea && !targetIsArea));
    WBError error = CheckCopyMerges(*source, sourceRange, target, mode, mergeCopy);
    if (error != WBERR_NONE)
        return error;

    const bool wholeAxes = mode == kCopyAll && (target.IsWholeRows() || target.IsWholeColumns()) &&
                           (sourceRange.IsWholeRows() || sourceRange.IsWholeColumns());
    m_book->BeginBookCopy(source, this);
    try {
        // A snapshot is needed only where the clear or the writes below could destroy source cells
        // still to be read.
        SourceCells cells(*source, sourceRange, source == this && sourceRange.Intersects(target));
        // Read before the clear, which may take them on one sheet.
        std::vector<CWBRange> sourceAreas;
        for (int i = 0; i < source->GetMergedAreaCount(); ++i)
            if (sourceRange.Contains(source->GetMergedArea(i)))
                sourceAreas.push_back(source->GetMergedArea(i));
        if (mergeCopy) {
            CopyIntoMergedArea(*source, cells.Get(sourceRange.row1, sourceRange.col1), sourceRange,
                               target, mode);
        } else {
            const int clearKind = mode == kCopyAll       ? kClearWholeCells
                                  : mode == kCopyFormats ? kClearFormats
                                                         : kClearContents;
            error = ClearRange(target.row1, target.col1, target.row2, target.col2, false, false,
                               clearKind, false);
            if (error != WBERR_NONE) {
                m_book->EndBookCopy();
                return error;
            }
            if (mode == kCopyAll)
                CopyMergedAreas(sourceAreas, sourceRange, target);
            if (wholeAxes) {
                if (target.IsWholeRows())
                    m_rows.CopyRuns(target.row1, Height(target), sourceRange.row1,
                                    Height(sourceRange), source->m_rows);
                if (target.IsWholeColumns())
                    m_cols.CopyRuns(target.col1, Width(target), sourceRange.col1,
                                    Width(sourceRange), source->m_cols);
            }
            // Every source position, or only its cells when no run lends a
            // format to the empty ones (the runs themselves were copied).
            const bool emptyPositions =
                !wholeAxes && mode != kCopyContents && mode != kCopyValues &&
                (HasFormattedRun(source->m_rows, sourceRange.row1, sourceRange.row2) ||
                 HasFormattedRun(source->m_cols, sourceRange.col1, sourceRange.col2));
            const LONG lastSourceRow = emptyPositions
                                           ? sourceRange.row2
                                           : std::min(sourceRange.row2, source->GetLastRow());
            for (LONG sr = sourceRange.row1; sr <= lastSourceRow; ++sr) {
                const CWBRow* r = source->GetRow(sr);
                // On the same sheet a missing live row proves nothing, since the clear may have
                // emptied it while the snapshot still holds its cells.
                if (r == nullptr && !emptyPositions && source != this)
                    continue;
                for (LONG sc = sourceRange.col1; sc <= sourceRange.col2; ++sc) {
                    const CWBCell* from = cells.Get(sr, sc);
                    if (from == nullptr && !emptyPositions)
                        continue;
                    // Steps through the repetitions by the source's size. For source rows 2 to 3
                    // and target rows 10 to 15, source row 3 lands on rows 11, 13 and 15.
                    for (LONG row = target.row1 + sr - sourceRange.row1; row <= target.row2;
                         row += Height(sourceRange))
                        for (LONG col = target.col1 + sc - sourceRange.col1; col <= target.col2;
                             col += Width(sourceRange))
                            CopyOneCell(*source, from, sr, sc, row, col, mode);
                }
            }
        }
    } catch (const CWSException&) {
        m_book->EndBookCopy();
        m_book->UpdateViews(0);
        return WBERR_MEMORY;
    }
    m_book->EndBookCopy();
    // Only these two modes clone formulas into the target. The offsets passed are those of the
    // first repetition.
    if (mode == kCopyAll || mode == kCopyContents)
        AdjustForCopy(*this, target, target.row1 - sourceRange.row1, target.col1 - sourceRange.col1,
                      sourceRange);

    m_book->SetFlags(CWBBook::kStructureChanged);
    MarkRangeDirty(target);
    m_book->SetModified();
    InvalidateRows(target.row1, target.row2, false);
    if (!m_book->IsCalculating())
        MarkRowsChanged(target.row1, target.row2);
    return WBERR_NONE;
}

void CWBSheet::CopyMergedAreas(const std::vector<CWBRange>& areas, const CWBRange& sourceRange,
                               const CWBRange& target) {
    for (const CWBRange& area : areas) {
        // Areas are added only for repetitions that fit completely, so a remainder at the end of
        // the target gets none.
        for (LONG top = target.row1; top + Height(sourceRange) - 1 <= target.row2;
             top += Height(sourceRange))
            for (LONG left = target.col1; left + Width(sourceRange) - 1 <= target.col2;
                 left += Width(sourceRange)) {
                const LONG dr = top - sourceRange.row1;
                const LONG dc = left - sourceRange.col1;
                const WBError error =
                    AddMergedArea({area.row1 + dr, area.col1 + dc, area.row2 + dr, area.col2 + dc});
                if (error == WBERR_MEMORY)
                    ThrowMemoryException();
            }
    }
}

void CWBSheet::CopyIntoMergedArea(CWBSheet& source, const CWBCell* from,
                                  const CWBRange& sourceRange, const CWBRange& target, int mode) {
    // A format copy must leave the contents in place, so only the other modes clear them.
    if (mode != kCopyFormats) {
        const WBError error = ClearRange(target.row1, target.col1, target.row2, target.col2, false,
                                         false, kClearContents, false);
        if (error != WBERR_NONE)
            ThrowMemoryException();
    }
    CopyOneCell(source, from, sourceRange.row1, sourceRange.col1, target.row1, target.col1, mode);
    const CWBCell* topLeft = GetCell(target.row1, target.col1);
    // Nothing was written when an empty source had no format to give, so there is nothing to
    // spread over the rest.
    if (topLeft == nullptr)
        return;
    const WORD format = topLeft->GetFormat();
    const WORD merge = topLeft->GetMergeIndex();
    for (LONG row = target.row1; row <= target.row2; ++row)
        for (LONG col = target.col1; col <= target.col2; ++col) {
            // The top-left cell alone carries the content; the others receive just its format and
            // merge index.
            if (row == target.row1 && col == target.col1)
                continue;
            CWBCell* cell = GetCell(row, col);
            if (cell == nullptr)
                cell = CreateCell(row, col);
            cell->SetFormat(format);
            cell->SetMergeIndex(merge);
        }
}

// The sheet's storage: rows, cells, the used range and dirty marking.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"

#include <algorithm>
#include <memory>

LONG CWBSheet::GetFirstRow() const {
    for (LONG row = 0; row < GetSize(); ++row)
        if (Get(static_cast<int>(row)) != nullptr)
            return row;
    return -1;
}

CWBRow* CWBSheet::GetRowCreate(LONG row) {
    if (CWBRow* existing = GetRow(row))
        return existing;
    if (row >= GetSize()) {
        // Rows made one after another, as a book built cell by cell makes
        // them: the table doubles, so it moves a few times rather than
        // once every 1,024 rows, and the blocks it leaves behind, together
        // no larger than the table, take the rows' cell arrays.
        if (row >= GetCapacity())
            Reserve(std::max(static_cast<int>(row) + 1, 2 * GetCapacity()));
        if (row < GetCapacity() && row <= CWBSheet::MaxIndex())
            LengthenWithinCapacity(static_cast<int>(row) + 1);
        else
            SetSize(static_cast<int>(row) + 1);
    }
    auto fresh = std::make_unique<CWBRow>();
    Put(static_cast<int>(row), fresh.get());
    return fresh.release();
}

CWBRow* CWBSheet::GetRowCreateForCell(LONG row, LONG col) {
    CWBRow* target = GetRow(row);
    const bool fresh = target == nullptr;
    if (fresh)
        target = GetRowCreate(row);
    else if (col < target->GetCapacity())
        return target;
    // A row written cell by cell is most often as wide as the row beside
    // it, above or below: it gets room for that many cells at once rather
    // than growing to them a few at a time, past the width. A row that
    // outgrows its room while the row above is already as long (a sheet
    // filled column by column) takes exactly that length, so it ends no
    // wider than its cells and leaves no larger block behind than it holds.
    const LONG wanted = std::max<LONG>(col + 1, 1);
    const CWBRow* beside = nullptr;
    for (const LONG next : {row - 1, row + 1}) {
        const CWBRow* candidate = GetRow(next);
        if (candidate != nullptr && (fresh || candidate->GetSize() >= wanted)) {
            beside = candidate;
            break;
        }
    }
    if (beside == nullptr)
        return target;
    if (fresh ? beside->GetSize() > CWBPtrArray::GrownCapacity(0, 0, 1, beside->MaxIndex())
              : beside->GetSize() >= wanted)
        target->Reserve(beside->GetSize());
    return target;
}

void CWBSheet::DeleteRow(LONG row) {
    if (row >= 0 && row < GetSize())
        Put(static_cast<int>(row), nullptr);
}

void CWBSheet::DeleteRows(LONG first, LONG last) {
    last = std::min(last, GetLastRow());
    for (LONG row = std::max<LONG>(first, 0); row <= last; ++row)
        DeleteRow(row);
    TrimTrailingEmpty();
}

CWBCell* CWBSheet::CreateCell(LONG row, LONG col) {
    CWBRow* r = GetRowCreateForCell(row, col);
    std::unique_ptr<CWBCell> cell(CWBCell::NewPooled());
    r->SetCell(static_cast<int>(col), cell.get());
    MarkDirty({row, col});
    return cell.release();
}

void CWBSheet::FillCells(LONG row1, LONG col1, LONG row2, LONG col2, WORD format) {
    for (LONG row = row1; row <= row2; ++row) {
        CWBRow* r = GetRowCreate(row);
        for (LONG col = col1; col <= col2; ++col) {
            if (r->GetCell(static_cast<int>(col)) != nullptr)
                continue;
            std::unique_ptr<CWBCell> cell(CWBCell::NewPooled(format));
            r->SetCell(static_cast<int>(col), cell.release());
        }
    }
}

CWBRange CWBSheet::GetUsedRange() const {
    CWBRange used{-1, -1, -1, -1};
    for (LONG row = 0; row < GetSize(); ++row) {
        const CWBRow* r = GetRow(row);
        if (r == nullptr)
            continue;
        int first = 0;
        while (first < r->GetSize() && r->GetAt(first) == nullptr)
            ++first;
        if (first == r->GetSize())
            continue;
        int last = r->GetSize() - 1;
        while (r->GetAt(last) == nullptr)
            --last;
        if (used.row1 < 0) {
            used.Set(row, first, row, last);
            continue;
        }
        used.row2 = row;
        used.col1 = std::min<LONG>(used.col1, first);
        used.col2 = std::max<LONG>(used.col2, last);
    }
    return used;
}

void CWBSheet::MarkDirty(const CWBCellPos& position) {
    MarkRangeDirty({position.row, position.col, position.row, position.col});
}

void CWBSheet::MarkRangeDirty(const CWBRange& range) {
    if (m_book == nullptr)
        return;
    if ((m_book->GetOptions() & CWBBook::kIncremental) != 0)
        m_dirty.Add(range);
    m_book->SetFlags(CWBBook::kRecalcPending);
}

void CWBSheet::TouchRange(LONG row1, LONG col1, LONG row2, LONG col2) {
    const LONG lastRow = std::min(row2, GetLastRow());
    for (LONG row = std::max<LONG>(row1, 0); row <= lastRow; ++row) {
        CWBRow* r = GetRow(row);
        if (r == nullptr)
            continue;
        const LONG lastCol = std::min<LONG>(col2, r->GetSize() - 1);
        for (LONG col = std::max<LONG>(col1, 0); col <= lastCol; ++col)
            if (CWBCell* cell = r->GetCell(static_cast<int>(col)))
                cell->RoundForFormat(m_book);
    }
    MarkRangeDirty({row1, col1, row2, col2});
}

CWBCell* CWBSheet::GetCellForWrite(LONG row, LONG col) {
    CWBRow* r = GetRowCreate(row);
    if (r->GetCell(static_cast<int>(col)) != nullptr)
        return r->GetOrCreateValueCell(this, static_cast<int>(col));
    const WORD format = GetEmptyCellFormatIndex(row, col);
    CWBCell* cell = CreateCell(row, col);
    cell->SetFormat(format);
    return cell;
}

void CWBSheet::SetCellText(LONG row, LONG col, const char* text) {
    GetCellForWrite(row, col)->SetText(text);
    MarkDirty({row, col});
    if (m_book != nullptr)
        m_book->SetModified();
}

// Formats of empty positions (row and column runs merged), the sheet's own
// default format and the protection check.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/model/cell.h"

#include <algorithm>

namespace {
// Library-wide scratch records for merges that are read at once.
CWBCellFormat& ScratchFormat(int slot) {
    static CWBCellFormat scratch[3];
    return scratch[std::clamp(slot, 0, 2)];
}

WORD RunFormat(CWBRowColInfo& axis, LONG index) {
    const CWBRowColRun* run = axis.FindRun(index);
    return run != nullptr ? run->format : kWBDefaultCellFormat;
}

// "29": a locked cell lies in the range of a protected sheet.
constexpr WBError kLockedCellInRange = WBERR_PROTECTED_OBJECTS;
} // namespace

void CWBSheet::EnsureDefaultFormat() {
    if (m_defaultFormats[0] != kNoDefaultFormat || m_book == nullptr)
        return;
    CWBCellFormat format;
    const WORD groups = CWBCellFormat::kFontGroup | CWBCellFormat::kPatternGroup;
    format.Set(4, 0, false, false, false, false, 0xFF, 2, false, 1, 0, false, groups, 0, 14, 0);
    const auto index = static_cast<WORD>(m_book->GetCellFormatTable().AddUnique(format));
    std::fill(std::begin(m_defaultFormats), std::end(m_defaultFormats), index);
}

const CWBCellFormat* CWBSheet::CellFormatRecord(WORD index) const {
    return m_book != nullptr
               ? static_cast<const CWBCellFormat*>(m_book->GetCellFormatTable().Get(index))
               : nullptr;
}

const CWBCellRule* CWBSheet::RuleOfFormat(WORD format) const {
    if (m_book == nullptr || format >= m_book->GetCellFormatCount())
        return nullptr;
    const CWBCellFormat* record = CellFormatRecord(format);
    return record != nullptr ? m_book->GetCellRuleOf(*record) : nullptr;
}

bool CWBSheet::HasRuleFormula(const CWBCell& cell) const {
    const CWBCellRule* rule = RuleOfFormat(cell.GetFormat());
    return rule != nullptr && rule->HasFormula();
}

const CWBCellFormat* CWBSheet::GetRowColFormat(LONG row, LONG col, int slot) {
    const WORD r = RunFormat(m_rows, row);
    const WORD c = RunFormat(m_cols, col);
    if (c == kWBDefaultCellFormat)
        return CellFormatRecord(r);
    if (r == kWBDefaultCellFormat || r == c)
        return CellFormatRecord(c);
    const CWBCellFormat* rowFormat = CellFormatRecord(r);
    const CWBCellFormat* colFormat = CellFormatRecord(c);
    if (rowFormat == nullptr || colFormat == nullptr)
        return colFormat != nullptr ? colFormat : rowFormat;
    CWBCellFormat& merged = ScratchFormat(slot);
    merged.Assign(*colFormat);
    merged.Merge(*rowFormat);
    return &merged;
}

WORD CWBSheet::MergeFormats(WORD rowIndex, WORD colIndex) {
    if (colIndex == kWBDefaultCellFormat)
        return rowIndex;
    if (rowIndex == kWBDefaultCellFormat || rowIndex == colIndex)
        return colIndex;
    const CWBCellFormat* rowFormat = CellFormatRecord(rowIndex);
    const CWBCellFormat* colFormat = CellFormatRecord(colIndex);
    if (rowFormat == nullptr || colFormat == nullptr)
        return colIndex;
    CWBCellFormat merged;
    merged.Assign(*colFormat);
    merged.Merge(*rowFormat);
    return static_cast<WORD>(m_book->GetCellFormatTable().AddUnique(merged));
}

WORD CWBSheet::GetEmptyCellFormatIndex(LONG row, LONG col) {
    return MergeFormats(RunFormat(m_rows, row), RunFormat(m_cols, col));
}

const CWBCellFormat* CWBSheet::GetCellFormatAt(LONG row, LONG col) {
    if (const CWBCell* cell = GetCell(row, col))
        return CellFormatRecord(cell->GetFormat());
    return GetRowColFormat(row, col, 0);
}

bool CWBSheet::HasOtherColumnFormat(WORD index) const {
    for (const CWBRowColRun* run = m_cols.FirstRun(); run != nullptr; run = run->next)
        if (run->format != index)
            return true;
    return false;
}

bool CWBSheet::IsLockedFormat(WORD index) const {
    const CWBCellFormat* format = CellFormatRecord(index);
    return format != nullptr && format->IsLocked();
}

// Positions without a cell are judged by the format an empty cell there
// shows: the row and column runs merged. The row run alone would refuse
// typing into an unlocked column below the used rows.
WBError CWBSheet::CheckProtected(LONG row1, LONG col1, LONG row2, LONG col2) {
    if (!IsProtected())
        return WBERR_NONE;
    auto emptyLocked = [&](LONG row, LONG col) {
        const CWBCellFormat* format = GetRowColFormat(row, col, 0);
        return format != nullptr && format->IsLocked();
    };
    // Empty rows: each row run crossed with each column run once.
    auto emptyRowsLocked = [&](LONG first, LONG last) {
        for (LONG row = first; row <= last;) {
            const CWBRowColRun* rowRun = m_rows.FindRun(row);
            if (rowRun == nullptr)
                break;
            for (LONG col = col1; col <= col2;) {
                const CWBRowColRun* colRun = m_cols.FindRun(col);
                if (colRun == nullptr)
                    break;
                if (emptyLocked(row, col))
                    return true;
                col = colRun->last + 1;
            }
            row = rowRun->last + 1;
        }
        return false;
    };
    const LONG lastStored = std::min(row2, GetLastRow());
    LONG emptyStart = -1;
    for (LONG row = row1; row <= lastStored; ++row) {
        const CWBRow* r = GetRow(row);
        if (r == nullptr) {
            if (emptyStart < 0)
                emptyStart = row;
            continue;
        }
        if (emptyStart >= 0 && emptyRowsLocked(emptyStart, row - 1))
            return kLockedCellInRange;
        emptyStart = -1;
        for (LONG col = col1; col <= col2; ++col) {
            const CWBCell* cell = r->GetCell(static_cast<int>(col));
            if (cell != nullptr ? IsLockedFormat(cell->GetFormat()) : emptyLocked(row, col))
                return kLockedCellInRange;
        }
    }
    const LONG tailStart = emptyStart >= 0 ? emptyStart : std::max(row1, lastStored + 1);
    if (tailStart <= row2 && emptyRowsLocked(tailStart, row2))
        return kLockedCellInRange;
    return WBERR_NONE;
}

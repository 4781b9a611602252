// Writing constants into cells: the cell got for writing and the setters
// built on it.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/value.h"

#include <cstring>
#include <memory>

WBError CWBSheet::GetCellForWrite(LONG row, LONG col, CWBCell** cell, CWBCell** previous,
                                  bool keepFormat, bool markMerged) {
    if (previous != nullptr)
        *previous = nullptr;
    // A formula cell the chain still links may not go while the book calculates.
    if (WBError refused = CheckValueEdit(row, col); refused != WBERR_NONE)
        return refused;
    try {
        CWBRow* r = GetRowCreateForCell(row, col);
        CWBCell* old = r->GetCell(static_cast<int>(col));
        const bool keepOld = old != nullptr && !old->IsFormula() &&
                             (old->GetFlags() & CWBCell::kRangeTested) == 0 &&
                             (previous == nullptr || !HasRuleFormula(*old));
        if (keepOld) {
            *cell = old;
        } else {
            WORD format = kWBDefaultCellFormat;
            if (old != nullptr)
                format = old->GetFormat();
            else if (keepFormat)
                format = GetEmptyCellFormatIndex(row, col);
            std::unique_ptr<CWBCell> fresh(CWBCell::NewPooled(format));
            if (old != nullptr)
                fresh->SetMergeIndex(old->GetMergeIndex());
            const bool wasFormula = old != nullptr && old->IsFormula();
            // The caller may put back an old cell whose rule refuses.
            if (old != nullptr && previous != nullptr && HasRuleFormula(*old)) {
                r->SetAt(static_cast<int>(col), nullptr);
                *previous = old;
            }
            r->SetCell(static_cast<int>(col), fresh.get());
            *cell = fresh.release();
            if (wasFormula && m_book != nullptr) {
                m_book->SetFlags(CWBBook::kChainChanged);
                m_book->CountFormulaReplacement();
            }
        }
    } catch (const CWSException&) {
        if (m_book != nullptr)
            m_book->UpdateViews(0);
        return WBERR_MEMORY;
    }
    if (markMerged) {
        CWBRange area;
        if (GetMergeArea(row, col, &area))
            MarkRangeDirty(area);
    }
    InvalidateRows(row, row, false);
    return WBERR_NONE;
}

WBError CWBSheet::SetCellNumber(LONG row, LONG col, double number) {
    CWBCell* cell = nullptr;
    WBError error = GetCellForWrite(row, col, &cell, nullptr, true, false);
    if (error != WBERR_NONE)
        return error;
    cell->SetNumber(number, m_book);
    MarkDirty({row, col});
    if (m_book != nullptr)
        m_book->SetModified();
    return WBERR_NONE;
}

WBError CWBSheet::SetCellValue(LONG row, LONG col, const CWBValue& value) {
    if (value.IsText() && std::strlen(value.GetText()) > static_cast<size_t>(kMaxCellText))
        return WBERR_LONG_STRING;
    CWBCell* cell = nullptr;
    WBError error = GetCellForWrite(row, col, &cell, nullptr, true, false);
    if (error != WBERR_NONE)
        return error;
    try {
        cell->Value().CopyFrom(value);
    } catch (const CWSException&) {
        return WBERR_MEMORY;
    }
    MarkDirty({row, col});
    if (m_book != nullptr)
        m_book->SetModified();
    return WBERR_NONE;
}

WBError CWBSheet::SetCellTextChecked(LONG row, LONG col, const char* text) {
    if (text == nullptr)
        text = "";
    if (std::strlen(text) > static_cast<size_t>(kMaxCellText))
        return WBERR_LONG_STRING;
    CWBCell* cell = nullptr;
    WBError error = GetCellForWrite(row, col, &cell, nullptr, true, false);
    if (error != WBERR_NONE)
        return error;
    try {
        cell->SetText(text);
    } catch (const CWSException&) {
        return WBERR_MEMORY;
    }
    MarkDirty({row, col});
    if (m_book != nullptr)
        m_book->SetModified();
    if (std::strchr(text, '\n') != nullptr)
        return SetRangeWrap({row, col, row, col}, true);
    return WBERR_NONE;
}

WORD CWBSheet::GetRowColFormatIndex(CWBSheet* source, LONG row, LONG col) {
    const WORD index = source->GetEmptyCellFormatIndex(row, col);
    if (source->GetBook() == m_book || source->GetBook() == nullptr || m_book == nullptr)
        return index;
    return static_cast<WORD>(
        m_book->GetCellFormatTable().MapIndexFrom(source->GetBook()->GetCellFormatTable(), index));
}

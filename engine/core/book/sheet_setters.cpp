// Constants written into cells: the cell made ready for writing, and the
// number, value and text setters built on it.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/model_seams.h"
#include "engine/core/model/row.h"
#include "engine/core/model/value.h"

#include <cstring>
#include <memory>

namespace {
constexpr size_t kMaxTextLength = 16'383;

bool HasRuleFormula(const CWBSheet* sheet, WORD format) {
    const CWBModelSeams& seams = ModelSeams();
    const CWBCellRule* rule = seams.cellRule(sheet, format);
    return rule != nullptr && seams.ruleHasFormula(rule);
}
} // namespace

WBError CWBSheet::GetCellForWrite(LONG row, LONG col, CWBCell** cell, CWBCell** previous, bool keepFormat) {
    if (previous != nullptr) *previous = nullptr;
    try {
        CWBRow* r = GetRowCreate(row);
        const int at = static_cast<int>(col);
        CWBCell* old = r->GetCell(at);
        if (old != nullptr && !old->IsFormula() && !old->IsRefreshPending() &&
            (previous == nullptr || !HasRuleFormula(this, old->GetFormat()))) {
            *cell = old;
            return WBERR_NONE;
        }
        // The chain may still link the formula cell a recalculation walks.
        if (old != nullptr && old->IsFormula() && m_book != nullptr && m_book->IsCalculating())
            return WBERR_WRONG_REQUEST;
        WORD format = kWBDefaultCellFormat;
        if (old != nullptr) format = old->GetFormat();
        else if (keepFormat) format = GetEmptyCellFormatIndex(row, col);
        std::unique_ptr<CWBCell> fresh(CWBCell::NewPooled(format));
        if (old != nullptr) {
            fresh->SetMergeIndex(old->GetMergeIndex());
            if (old->IsFormula() && m_book != nullptr) {
                m_book->SetFlags(CWBBook::kStructureChanged);
                m_book->CountFormulaReplacement();
            }
            if (previous != nullptr && HasRuleFormula(this, old->GetFormat())) {
                r->SetAt(at, nullptr);
                *previous = old;
            }
        }
        *cell = fresh.get();
        r->SetCell(at, fresh.release());
    } catch (const CWSException&) {
        if (m_book != nullptr) m_book->UpdateViews(0);
        return WBERR_MEMORY;
    }
    MarkDirty({row, col});
    return WBERR_NONE;
}

void CWBSheet::RestoreCell(LONG row, LONG col, CWBCell* previous) {
    CWBRow* r = GetRow(row);
    if (r == nullptr) {
        delete previous;
        return;
    }
    r->SetCell(static_cast<int>(col), previous);
    MarkDirty({row, col});
}

WBError CWBSheet::SetCellNumber(LONG row, LONG col, double number) {
    CWBCell* cell = nullptr;
    WBError error = GetCellForWrite(row, col, &cell, nullptr, true);
    if (error != WBERR_NONE) return error;
    cell->SetNumber(number, m_book);
    if (m_book != nullptr) m_book->SetModified();
    return WBERR_NONE;
}

WBError CWBSheet::SetCellValue(LONG row, LONG col, const CWBValue& value) {
    if (value.IsText()) return SetCellText(row, col, value.GetText());
    CWBCell* cell = nullptr;
    WBError error = GetCellForWrite(row, col, &cell, nullptr, true);
    if (error != WBERR_NONE) return error;
    if (value.IsNumber()) cell->SetNumber(value.GetNumber(), m_book);
    else cell->Value().CopyFrom(value);
    if (m_book != nullptr) m_book->SetModified();
    return WBERR_NONE;
}

WBError CWBSheet::SetCellText(LONG row, LONG col, const char* text) {
    if (text == nullptr) text = "";
    if (std::strlen(text) > kMaxTextLength) return WBERR_LONG_STRING;
    CWBCell* cell = nullptr;
    WBError error = GetCellForWrite(row, col, &cell, nullptr, true);
    if (error != WBERR_NONE) return error;
    try {
        cell->SetText(text);
    } catch (const CWSException&) {
        return WBERR_MEMORY;
    }
    if (std::strchr(text, '\n') != nullptr) SetRangeWrap({row, col, row, col}, true);
    if (m_book != nullptr) m_book->SetModified();
    return WBERR_NONE;
}

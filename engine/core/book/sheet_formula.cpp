// Formula cells of the sheet: setting, reading back and evaluating at once.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/formula_service.h"
#include "engine/core/model/fmla_cell.h"

#include <cstring>
#include <memory>
#include <vector>

std::string CWBSheet::GetCellFormulaText(LONG row, LONG col, bool localForm) {
    const CWBCell* cell = GetCell(row, col);
    if (cell == nullptr || !cell->IsFormula())
        return {};
    const CWBFormula& formula = static_cast<const CWBFmlaCell*>(cell)->Formula();
    return CWBFormulaService({m_book, this}).Text(formula.Tokens(), formula.length, !localForm);
}

WBError CWBSheet::SetCellFormula(LONG row, LONG col, const char* text, int flags) {
    if (text == nullptr)
        text = "";
    if (std::strlen(text) > static_cast<size_t>(kMaxFormulaLength))
        return WBERR_LONG_FORMULA;
    // A host reacting to a recalculation's events may call back in.
    if (m_book != nullptr && m_book->IsCalculating())
        return WBERR_WRONG_REQUEST;
    try {
        CWBRow* r = GetRowCreate(row);
        std::vector<BYTE> tokens;
        // Flags 0: the text is English.
        WBError error = CWBFormulaService({m_book, this})
                            .Compile(text, CWBFormulaService::kPlaces, flags == 0, tokens);
        if (error != WBERR_NONE)
            return error;
        const CWBCell* old = r->GetCell(static_cast<int>(col));
        const WORD format = old != nullptr ? old->GetFormat() : GetEmptyCellFormatIndex(row, col);
        std::unique_ptr<CWBFmlaCell> cell(CWBFmlaCell::New(
            tokens.data(), static_cast<int>(tokens.size()), this, row, col, format));
        if (old != nullptr) {
            cell->SetMergeIndex(old->GetMergeIndex());
            if (old->IsFormula() && m_book != nullptr)
                m_book->CountFormulaReplacement();
        }
        r->SetCell(static_cast<int>(col), cell.release());
    } catch (const CWSException&) {
        if (m_book != nullptr)
            m_book->RecoverAfterError();
        return WBERR_MEMORY;
    }
    if (m_book != nullptr) {
        m_book->SetModified();
        m_book->SetFlags(CWBBook::kChainChanged | CWBBook::kRecalcPending);
        if ((m_book->GetFlags() & CWBBook::kAutoRecalc) == 0)
            EvalCellNow(row, col);
    }
    MarkDirty({row, col});
    return WBERR_NONE;
}

WBError CWBSheet::EvalCellNow(LONG row, LONG col) {
    CWBCell* cell = GetCell(row, col);
    if (cell == nullptr || !cell->IsFormula())
        return WBERR_NONE;
    if (IsRelinkPending())
        ResolveBookLinks();
    CWBValue result;
    EvaluateFormulaCell(static_cast<CWBFmlaCell&>(*cell), result);
    if (result.IsEmpty())
        result.SetNumber(0.0);
    static_cast<CWBFmlaCell&>(*cell).StoreResult(result, m_book);
    return WBERR_NONE;
}

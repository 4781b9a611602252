// Formula cells of the sheet: setting, reading back and evaluating at once.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/sheet_formula_seams.h"
#include "engine/core/model/fmla_cell.h"

#include <cstring>
#include <memory>

namespace {
WBError NoCompiler(CWBSheet&, LONG, LONG, const char*, int, std::vector<BYTE>&) { return WBERR_NOT_SUPPORTED; }
std::string NoFormulaText(const CWBFmlaCell&, bool) { return {}; }
void NoEvaluation(CWBFmlaCell&, CWBValue& result) { result.SetType(WBV_EMPTY); }
bool NoNames(CWBSheet&, const char*, std::vector<CWBRange>&) { return false; }

CWBSheetFormulaSeams& CurrentFormulaSeams() {
    static CWBSheetFormulaSeams seams{&NoCompiler, &NoFormulaText, &NoEvaluation, &NoNames};
    return seams;
}

template <class T>
void KeepFormulaSeam(T& slot, T replacement) {
    if (replacement != nullptr) slot = replacement;
}
} // namespace

const CWBSheetFormulaSeams& SheetFormulaSeams() { return CurrentFormulaSeams(); }

CWBSheetFormulaSeams SetSheetFormulaSeams(const CWBSheetFormulaSeams& seams) {
    CWBSheetFormulaSeams previous = CurrentFormulaSeams();
    KeepFormulaSeam(CurrentFormulaSeams().compile, seams.compile);
    KeepFormulaSeam(CurrentFormulaSeams().formulaText, seams.formulaText);
    KeepFormulaSeam(CurrentFormulaSeams().evaluate, seams.evaluate);
    KeepFormulaSeam(CurrentFormulaSeams().builtinNameRanges, seams.builtinNameRanges);
    return previous;
}

std::string CWBSheet::GetCellFormulaText(LONG row, LONG col, bool displayForm) {
    const CWBCell* cell = GetCell(row, col);
    if (cell == nullptr || !cell->IsFormula()) return {};
    return SheetFormulaSeams().formulaText(static_cast<const CWBFmlaCell&>(*cell), displayForm);
}

WBError CWBSheet::SetCellFormula(LONG row, LONG col, const char* text, int flags) {
    if (text == nullptr) text = "";
    if (std::strlen(text) > static_cast<size_t>(kMaxFormulaLength)) return WBERR_LONG_FORMULA;
    // A host reacting to a recalculation's events may call back in.
    if (m_book != nullptr && m_book->IsCalculating()) return WBERR_WRONG_REQUEST;
    try {
        CWBRow* r = GetRowCreate(row);
        std::vector<BYTE> tokens;
        WBError error = SheetFormulaSeams().compile(*this, row, col, text, flags == 0 ? 1 : 0, tokens);
        if (error != WBERR_NONE) return error;
        const CWBCell* old = r->GetCell(static_cast<int>(col));
        const WORD format = old != nullptr ? old->GetFormat() : GetEmptyCellFormatIndex(row, col);
        std::unique_ptr<CWBFmlaCell> cell(
            CWBFmlaCell::New(tokens.data(), static_cast<int>(tokens.size()), this, row, col, format));
        if (old != nullptr) {
            cell->SetMergeIndex(old->GetMergeIndex());
            if (old->IsFormula() && m_book != nullptr) m_book->CountFormulaReplacement();
        }
        r->SetCell(static_cast<int>(col), cell.release());
    } catch (const CWSException&) {
        if (m_book != nullptr) m_book->RecoverAfterError();
        return WBERR_MEMORY;
    }
    if (m_book != nullptr) {
        m_book->SetModified();
        m_book->SetFlags(CWBBook::kChainChanged | CWBBook::kRecalcPending);
        if ((m_book->GetFlags() & CWBBook::kAutoRecalc) == 0) EvalCellNow(row, col);
    }
    MarkDirty({row, col});
    return WBERR_NONE;
}

WBError CWBSheet::EvalCellNow(LONG row, LONG col) {
    CWBCell* cell = GetCell(row, col);
    if (cell == nullptr || !cell->IsFormula()) return WBERR_NONE;
    if (IsRelinkPending()) ResolveBookLinks();
    CWBValue result;
    SheetFormulaSeams().evaluate(static_cast<CWBFmlaCell&>(*cell), result);
    if (result.IsEmpty()) result.SetNumber(0.0);
    static_cast<CWBFmlaCell&>(*cell).StoreResult(result, m_book);
    return WBERR_NONE;
}

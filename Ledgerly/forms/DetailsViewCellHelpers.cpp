// The details view's cell helpers: rows found by their text, gaps in a
// column, the GIFI report notes and code lists, and what the form code reads
// out of formulas.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/forms/items/FormulaReferences.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Sundry/NumberHelpers.h"
#include "T2Data/ContractCells.h"

namespace {

// The rows FindRowByText reads on a sheet other than the displayed one.
constexpr int kFirstTextRow = 2;
constexpr int kLastTextRow = 259;

// The GIFI code lists of the input forms' columns: rows 14 to 90 of S100
// and S101 (pages 1 to 3) and S125 (pages 1 to 3); the lists are sections
// of Vexa.dat and are spelled as it spells them.
constexpr int kFirstGifiRow = 14;
constexpr int kLastGifiRow = 90;
constexpr int kColB = 2, kColC = 3, kColH = 8, kColJ = 10, kColK = 11;
// The GIFI forms' page that carries no code list.
constexpr int kGifiNotesPage = 4;
struct GifiLists {
    bool statement; // S100 and S101, else S125
    int page;
    const char* left;  // columns B and C
    const char* right; // columns J and K (S125: H and K); null for none
};
constexpr GifiLists kGifiLists[] = {
    {true, 1, "ASSETS", "LIBILITIES"},
    {true, 3, "ASSETS", "LIBILITIES"},
    {true, 2, "EQUITY", "RETAIN"},
    {false, 1, "REVENUE", "SALESCOST"},
    {false, 2, "OPERATINGEXP", "FARMINGREV"},
    {false, 3, "FARMINGEXP", nullptr},
};

} // namespace

int DetailsViewCore::FindRowByText(int index, const CString& text, const CSheet_main* sheet) const {
    const CSheet_main& book = sheet ? *sheet : m_sheet;
    if (index == -1 || index == book.GetIndex()) {
        for (long row = book.GetEndRow(); row >= 1; --row)
            if (book.GetCellText(0, row, 1).CompareNoCase(text) == 0)
                return static_cast<int>(row);
        return -1;
    }
    if (index < 1 || index > book.GetCount())
        return -1;
    for (int row = kFirstTextRow; row <= kLastTextRow; ++row)
        if (book.GetCellText(index, row, 1).CompareNoCase(text) == 0)
            return row;
    return -1;
}

int DetailsViewCore::FindGapAboveLastText(int index, int firstRow, int lastRow, int col) const {
    for (int row = lastRow; row >= firstRow; --row) {
        if (GetCellText(index, row, col).IsEmpty())
            continue;
        for (int above = row - 1; above >= firstRow; --above)
            if (GetCellText(index, above, col).IsEmpty())
                return above;
        return -1;
    }
    return -1;
}

void DetailsViewCore::SetGifiReportNote(FORM_TYPE form) {
    const cells::Address* note = nullptr;
    if (form == forms::INCOME)
        note = &cells::IncomeReportNote;
    else if (form == forms::BALANCE)
        note = &cells::BalanceReportNote;
    if (note && m_host && m_host->HasForm(form))
        SetFormText(form, note->page, note->a1, m_options.gifiReportNote);
}

CString DetailsViewCore::GetGifiCategory(int index, int row, int col, int* pTotalColumn,
                                         FORM_TYPE form) const {
    if (form == FORM_TYPE(-1))
        form = m_host ? m_host->GetSelectedFormId(nullptr) : FORM_TYPE(-1);
    const int number = FormNumberOf(form);
    const bool statement =
        number == FormNumberOf(forms::S100) || number == FormNumberOf(forms::S101);
    if (!statement && number != FormNumberOf(forms::S125))
        return CString();
    const int page = GetSheetPageNumber(index);
    if (page == kGifiNotesPage)
        return CString();
    if (pTotalColumn)
        *pTotalColumn = col == kColC || col == kColK ? 1 : 0;
    if (row < kFirstGifiRow || row > kLastGifiRow)
        return CString();
    for (const GifiLists& lists : kGifiLists) {
        if (lists.statement != statement || lists.page != page)
            continue;
        if (col == kColB || col == kColC)
            return lists.left;
        const int rightFirst = statement ? kColJ : kColH;
        if (lists.right && (col == rightFirst || col == kColK))
            return lists.right;
        return CString();
    }
    return CString();
}

BOOL DetailsViewCore::IsGifiTotalCode(int code) {
    return ::IsGifiTotalCode(code);
}

CString DetailsViewCore::GetCcpcMessage() {
    return "Line 040 on " + GetFormTitle(forms::T2) +
           " should be CCPC, or if it is Other corporation, Type of Operation on " +
           GetFormTitle(forms::INFO) + " should be 05/06.";
}

int DetailsViewCore::FindSourceCell(int row, int col, CString formula, CString* pSheet,
                                    CString* pCell, bool* pHasBracket) const {
    if (formula.IsEmpty())
        for (int left = col - 1; left >= 1 && formula.IsEmpty(); --left)
            formula = m_sheet.GetCellFormula(0, row, left);
    const auto heldForm = [this](const CString& sheet) {
        const FORM_TYPE form = GetFormTypeFromName(sheet);
        return form != FORM_TYPE(-1) && FormNumberOf(form) != FormNumberOf(forms::WS) && m_host &&
               m_host->HasForm(form);
    };
    return form_items::FindSourceCellInFormula(formula, heldForm, pSheet, pCell, pHasBracket);
}

void DetailsViewCore::ParseArgumentCell(const CString& formula, int* row, int* col) {
    form_items::ParseArgumentCell(formula, row, col);
}

CString DetailsViewCore::AppendCopyReference(const CString& formula, const CString& copySheet,
                                             int skip, const CString& oldSheet) {
    // A part that would make the formula too long is parked as the formula
    // of the first free cell of "Ref" column W, which "Ref" then adds.
    const auto park = [this](const CString& part) -> CString {
        constexpr const cells::Address& overflow = cells::RefCopyOverflow;
        const int ref = SheetIndexOf(overflow.sheet);
        if (!IsSheetInWorkbook(ref))
            return part;
        for (int row = overflow.firstRow; row <= form_items::kLastRow; ++row) {
            if (!m_sheet.GetCellFormula(ref, row, overflow.firstCol).IsEmpty())
                continue;
            m_sheet.SetCellFormula(ref, row, overflow.firstCol, part);
            if (m_sheet.GetCellFormula(ref, row, overflow.firstCol).IsEmpty())
                return part;
            return sundry::GetCellRefFromRowCol(row, overflow.firstCol);
        }
        return part;
    };
    return form_items::AppendCopyReference(formula, copySheet, skip, oldSheet, park);
}

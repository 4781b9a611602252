// The client letter of a return: its template merged row by row into
// column B of CLIENTLETTER from row 5 (ClientLetterFields.h).
#include "Ledgerly/forms/ClientLetterFields.h"
#include "Ledgerly/forms/ClientLetterTemplates.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Sundry/TextHelpers.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"

namespace {

// The letter's first row and its column.
constexpr int kLetterFirstRow = 5;
constexpr int kLetterColumn = 2;

// T2 lines the letter reads: the province of the permanent establishment,
// the provincial tax, and the small business answer for the balance's due
// date; AT1 line 90 adds Alberta's tax.
constexpr int kLetterProvinceLine = 750;
constexpr int kLetterProvincialTaxLine = 760;
constexpr int kLetterSmallBusinessLine = 896;
constexpr int kLetterAlbertaTaxLine = 90;

} // namespace

int& DetailsViewCore::ClientLetterOption() {
    static int option = 0;
    return option;
}

void DetailsViewCore::BuildClientLetter(int /*option*/) {
    const int letter = SheetIndexOf(forms::CLIENTLETTER, 1);
    if (letter == -1 || !IsSheetInWorkbook(letter))
        return;
    const long shown = m_sheet.GetIndex();
    SelectSheet(letter);

    const cells::Address& own = cells::LetterOwnText;
    CString text = m_sheet.GetCellText(letter, own.firstRow, own.firstCol);
    if (text.IsEmpty())
        text = StartingClientLetterText(ClientLetterTemplateFolder(),
                                        m_options.defaultClientLetterTemplate);
    CStringArray lines;
    sundry::GetArrayFromString(text, lines, "\n");
    // A missing template still gives the letter one (empty) line.
    if (lines.GetSize() == 0)
        lines.Add(CString());

    const long lastRow = m_sheet.GetEndRow();
    if (lastRow >= kLetterFirstRow)
        m_sheet.ClrRge(kLetterFirstRow, 1, lastRow, std::max(1L, m_sheet.GetEndCol()), 1);
    m_sheet.SetMxRow(lines.GetSize() + kLetterFirstRow);
    if (m_host)
        m_host->SetModifiedFlag(TRUE);

    ClientLetterFacts facts;
    const cells::Address& yearEnd = cells::RefTaxYearEnd;
    facts.yearEnd = COleDateTime(GetCellValue(yearEnd.sheet, yearEnd.a1));
    const cells::Address& threeMonths = cells::RefPayDueThreeMonths;
    facts.payInThreeMonths = GetLineValue(kLetterSmallBusinessLine, forms::T2) == 1 &&
                             GetCellValue(threeMonths.sheet, threeMonths.a1) == 1;
    facts.provincialAmount = GetLineValue(kLetterProvincialTaxLine, forms::T2);
    if (m_host && m_host->HasForm(forms::AT1))
        facts.provincialAmount += GetLineValue(kLetterAlbertaTaxLine, forms::AT1);
    facts.alberta = GetLineText(kLetterProvinceLine, forms::T2) == "AB";
    const cells::Address& balance = cells::RefRefundOrBalance;
    facts.refundOrBalance = GetCellValue(balance.sheet, balance.a1);
    const cells::Address& confirmation = cells::SummaryConfirmationNumber;
    facts.submitted =
        !GetFormText(confirmation.form, confirmation.page, confirmation.a1).IsEmpty();

    const CStringArray formulas = ClientLetterFormulas([this](const cells::Address& cell) {
        if (cell.sheet) {
            CString name = cell.sheet;
            name.MakeUpper();
            return name;
        }
        return SheetNameOf(cell.form, cell.page);
    });
    long row = kLetterFirstRow;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const ClientLetterLine merged = MergeClientLetterLine(lines[i], facts, formulas);
        if (merged.dropped)
            continue;
        if (merged.formula)
            m_sheet.SetCellFormula(letter, row, kLetterColumn, merged.text);
        else if (m_sheet.GetCellFormula(letter, row, kLetterColumn).IsEmpty())
            m_sheet.SetCellText(letter, row, kLetterColumn, merged.text);
        ++row;
    }
    m_sheet.SetMxRow(row);
    SelectSheet(static_cast<int>(shown));
}

void DetailsViewCore::ApplyClientLetterText(const CString& text, int option) {
    const int letter = SheetIndexOf(forms::CLIENTLETTER, 1);
    if (letter == -1)
        return;
    const cells::Address& own = cells::LetterOwnText;
    EnterCellValue(letter, own.firstRow, own.firstCol, text, kEntryText, TRUE);
    BuildClientLetter(option);
    ClientLetterOption() = option;
}

#include "Ledgerly/shell/ResultViewCore.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "Sundry/NumberHelpers.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"
#include "platform/oledatetime.h"
#include "platform/string_table.h"

#include <cmath>

namespace {

// The lines read through the forms' mapping columns.
constexpr int kProvincialTaxLine = 760;
constexpr int kTotalTaxLine = 770;
constexpr int kAlbertaTaxLine = 80;
constexpr int kAlbertaBalanceLine = 90;

enum QuickViewRowIndex { kTotalAssetsRow, kNetIncomeRow, kTaxableIncomeRow, kFederalTaxRow };

double ReadCell(const DetailsViewCore& view, const cells::Address& cell) {
    return cell.sheet ? view.GetCellValue(CString(cell.sheet), CString(cell.a1))
                      : view.GetFormValue(cell.form, cell.page, cell.a1);
}

CString Amount(double value) {
    return sundry::FormatCurrency(value, true);
}

CString BalanceLabel(double balance) {
    return LoadResourceString(balance > 0 ? IDS_BALANCE : IDS_REFUND);
}

} // namespace

void ResultViewCore::InitResultList() {
    m_alberta = m_doc.HasForm(forms::AT1) != FALSE;
    m_rows.clear();
    for (const char* label : {"Total Assets", "Net Income", "Taxable Inc.", "Fed Tax"})
        m_rows.push_back({label, CString()});
    if (!m_alberta)
        m_rows.push_back({"Prov Tax", CString()});
    m_rows.push_back({"Total Tax", CString()});
    m_rows.push_back({"Balance", CString()});
    if (m_alberta) {
        m_rows.push_back({"AB Tax", CString()});
        m_rows.push_back({"Refund", CString()});
    }
    m_bars = {QuickViewBar{0, CString(), kRefundColour}, QuickViewBar{0, CString(), kTaxColour}};
}

int ResultViewCore::ListFontHeight() const {
    return m_doc.GetOtherReturn() ? kSmallFontHeight : kLargeFontHeight;
}

CString ResultViewCore::Caption() const {
    const DetailsViewCore* view = m_doc.GetDetailsView();
    const double yearEnd = view ? ReadCell(*view, cells::RefTaxYearEnd) : 0;
    return LoadResourceString(IDS_QUICK_VIEW) + " " + COleDateTime(yearEnd).Format("%Y/%m/%d");
}

void ResultViewCore::UpdateResults() {
    DetailsViewCore* view = m_doc.GetDetailsView();
    if (!view || m_rows.empty())
        return;
    const double balance = ReadCell(*view, cells::T2BalanceOwing);
    m_lastBalance = balance;
    m_lastTaxableIncome = ReadCell(*view, cells::RefTaxableIncome);
    const double totalAssets = m_doc.HasForm(forms::S510)
                                   ? ReadCell(*view, cells::S510TotalAssets)
                                   : ReadCell(*view, cells::S100TotalAssets);
    m_rows[kTotalAssetsRow].amount = Amount(totalAssets);
    m_rows[kNetIncomeRow].amount = Amount(ReadCell(*view, cells::RefNetIncome));
    m_rows[kTaxableIncomeRow].amount = Amount(m_lastTaxableIncome);
    m_rows[kFederalTaxRow].amount = Amount(ReadCell(*view, cells::T2FederalPayable));
    size_t row = kFederalTaxRow + 1;
    if (!m_alberta)
        m_rows[row++].amount = Amount(view->GetLineValue(kProvincialTaxLine, forms::T2, true));
    const double totalTax = view->GetLineValue(kTotalTaxLine, forms::T2, true);
    m_rows[row++].amount = Amount(totalTax);
    QuickViewRow& balanceRow = m_rows[row++];
    balanceRow.label = BalanceLabel(balance);
    balanceRow.amount = Amount(std::fabs(balance));
    if (m_alberta) {
        m_rows[row++].amount = Amount(view->GetLineValue(kAlbertaTaxLine, forms::AT1, true));
        const double albertaBalance = view->GetLineValue(kAlbertaBalanceLine, forms::AT1, true);
        m_rows[row].label = albertaBalance > 0 ? "AB Balance" : "AB Refund";
        m_rows[row].amount = Amount(std::fabs(albertaBalance));
    }
    m_bars[0] = {std::fabs(balance), balanceRow.label, balance > 0 ? kOwingColour : kRefundColour};
    m_bars[1] = {totalTax, "Total Tax", kTaxColour};
}

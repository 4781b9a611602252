// The printable GIFI statements rebuilt from the GIFI input forms: the
// lines read from each block's rows and laid out in the report's bands.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/GifiStatements.h"
#include "Ledgerly/res/ResourceIds.h"
#include "T2Data/ContractCells.h"
#include "platform/string_table.h"

namespace {

using gifi::BandLayout;
using gifi::BandRow;
using gifi::SourceRow;
using gifi::StatementList;

// The columns of a block range: description first, then code, current and
// prior year as its last three columns.
struct Block {
    int firstRow, lastRow, description, code, current, prior;
};
// For a range whose firstCol is 2 and lastCol is 6, the description is column 2, the code 4, the
// current year 5 and the prior year 6. A range needs at least four columns, or the code would fall
// on or left of the description.
constexpr Block BlockOf(const cells::Address& a) {
    return {a.firstRow, a.lastRow, a.firstCol, a.lastCol - 2, a.lastCol - 1, a.lastCol};
}

// One sheet of the workbook read as GIFI rows.
class GifiSheetReader {
public:
    GifiSheetReader(const DetailsViewCore& view, int index) : m_view(view), m_index(index) {}
    // SheetIndexOf results of 0 or less count as no sheet. Read does not test this itself, so
    // callers ask here first.
    bool Exists() const { return m_index > 0; }
    SourceRow Read(const Block& block, int row) const {
        SourceRow source;
        source.code = m_view.GetCellText(m_index, row, block.code);
        source.description = m_view.GetCellText(m_index, row, block.description);
        source.current = m_view.GetCellValue(m_index, row, block.current);
        source.prior = m_view.GetCellValue(m_index, row, block.prior);
        // The row carries along whether its current amount is computed, as the value alone does
        // not show it. The prior year's cell is not asked.
        source.currentIsFormula =
            !m_view.GetSheet()->GetCellFormula(m_index, row, block.current).IsEmpty();
        return source;
    }

private:
    const DetailsViewCore& m_view;
    int m_index;
};

// Takes a single row, for the page whose two blocks are read side by side; AddUpBlock walks a
// whole block. The caller has checked that the sheet exists.
void AddUpTaken(const SourceRow& row, StatementList* list) {
    if (gifi::IsTakenRow(row))
        list->AddUp(row.code, row.description, gifi::WholeDollars(row.current),
                    gifi::WholeDollars(row.prior));
}

// Adds up the block's taken rows; true when one was taken.
bool AddUpBlock(const GifiSheetReader& sheet, const Block& block, StatementList* list,
                bool expenses) {
    bool taken = false;
    if (!sheet.Exists())
        return false;
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        const SourceRow source = sheet.Read(block, row);
        // The flag picks which rule judges the row; what is read and how it is added stay the same
        // for both.
        if (expenses ? !gifi::IsTakenExpenseRow(source) : !gifi::IsTakenRow(source))
            continue;
        // Amounts become whole dollars row by row, before they are added, so a total is the sum of
        // the whole-dollar figures and not a rounded sum of cents.
        list->AddUp(source.code, source.description, gifi::WholeDollars(source.current),
                    gifi::WholeDollars(source.prior));
        taken = true;
    }
    return taken;
}

// Unlike AddUpBlock, this appends each taken row, under the code that IsTakenOtherRow hands back
// and not the one read from the cell.
void AppendOtherBlock(const GifiSheetReader& sheet, const Block& block, StatementList* list) {
    if (!sheet.Exists())
        return;
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        const SourceRow source = sheet.Read(block, row);
        CString code;
        if (gifi::IsTakenOtherRow(source, &code))
            list->Append(code, source.description, gifi::WholeDollars(source.current),
                         gifi::WholeDollars(source.prior));
    }
}

// Writes on the displayed report page: descriptions as texts and amounts
// as numbers, never over a formula.
class ReportWriter {
public:
    explicit ReportWriter(CSheet_main& sheet) : m_sheet(sheet) {}
    void Text(int row, int col, const CString& text) {
        if (m_sheet.GetCellFormula(row, col).IsEmpty())
            m_sheet.SetCellValueText(0, row, col, text);
    }
    // The amount goes in as a double, which holds whole numbers exactly up to 2^53.
    void Number(int row, int col, std::int64_t value) {
        m_sheet.SetCellValue(0, row, col, static_cast<double>(value));
    }
    // Undoes a Hide from an earlier build: the row may have been unused then and be needed now.
    void Show(int row) { m_sheet.SetRowColHid(row, row, 0, 1); }
    // A layout with nothing to hide has hideFirst above hideLast: 18 to 20 hides three rows, 21 to
    // 20 none.
    void Hide(const BandLayout& layout) {
        if (layout.hideFirst <= layout.hideLast)
            m_sheet.SetRowColHid(layout.hideFirst, layout.hideLast, 1, 1);
    }
    // The bold setting takes no cell of its own, so the cell is selected first. The selection
    // stays there afterwards.
    void Bold(int row, int col, int bold) {
        m_sheet.SetSel(row, col, row, col);
        m_sheet.SetFtBold(bold);
    }

private:
    CSheet_main& m_sheet;
};

CString OthersText() {
    CString text;
    LoadString(IDS_GIFI_OTHERS, text);
    return text;
}

// The three bands of BALANCE and band 1 of INCOME.
void WriteBand(ReportWriter& out, const BandLayout& layout, int descriptionCol, int currentCol,
               int priorCol) {
    for (const BandRow& row : layout.rows) {
        out.Text(row.row, descriptionCol,
                 row.kind == BandRow::kOthers ? OthersText() : row.description);
        // A row without amounts leaves both amount cells as they are.
        if (row.amounts) {
            out.Number(row.row, currentCol, row.current);
            out.Number(row.row, priorCol, row.prior);
        }
        out.Show(row.row);
    }
    out.Hide(layout);
}

} // namespace

// Works in two passes: the input forms are read into three lists, then the report page is selected
// and the lists are written band by band. Any form other than the two reports is ignored, as is a
// report without a sheet in the workbook.
void DetailsViewCore::BuildFinancialStatements(FORM_TYPE report) {
    if (report != forms::BALANCE && report != forms::INCOME)
        return;
    const int reportIndex = SheetIndexOf(report, 1);
    if (reportIndex < 1 || reportIndex > m_sheet.GetCount())
        return;
    // The object lives until the function returns, by either path, so it covers the reading, the
    // change of sheet and all the writes.
    CTempValue quiet(m_bHandleEvents, 0);
    // For BALANCE, a and b take the left and right blocks of pages 1 and 3, and c takes page 2 and
    // the net income. For INCOME, a takes the income blocks, b the expenses and c the other lines
    // with the summary statement. Each list fills the report band of the same place: a the first,
    // b the second, c the third.
    StatementList a, b, c;
    if (report == forms::BALANCE) {
        const GifiSheetReader page1(*this, SheetIndexOf(forms::S100, 1));
        const GifiSheetReader page2(*this, SheetIndexOf(forms::S100, 2));
        const GifiSheetReader page3(*this, SheetIndexOf(forms::S100, 3));
        AddUpBlock(page1, BlockOf(cells::GifiS100Page1Left), &a, false);
        AddUpBlock(page3, BlockOf(cells::GifiS100Page3Left), &a, false);
        AddUpBlock(page1, BlockOf(cells::GifiS100Page1Right), &b, false);
        AddUpBlock(page3, BlockOf(cells::GifiS100Page3Right), &b, false);
        const Block left = BlockOf(cells::GifiS100Page2Left);
        const Block right = BlockOf(cells::GifiS100Page2Right);
        // Left and right rows enter the list in turn, row by row, not block after block. The left
        // block's rows drive the loop, so both blocks must span the same rows.
        if (page2.Exists())
            for (int row = left.firstRow; row <= left.lastRow; ++row) {
                AddUpTaken(page2.Read(left, row), &c);
                AddUpTaken(page2.Read(right, row), &c);
            }
        constexpr const cells::Address& net = cells::S100RecordedAmount;
        constexpr const cells::Address& netPrior = cells::GifiS100NetIncomePrior;
        const double current = GetFormValue(net.form, net.page, net.a1);
        const double prior = GetFormValue(netPrior.form, netPrior.page, netPrior.a1);
        // The net income line comes after the page 2 lines. One year other than zero is enough: a
        // loss of 500 with nothing in the prior year still gets its line.
        if (current != 0 || prior != 0)
            c.Append(gifi::kBalanceNetIncomeCode, gifi::kNetIncomeText, gifi::WholeDollars(current),
                     gifi::WholeDollars(prior));
    } else if (m_host) {
        // Copies in ascending copy number, then the summary statement.
        for (int copy = 0; copy <= m_host->GetMaxCopyNumber(); ++copy) {
            // Copy numbers may have gaps: with a maximum of 2 and copy 1 absent, copies 0 and 2
            // are read. All copies feed the same three lists.
            const FORM_TYPE s125 = MakeFormCopy(forms::S125, copy);
            if (!m_host->HasForm(s125))
                continue;
            const GifiSheetReader page1(*this, SheetIndexOf(s125, 1));
            const GifiSheetReader page2(*this, SheetIndexOf(s125, 2));
            const GifiSheetReader page3(*this, SheetIndexOf(s125, 3));
            AddUpBlock(page1, BlockOf(cells::GifiS125Page1Left), &a, false);
            AddUpBlock(page2, BlockOf(cells::GifiS125Page2Right), &a, false);
            // The separator follows a copy's page 1 expenses, and only if at least one was taken;
            // it must be added before the expenses of pages 2 and 3.
            if (AddUpBlock(page1, BlockOf(cells::GifiS125Page1Right), &b, true))
                b.AppendSeparator();
            AddUpBlock(page2, BlockOf(cells::GifiS125Page2Left), &b, true);
            AddUpBlock(page3, BlockOf(cells::GifiS125Page3Left), &b, true);
            AppendOtherBlock(page3, BlockOf(cells::GifiS125Page3Right), &c);
        }
        if (m_host->HasForm(forms::S140))
            AppendOtherBlock(GifiSheetReader(*this, SheetIndexOf(forms::S140, 1)),
                             BlockOf(cells::GifiS140Lines), &c);
    }

    // The writer's calls do not carry reportIndex, so the report must be the displayed page before
    // the first write.
    SelectSheet(reportIndex);
    ReportWriter out(m_sheet);
    if (report == forms::BALANCE) {
        const int k = cells::GifiBalanceCurrent.firstCol;
        const int o = cells::GifiBalancePrior.firstCol;
        for (const auto& [list, band] :
             {std::pair{&a, &cells::GifiBalanceBand1}, std::pair{&b, &cells::GifiBalanceBand2},
              std::pair{&c, &cells::GifiBalanceBand3}})
            WriteBand(out, gifi::LayOutBand(*list, band->firstRow, band->lastRow), band->firstCol,
                      k, o);
        return;
    }
    const int descCol = cells::GifiIncomeBand1.firstCol;
    const int k = cells::GifiIncomeCurrent.firstCol;
    const int o = cells::GifiIncomePrior.firstCol;
    WriteBand(out,
              gifi::LayOutBand(a, cells::GifiIncomeBand1.firstRow, cells::GifiIncomeBand1.lastRow),
              descCol, k, o);

    constexpr const cells::Address& band2 = cells::GifiIncomeBand2;
    const int headingCol = band2.firstCol;
    // Expenses have a layout of their own, with separators and gross profit rows that WriteBand
    // does not handle; hence the loop below.
    const BandLayout expenses = gifi::LayOutExpenseBand(b, band2.firstRow, band2.lastRow);
    if (expenses.costOfSalesHeading) {
        constexpr const cells::Address& heading = cells::GifiIncomeCostOfSalesHeading;
        out.Text(heading.firstRow, heading.firstCol, gifi::kCostOfSalesText);
    }
    for (const BandRow& row : expenses.rows) {
        if (row.kind == BandRow::kSeparator) {
            out.Bold(row.row, headingCol, 1);
            // Clear first, then write: from one build to the next the same row can change between
            // a separator, a gross profit and an ordinary line, whose texts sit in different
            // columns.
            m_sheet.ClrRge(row.row, headingCol, row.row, descCol, 3);
            out.Text(row.row, headingCol, row.description);
            out.Text(row.row, k, CString());
            out.Show(row.row);
            continue;
        }
        m_sheet.ClrRge(row.row, band2.firstCol, row.row, band2.lastCol, 3);
        if (row.kind == BandRow::kGrossProfit) {
            out.Bold(row.row, headingCol, 1);
            out.Text(row.row, headingCol, row.description);
            out.Bold(row.row, k, 1);
        } else {
            out.Text(row.row, descCol,
                     row.kind == BandRow::kOthers ? OthersText() : row.description);
            // Bold is switched off explicitly, since an earlier build may have left a gross profit
            // on this row.
            out.Bold(row.row, k, 0);
        }
        if (row.amounts) {
            out.Number(row.row, k, row.current);
            out.Number(row.row, o, row.prior);
        }
        out.Show(row.row);
    }
    out.Hide(expenses);

    constexpr const cells::Address& band3 = cells::GifiIncomeBand3;
    const BandLayout others = gifi::LayOutOtherBand(c, band3.firstRow, band3.lastRow);
    // The net income has cells of its own, outside the band's rows, and is written only when the
    // layout reports one.
    if (others.netIncome) {
        constexpr const cells::Address& net = cells::GifiIncomeNetIncome;
        constexpr const cells::Address& netPrior = cells::GifiIncomeNetIncomePrior;
        out.Number(net.firstRow, net.firstCol, others.netCurrent);
        out.Number(netPrior.firstRow, netPrior.firstCol, others.netPrior);
    }
    WriteBand(out, others, band3.firstCol, k, o);
}

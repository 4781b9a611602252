// The Quick View's rules on a return of the new-return fixture: the rows
// and their amounts as read, "Balance" or "Refund" with the bar's colour,
// the Alberta rows in place of the provincial tax, total assets from S510
// when the return holds it, and the caption with the tax year end.
#include "forms_test_support.h"
#include "headless_return.h"

#include "Ledgerly/shell/LineCellLookup.h"
#include "Ledgerly/shell/ResultViewCore.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"

#include <filesystem>
#include <memory>

namespace {

// The return's document finding lines as the main frame does for it.
class QuickViewDoc : public FileDoc {
public:
    using FileDoc::FileDoc;
    CString FindLineCell(int line, FORM_TYPE form, int* page, int* row, int* col, int* lineRow,
                         int* lineCol) override {
        return lookup.FindLineCell(line, form, GetDetailsView(), page, row, col, lineRow, lineCol);
    }
    LineCellLookup lookup;
};

struct QuickViewReturn {
    QuickViewReturn(AppState& app, CSheet_main& templates, HWND window) : doc(app, nullptr) {
        doc.templates = &templates;
        view = std::make_unique<DetailsViewCore>(&doc, app.options);
        ok = view->CreateWorksheet(window) && view->LoadMainWorkbook();
        pane = std::make_unique<TreePane>(doc, *view);
        doc.AttachPanes(pane.get(), view.get());
    }
    ~QuickViewReturn() { doc.AttachPanes(nullptr, nullptr); }
    QuickViewDoc doc;
    std::unique_ptr<DetailsViewCore> view;
    std::unique_ptr<TreePane> pane;
    bool ok = false;
};

class QuickViewTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(NEWRETURN_FIXTURE_TPL))
            std::filesystem::copy_file(entry.path(), TemplateFolder() + "/" +
                                                         entry.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
        window = MakeViewStandIn(&messages);
        ASSERT_TRUE(templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071));
        app.started = 1;
        result = std::make_unique<QuickViewReturn>(app, templates, window);
        ASSERT_TRUE(result->ok);
        for (FORM_TYPE form : {forms::T2, forms::S100})
            ASSERT_TRUE(result->pane->AddForm(form, TRUE, FALSE, FALSE));
    }
    void TearDown() override {
        result.reset();
        templates.Release();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    void Put(const cells::Address& cell, double value) {
        DetailsViewCore& view = *result->view;
        const int sheet = cell.sheet ? view.SheetIndexOf(CString(cell.sheet))
                                     : view.SheetIndexOf(cell.form, cell.page);
        ASSERT_GT(sheet, 0) << cell.a1;
        view.SetCellValue(sheet, cell.firstRow, cell.firstCol, value);
    }
    // A mapped line's cell, by the fixture's layout.
    void PutLine(FORM_TYPE form, int page, int row, double value) {
        DetailsViewCore& view = *result->view;
        view.SetCellValue(view.SheetIndexOf(form, page), row, 25, value);
    }
    std::vector<std::pair<std::string, std::string>> Rows(const ResultViewCore& core) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const QuickViewRow& row : core.Rows())
            rows.emplace_back(row.label.GetString(), row.amount.GetString());
        return rows;
    }

    AppState app;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    CSheet_main templates;
    std::unique_ptr<QuickViewReturn> result;
};

using RowTexts = std::vector<std::pair<std::string, std::string>>;

TEST_F(QuickViewTest, ABalanceOwingShowsRedAndARefundShowsLightBlue) {
    Put(cells::S100TotalAssets, 250000);
    Put(cells::RefNetIncome, 80000.4);
    Put(cells::RefTaxableIncome, 75000);
    Put(cells::T2FederalPayable, 9000);
    PutLine(forms::T2, 9, 30, 3500);  // line 760
    PutLine(forms::T2, 9, 31, 12500); // line 770
    Put(cells::RefTaxYearEnd, 46112);
    const struct {
        double balance;
        const char* label;
        const char* amount;
        COLORREF colour;
    } cases[] = {
        {1234.56, "Balance", "1,235", ResultViewCore::kOwingColour},
        {-500, "Refund", "500", ResultViewCore::kRefundColour},
        {0, "Refund", "0", ResultViewCore::kRefundColour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        Put(cells::T2BalanceOwing, c.balance);
        ResultViewCore core(result->doc);
        core.InitResultList();
        core.UpdateResults();
        EXPECT_EQ(Rows(core), (RowTexts{{"Total Assets", "250,000"},
                                        {"Net Income", "80,000"},
                                        {"Taxable Inc.", "75,000"},
                                        {"Fed Tax", "9,000"},
                                        {"Prov Tax", "3,500"},
                                        {"Total Tax", "12,500"},
                                        {c.label, c.amount}}));
        EXPECT_EQ(core.ShownRows(), 7);
        EXPECT_EQ(core.Bars()[0].label, c.label);
        EXPECT_DOUBLE_EQ(core.Bars()[0].value, std::fabs(c.balance));
        EXPECT_EQ(core.Bars()[0].colour, c.colour);
        EXPECT_EQ(core.Bars()[1].label, "Total Tax");
        EXPECT_DOUBLE_EQ(core.Bars()[1].value, 12500);
        EXPECT_EQ(core.Bars()[1].colour, ResultViewCore::kTaxColour);
        EXPECT_DOUBLE_EQ(core.LastBalance(), c.balance);
        EXPECT_DOUBLE_EQ(core.LastTaxableIncome(), 75000);
        EXPECT_EQ(core.Caption(), "Quick View 2026/03/31");
        EXPECT_EQ(core.ListFontHeight(), ResultViewCore::kLargeFontHeight);
    }
}

TEST_F(QuickViewTest, AlbertaRowsReplaceTheProvincialTaxAndS510GivesTheAssets) {
    ASSERT_TRUE(result->pane->AddForm(forms::AT1, TRUE, FALSE, FALSE));
    ASSERT_TRUE(result->pane->AddForm(forms::S510, TRUE, FALSE, FALSE));
    Put(cells::S100TotalAssets, 250000);
    Put(cells::S510TotalAssets, 90000);
    Put(cells::T2BalanceOwing, -20);
    PutLine(forms::T2, 9, 30, 3500);
    PutLine(forms::T2, 9, 31, 12500);
    PutLine(forms::AT1, 1, 10, 2100); // line 080
    const struct {
        double albertaBalance;
        const char* label;
        const char* amount;
    } cases[] = {{640.5, "AB Balance", "641"}, {-300, "AB Refund", "300"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.albertaBalance);
        PutLine(forms::AT1, 1, 11, c.albertaBalance); // line 090
        ResultViewCore core(result->doc);
        core.InitResultList();
        core.UpdateResults();
        EXPECT_EQ(Rows(core), (RowTexts{{"Total Assets", "90,000"},
                                        {"Net Income", "0"},
                                        {"Taxable Inc.", "0"},
                                        {"Fed Tax", "0"},
                                        {"Total Tax", "12,500"},
                                        {"Refund", "20"},
                                        {"AB Tax", "2,100"},
                                        {c.label, c.amount}}));
        EXPECT_EQ(core.ShownRows(), 8);
    }
}

} // namespace

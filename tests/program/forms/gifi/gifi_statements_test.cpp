// The GIFI reports rebuilt and the statement lines sorted on a real
// worksheet: fixture S100, S125, S140, BALANCE and INCOME added to "main"
// on a headless details view, and the callers that rebuild the reports (a
// report page shown, the load of an imported return).
#include "forms_test_support.h"
#include "lines_test_support.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/shell/AppOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Columns by number: the fixture pages' blocks and the reports' columns.
constexpr int B = 2, C = 3, D = 4, E = 5, H = 8, J = 10, K = 11, L = 12, M = 13, O = 15, P = 16,
              R = 18;

class GifiTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallFixtureTemplates();
        window = MakeViewStandIn(&messages);
        view = std::make_unique<DetailsViewCore>(&host, options);
        // The host gets a plain pointer; the fixture keeps ownership of the view.
        host.view = view.get();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // half-built view.
        ASSERT_TRUE(view->CreateWorksheet(window));
        MoveWindow(view->GetSheet()->GetSafeHwnd(), 0, 0, 400, 300, TRUE);
        ASSERT_TRUE(view->LoadMainWorkbook());
        ShowWindow(view->GetSheet()->GetSafeHwnd(), SW_SHOW);
    }
    void TearDown() override {
        // The view goes first, while the window it was given and the host it points to still
        // exist.
        view.reset();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    // Adds the form's pages to the worksheet and then tells the host that the form is held,
    // raising the highest copy number when needed. A failed assertion leaves just this helper, not
    // the calling test.
    void Hold(FORM_TYPE form) {
        ASSERT_TRUE(AddFormPages(*view, form)) << GetFormCodeName(form).GetString();
        host.held.insert(form);
        host.maxCopy = std::max(host.maxCopy, CopyNumberOf(form));
    }
    int Index(FORM_TYPE form, int page) const { return view->SheetIndexOf(form, page); }
    // A GIFI row: description, code (as text), current and prior year.
    void Row(FORM_TYPE form, int page, int row, int descCol, const char* desc, const char* code,
             double current, double prior) {
        const int index = Index(form, page);
        // Stops before anything is written to a wrong sheet when the form's page is not in the
        // workbook.
        ASSERT_GT(index, 0);
        Sheet().SetCellValueText(index, row, descCol, desc);
        // The left group has its code and amounts in C, D and E. Any other description column
        // means the right group, with K, L and M, so a description in H still has its code in K.
        // The code is written as text, which keeps spellings such as " 9999 " and "9999*" intact.
        Sheet().SetCellValueText(index, row, descCol == B ? C : K, code);
        Sheet().SetCellValue(index, row, descCol == B ? D : L, current);
        Sheet().SetCellValue(index, row, descCol == B ? E : M, prior);
    }
    CString Text(FORM_TYPE form, int row, int col) {
        return Sheet().GetCellText(Index(form, 1), row, col);
    }
    double Value(FORM_TYPE form, int row, int col) {
        return Sheet().GetCellValue(Index(form, 1), row, col);
    }
    // Hidden rows are read on the displayed sheet, the report's page.
    bool Hidden(int row) { return Sheet().GetRowHid(row) != 0; }

    // The options, host and messages are declared before the view, so they also outlive it when
    // the members are destroyed in reverse order.
    AppOptions options;
    LinesReturnHost host;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    std::unique_ptr<DetailsViewCore> view;
};

// Traces two source lines with one code: 100.60 and 200.70 become 100 + 200 = 300, and the prior
// 1.9 becomes 1. Page 3's Land follows page 1's Cash in the first band, while the right group of
// page 1 feeds the second band.
TEST_F(GifiTest, BalanceAddsUpTruncatedAmountsAndSkipsTotals) {
    Hold(forms::S100);
    Hold(forms::BALANCE);
    Row(forms::S100, 1, 15, B, "Cash", "1001", 100.60, 1.9);
    Row(forms::S100, 1, 16, B, "Cash again", "1001", 200.70, 0);
    Row(forms::S100, 1, 17, B, "Total current", "1599", 0, 50);
    // The amounts of this row are not zero, so the formula alone marks it as a total. Written
    // after Row, it replaces the constant in D17.
    Sheet().SetCellFormula(Index(forms::S100, 1), 17, D, "=D15+D16");
    Row(forms::S100, 3, 20, B, "Land", "1600", 5, 6);
    Row(forms::S100, 1, 15, J, "Payables", "2620", 7, 8);
    Row(forms::S100, 2, 20, B, "Common shares", "3500", 9, 0);
    Row(forms::S100, 2, 20, J, "Retained", "3600", 10, 0);
    // L15 of page 2 is the net income's formula: its row is no GIFI line.
    Sheet().SetCellFormula(Index(forms::S100, 2), 15, L, "=0");
    // The current year is 0 by formula, so this prior amount alone brings the net income line into
    // the report.
    Sheet().SetCellValue(Index(forms::S100, 2), 15, M, 10);

    // The rebuild also makes the report the displayed sheet, which Hidden relies on.
    view->BuildFinancialStatements(forms::BALANCE);
    EXPECT_EQ(Sheet().GetIndex(), Index(forms::BALANCE, 1));
    EXPECT_EQ(Text(forms::BALANCE, 9, C), CString("Cash"));
    EXPECT_EQ(Value(forms::BALANCE, 9, K), 300);
    EXPECT_EQ(Value(forms::BALANCE, 9, O), 1);
    EXPECT_EQ(Text(forms::BALANCE, 10, C), CString("Land"));
    EXPECT_FALSE(Hidden(10));
    // Two lines use rows 9 and 10, so hiding runs from 11 to the band's end at 100.
    EXPECT_TRUE(Hidden(11));
    EXPECT_TRUE(Hidden(100));
    EXPECT_EQ(Text(forms::BALANCE, 103, C), CString("Payables"));
    EXPECT_TRUE(Hidden(104));
    // Page 2 row by row, left before right, then the net income line.
    EXPECT_EQ(Text(forms::BALANCE, 157, C), CString("Common shares"));
    EXPECT_EQ(Text(forms::BALANCE, 158, C), CString("Retained"));
    EXPECT_EQ(Text(forms::BALANCE, 159, C), CString("Net income/loss"));
    EXPECT_EQ(Value(forms::BALANCE, 159, K), 0);
    EXPECT_EQ(Value(forms::BALANCE, 159, O), 10);
    EXPECT_TRUE(Hidden(160));
    EXPECT_FALSE(Hidden(159));
    // The template's total adds the written band.
    EXPECT_EQ(Value(forms::BALANCE, 101, K), 305);

    // Both zero: no net income line, and the row is hidden again.
    Sheet().SetCellValue(Index(forms::S100, 2), 15, M, 0);
    view->BuildFinancialStatements(forms::BALANCE);
    EXPECT_TRUE(Hidden(159));
}

// The longest list comes first and each rebuild writes over the previous report, so leftovers from
// a longer list would show up in the shorter cases.
TEST_F(GifiTest, BalanceBandsEndWithTheRemainderRow) {
    Hold(forms::S100);
    Hold(forms::BALANCE);
    struct Case {
        int lines;
        const char* row100;
        bool row99Shown;
    } cases[] = {{93, "Others", true}, {92, "Asset 92", true}, {91, "", true}};
    for (const Case& c : cases) {
        // Blanks rows 14 to 89 on both source pages, so that no line of the previous case is
        // counted again.
        for (int i = 0; i < 76; ++i) {
            Row(forms::S100, 1, 14 + i, B, "", "", 0, 0);
            Row(forms::S100, 3, 14 + i, B, "", "", 0, 0);
        }
        for (int i = 1; i <= c.lines; ++i) {
            const std::string desc = "Asset " + std::to_string(i);
            const std::string code = std::to_string(1000 + i);
            Row(forms::S100, i <= 60 ? 1 : 3, i <= 60 ? 13 + i : 13 + i - 60, B, desc.c_str(),
                code.c_str(), i, 0);
        }
        view->BuildFinancialStatements(forms::BALANCE);
        // With 91 lines row 100 is hidden, so its description is not compared.
        if (c.lines > 91) {
            EXPECT_EQ(Text(forms::BALANCE, 100, C), CString(c.row100)) << c.lines;
        }
        EXPECT_EQ(Text(forms::BALANCE, 99, C), CString("Asset 91")) << c.lines;
        EXPECT_EQ(Value(forms::BALANCE, 99, K), 91) << c.lines;
        EXPECT_EQ(Hidden(100), c.lines == 91) << c.lines;
        EXPECT_FALSE(Hidden(99));
    }
    // Written before, the remainder row keeps no amounts of its own.
    EXPECT_EQ(Text(forms::BALANCE, 100, K), CString(""));
}

// Neither report has a source form here, which must give empty lists rather than a failure. The
// rows checked are the first and last of each band, since the whole range between them is hidden.
TEST_F(GifiTest, EmptyListsHideEveryBandRow) {
    Hold(forms::BALANCE);
    Hold(forms::INCOME);
    view->BuildFinancialStatements(forms::INCOME);
    for (int row : {9, 100, 103, 191, 193, 205})
        EXPECT_TRUE(Hidden(row)) << row;
    EXPECT_EQ(Text(forms::INCOME, 9, C), CString(""));
    // The cost of sales heading stands above the band on row 102 and must be blank too.
    EXPECT_EQ(Text(forms::INCOME, 102, B), CString(""));
    view->BuildFinancialStatements(forms::BALANCE);
    for (int row : {9, 100, 103, 154, 157, 191})
        EXPECT_TRUE(Hidden(row)) << row;
    // Another form does nothing.
    const long shown = Sheet().GetIndex();
    view->BuildFinancialStatements(forms::S100);
    EXPECT_EQ(Sheet().GetIndex(), shown);
}

// Two copies of S125 and one S140 feed a single report. Equal codes add up across the copies,
// whereas separators are never merged, so each copy contributes its own.
TEST_F(GifiTest, IncomeOverCopiesWithSeparatorsAndNetIncome) {
    const FORM_TYPE second = MakeFormCopy(forms::S125, 1);
    Hold(forms::S125);
    Hold(second);
    Hold(forms::S140);
    Hold(forms::INCOME);
    for (FORM_TYPE copy : {forms::S125, second}) {
        Row(copy, 1, 24, B, "Sales", "8000", 3000000000.0, 0);
        // Sales come to 3000000000 in each copy, so the total of 6000000000 also shows that
        // amounts survive beyond 32 bits on the way to the cell.
        Row(copy, 1, 24, H, "Purchases", "8320", 40, 0);
        Row(copy, 2, 24, B, "Advertising", "8520", 5, 1);
    }
    // This code exists in the second copy alone, so its line is new and falls after that copy's
    // separator, on row 108.
    Row(second, 2, 25, B, "Meals", "8523", 2, 0);
    Row(forms::S125, 3, 24, J, "Taxes", "9990", 3, 0);
    // Taken although both amounts are zero, and later replaced by the S140 line with 77 and 66,
    // since S140 is read after S125.
    Row(forms::S125, 3, 25, J, "Net", "9999*", 0, 0);
    Row(forms::S125, 3, 26, J, "Zero", "9100", 0, 0);
    Row(forms::S140, 1, 18, J, "Summary item", "9970", 2, 0);
    Row(forms::S140, 1, 19, J, "Summary net", " 9999 ", 77, 66);

    view->BuildFinancialStatements(forms::INCOME);
    EXPECT_EQ(Text(forms::INCOME, 9, C), CString("Sales"));
    EXPECT_EQ(Value(forms::INCOME, 9, K), 6000000000.0);
    EXPECT_TRUE(Hidden(10));
    EXPECT_EQ(Text(forms::INCOME, 102, B), CString("Expenses (Cost of Sales)"));
    // Copy 0: purchases, gross profit (the formula row 90), separator,
    // advertising; copy 1: purchases and gross profit added up, its own
    // separator, advertising added up and its own meals.
    EXPECT_EQ(Text(forms::INCOME, 103, C), CString("Purchases"));
    EXPECT_EQ(Value(forms::INCOME, 103, K), 80);
    EXPECT_EQ(Text(forms::INCOME, 104, B), CString("Gross profit/loss"));
    EXPECT_EQ(Value(forms::INCOME, 104, K), 80);
    EXPECT_EQ(Text(forms::INCOME, 105, B), CString("Operating Expenses"));
    EXPECT_EQ(Text(forms::INCOME, 106, C), CString("Advertising"));
    EXPECT_EQ(Value(forms::INCOME, 106, K), 10);
    // 5 from each copy; the second Advertising adds to the line on row 106 instead of following
    // the second separator.
    EXPECT_EQ(Text(forms::INCOME, 107, B), CString("Operating Expenses"));
    EXPECT_FALSE(Hidden(107));
    EXPECT_EQ(Text(forms::INCOME, 108, C), CString("Meals"));
    EXPECT_TRUE(Hidden(109));
    // Band 3: the other items in order, 9999 lines on row 206 (the last
    // stands), zero rows left out.
    EXPECT_EQ(Text(forms::INCOME, 193, B), CString("Taxes"));
    EXPECT_EQ(Text(forms::INCOME, 194, B), CString("Summary item"));
    EXPECT_TRUE(Hidden(195));
    EXPECT_EQ(Value(forms::INCOME, 206, K), 77);
    EXPECT_EQ(Value(forms::INCOME, 206, O), 66);
}

// Without cost of sales there is no heading and no separator, so Advertising takes the first row
// of its band. The fourteen other items have codes 9000 to 9013 and amounts 1 to 14, one more than
// the 13 rows from 193 to 205 can hold.
TEST_F(GifiTest, IncomeWithoutCostOfSalesAndWithFourteenOtherItems) {
    Hold(forms::S125);
    Hold(forms::INCOME);
    Row(forms::S125, 2, 24, B, "Advertising", "8520", 5, 1);
    for (int i = 0; i < 14; ++i) {
        const std::string desc = "Item " + std::to_string(i + 1);
        Row(forms::S125, 3, 24 + i, J, desc.c_str(), std::to_string(9000 + i).c_str(), i + 1, 0);
    }
    Row(forms::S125, 3, 40, J, "Net", "9999", 123, 45);
    view->BuildFinancialStatements(forms::INCOME);
    EXPECT_EQ(Text(forms::INCOME, 102, B), CString(""));
    EXPECT_EQ(Text(forms::INCOME, 103, C), CString("Advertising"));
    // Item 12 is on 193 + 11 = 204. Items 13 and 14 are left to "Others" on row 205, which shows
    // no amount.
    EXPECT_EQ(Text(forms::INCOME, 204, B), CString("Item 12"));
    EXPECT_EQ(Value(forms::INCOME, 204, K), 12);
    EXPECT_EQ(Text(forms::INCOME, 205, B), CString("Others"));
    EXPECT_EQ(Text(forms::INCOME, 205, K), CString(""));
    EXPECT_EQ(Text(forms::INCOME, 206, B), CString("Net income/loss"));
    // Net income has its fixed row 206 below the band, so the overflow does not push it out.
    EXPECT_EQ(Value(forms::INCOME, 206, K), 123);
    EXPECT_FALSE(Hidden(205));
}

// Activating the report page must rebuild it from the current source rows, even when that page is
// already the displayed one, as in the second call.
TEST_F(GifiTest, ShowingTheReportRebuildsIt) {
    Hold(forms::S100);
    Hold(forms::BALANCE);
    Row(forms::S100, 1, 15, B, "Cash", "1001", 42, 0);
    FORM_TYPE balance = forms::BALANCE;
    ASSERT_EQ(view->ActivateFormPage(&balance, 1), Index(forms::BALANCE, 1));
    EXPECT_EQ(Text(forms::BALANCE, 9, C), CString("Cash"));
    Row(forms::S100, 1, 15, B, "Cash changed", "1001", 43, 0);
    ASSERT_EQ(view->ActivateFormPage(&balance, 1), Index(forms::BALANCE, 1));
    EXPECT_EQ(Text(forms::BALANCE, 9, C), CString("Cash changed"));
    EXPECT_EQ(Value(forms::BALANCE, 9, K), 43);
    // Derived data: nothing recorded as an entry.
    EXPECT_TRUE(view->Entries().empty());
}

// The step after loading rebuilds both reports when the host says the return is imported or old. A
// rebuild alone would leave a report displayed, so the step has to go back to the sheet that was
// selected before.
TEST_F(GifiTest, ImportedReturnRebuildsBothReportsAndKeepsTheShownSheet) {
    Hold(forms::S100);
    Hold(forms::S125);
    Hold(forms::BALANCE);
    Hold(forms::INCOME);
    Row(forms::S100, 1, 15, B, "Cash", "1001", 42, 0);
    Row(forms::S125, 1, 24, B, "Sales", "8000", 99, 0);
    // A source page is selected, so that staying on either report would be noticed.
    const int shown = Index(forms::S125, 2);
    view->SelectSheet(shown);
    host.importedOrOld = TRUE;
    view->RunPostLoadStep();
    EXPECT_EQ(Sheet().GetIndex(), shown);
    EXPECT_EQ(Text(forms::BALANCE, 9, C), CString("Cash"));
    EXPECT_EQ(Text(forms::INCOME, 9, C), CString("Sales"));
    EXPECT_EQ(Value(forms::INCOME, 9, K), 99);

    // A return of this version is left as it is.
    Row(forms::S100, 1, 15, B, "Cash later", "1001", 42, 0);
    host.importedOrOld = FALSE;
    view->RunPostLoadStep();
    // The source now says "Cash later"; the old text proves that no rebuild took place.
    EXPECT_EQ(Text(forms::BALANCE, 9, C), CString("Cash"));
}

// Sorting.
class GifiSortTest : public GifiTest {
protected:
    // A line of the left group with its amount and next column.
    void Line(FORM_TYPE form, int page, int row, const char* desc, const char* code, double amount,
              double next) {
        Row(form, page, row, B, desc, code, amount, next);
    }
    // One line as read back from the sheet, so that a test can compare its four cells together.
    struct Seen {
        CString desc, code;
        double amount, next;
    };
    // Reads the cells that Row writes: C, D and E beside a description in B, otherwise K, L and M.
    Seen At(FORM_TYPE form, int page, int row, int descCol = B) {
        const int index = Index(form, page);
        const int codeCol = descCol == B ? C : K;
        return {Sheet().GetCellText(index, row, descCol), Sheet().GetCellText(index, row, codeCol),
                Sheet().GetCellValue(index, row, codeCol + 1),
                Sheet().GetCellValue(index, row, codeCol + 2)};
    }
};

// Row 16 has no description and is left out, so the sort works on rows 15, 17, 18 and 19 with
// codes 1120, 1060, 1180 and 1060. Sorted, they fill the same four rows as Cash, Cash second,
// Inventory and Land. The two 1060 lines keep their order.
TEST_F(GifiSortTest, LinesMoveWithTheirAmountsAroundRowsWithoutDescription) {
    Hold(forms::S100);
    Line(forms::S100, 1, 15, "Inventory", "1120", 1234, 5);
    Line(forms::S100, 1, 16, "", "1000", 77, 0); // no description: stays
    Line(forms::S100, 1, 17, "Cash", "1060", 2, 6);
    Line(forms::S100, 1, 18, "Land", "1180", 3, 7);
    Line(forms::S100, 1, 19, "Cash second", "1060", 4, 0);
    // Line 86 is the last of page 1's right group; its flag 0 on row 21
    // ends the left scan there.
    Sheet().SetCellValue(Index(forms::S100, 1), 21, R, 0);
    // Its code 1001 is the lowest of the described lines, so it would move to row 15 if the scan
    // went past row 21.
    Line(forms::S100, 1, 22, "After the end", "1001", 1, 0);
    const int modifiedBefore = host.modified;

    view->SortGifiRows(forms::S100, 1);
    const char* order[][2] = {{"Cash", "1060"},
                              {"", "1000"},
                              {"Cash second", "1060"},
                              {"Inventory", "1120"},
                              {"Land", "1180"}};
    for (int i = 0; i < 5; ++i) {
        const Seen seen = At(forms::S100, 1, 15 + i);
        EXPECT_EQ(seen.desc, CString(order[i][0])) << i;
        EXPECT_EQ(seen.code, CString(order[i][1])) << i;
    }
    EXPECT_EQ(At(forms::S100, 1, 15).amount, 2);
    EXPECT_EQ(At(forms::S100, 1, 15).next, 6);
    EXPECT_EQ(At(forms::S100, 1, 16).amount, 77);
    // Zeros move as well: Cash second brings its 0 to row 17 and replaces the 6 that Cash had
    // there.
    EXPECT_EQ(At(forms::S100, 1, 17).next, 0);
    EXPECT_EQ(At(forms::S100, 1, 18).amount, 1234); // shown "1,234" (#,##0), moved as 1234
    EXPECT_EQ(At(forms::S100, 1, 22).desc, CString("After the end"));
    // Written as typed: the entries are kept and the return is modified.
    CString kind;
    int entryKind = -1;
    // Inventory moved to row 18, and its amount is recorded as a number entry with the plain text,
    // not the formatted one.
    EXPECT_EQ(view->GetCellEntry(Index(forms::S100, 1), 18, D, &entryKind), CString("1234"));
    EXPECT_EQ(entryKind, DetailsViewCore::kEntryNumber);
    EXPECT_EQ(view->GetCellEntry(Index(forms::S100, 1), 15, B, &entryKind), CString("Cash"));
    EXPECT_GT(host.modified, modifiedBefore);
}

// The codes are already in order, so the sort must leave the cells alone: writing back even equal
// values would record entries and mark the return as modified. The sheet writes of the test setup
// do neither.
TEST_F(GifiSortTest, SortedPageWritesNothing) {
    Hold(forms::S100);
    Line(forms::S100, 1, 15, "Cash", "1060", 2, 0);
    Line(forms::S100, 1, 16, "Inventory", "1120", 3, 0);
    view->SortGifiRows(forms::S100, 1);
    view->SortGifiRows(forms::S100, 9); // a page that is not sorted
    EXPECT_TRUE(view->Entries().empty());
    EXPECT_EQ(host.modified, 0);
}

// A form copy has to follow the same page rules as its base form. The right group of page 3 is
// deliberately out of order, 9990 before 9100, and has to stay so.
TEST_F(GifiSortTest, S125PageThreeSortsItsLeftGroupOnly) {
    const FORM_TYPE copy = MakeFormCopy(forms::S125, 1);
    Hold(copy);
    Line(copy, 3, 25, "Z", "9000", 1, 0);
    Line(copy, 3, 26, "A", "8000", 2, 0);
    Row(copy, 3, 25, J, "Zr", "9990", 1, 0);
    Row(copy, 3, 26, J, "Ar", "9100", 2, 0);
    view->SortGifiRows(copy, 3);
    EXPECT_EQ(At(copy, 3, 25).desc, CString("A"));
    EXPECT_EQ(At(copy, 3, 26).desc, CString("Z"));
    EXPECT_EQ(At(copy, 3, 25, J).desc, CString("Zr"));
    // Page 1's groups start at rows 26 and 25: row 24 is never moved.
    Line(copy, 1, 24, "Top", "9999", 1, 0);
    // Rows 26 and 27 swap, 8000 before 8100. Were row 24 part of the group, its code 9999 would
    // have sunk to the last place.
    Line(copy, 1, 26, "B", "8100", 1, 0);
    Line(copy, 1, 27, "A", "8000", 1, 0);
    view->SortGifiRows(copy, 1);
    EXPECT_EQ(At(copy, 1, 24).desc, CString("Top"));
    EXPECT_EQ(At(copy, 1, 26).desc, CString("A"));
}

} // namespace

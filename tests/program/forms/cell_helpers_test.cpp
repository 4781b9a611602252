// The details view's cell helpers on the lines fixture's return: GIFI code
// lists, rows found by their text, gaps in a column, the GIFI report notes,
// the source cell of a calculated cell, and copy sums parked in "Ref"
// column W.
#include "lines_test_fixture.h"

#include "engine/GRX.h"

namespace {

class CellHelpersTest : public LinesTest {};

TEST_F(CellHelpersTest, GifiCellsTakeTheirCodeListsByFormPageAndColumn) {
    // A fourth page of S100: the notes, which take no code list.
    const int fourth = static_cast<int>(Sheet().GetCount()) + 1;
    InsertWS(Worksheet(), fourth, 1);
    SetWSName(Worksheet(), fourth, "S100_4");
    view->MapSheet("S100_4", fourth);
    struct Case {
        FORM_TYPE form;
        const char* sheet;
        int row, col;
        const char* list;
        int total; // -7: left alone
    };
    const FORM_TYPE s101 = forms::S101;
    const Case cases[] = {
        {forms::S100, "S100_1", 14, 2, "ASSETS", 0},
        {forms::S100, "S100_1", 90, 3, "ASSETS", 1},
        {forms::S100, "S100_1", 14, 10, "LIBILITIES", 0},
        {forms::S100, "S100_1", 50, 11, "LIBILITIES", 1},
        {forms::S100, "S100_1", 13, 3, "", 1},
        {forms::S100, "S100_1", 91, 2, "", 0},
        {forms::S100, "S100_1", 14, 8, "", 0},
        {forms::S100, "S100_2", 20, 2, "EQUITY", 0},
        {forms::S100, "S100_2", 20, 11, "RETAIN", 1},
        {forms::S100, "S100_3", 20, 3, "ASSETS", 1},
        {forms::S100, "S100_4", 20, 3, "", -7},
        {s101, "S100_2", 20, 10, "RETAIN", 0},
        {forms::S125, "S125_1", 14, 2, "REVENUE", 0},
        {forms::S125, "S125_1", 14, 8, "SALESCOST", 0},
        {forms::S125, "S125_1", 14, 10, "", 0},
        {forms::S125, "S125_2", 30, 11, "FARMINGREV", 1},
        {forms::S125, "S125_2", 30, 3, "OPERATINGEXP", 1},
        {forms::S125, "S125_3", 30, 2, "FARMINGEXP", 0},
        {forms::S125, "S125_3", 30, 8, "", 0},
        {forms::S125, "S125_3", 30, 11, "", 1},
        {forms::T2, "T2_1", 20, 3, "", -7},
        {forms::S8, "S8_1", 20, 11, "", -7},
    };
    for (const Case& c : cases) {
        int total = -7;
        EXPECT_EQ(view->GetGifiCategory(Index(c.sheet), c.row, c.col, &total, c.form), c.list)
            << c.sheet << " " << c.row << " " << c.col;
        EXPECT_EQ(total, c.total) << c.sheet << " " << c.row << " " << c.col;
    }
    // Form -1 is the form selected in the tree.
    host.selected = forms::S125;
    int total = -7;
    EXPECT_EQ(view->GetGifiCategory(Index("S125_1"), 14, 11, &total), "SALESCOST");
    EXPECT_EQ(total, 1);
}

TEST_F(CellHelpersTest, RowsAreFoundByTheirFirstColumnBothWays) {
    Hold(forms::S8);
    const int page1 = Index("S8_1");
    const int page2 = Index("S8_2");
    for (int sheet : {page1, page2}) {
        Sheet().SetCellText(sheet, 1, 1, "Total");
        Sheet().SetCellText(sheet, 4, 1, "Total");
        Sheet().SetCellText(sheet, 9, 1, "total");
        Sheet().SetCellText(sheet, 12, 1, "Other");
    }
    Sheet().SetIndex(page1);
    // The displayed sheet is read from its last used row up; another from
    // row 2 down.
    const std::tuple<int, const char*, int> cases[] = {
        {-1, "TOTAL", 9},     {page1, "total", 9}, {page2, "Total", 4},
        {page2, "Other", 12}, {page2, "none", -1}, {0, "Total", -1},
    };
    for (const auto& [index, text, row] : cases)
        EXPECT_EQ(view->FindRowByText(index, text), row) << index << " " << text;
    // Another worksheet window: its own displayed sheet.
    CSheet_main other;
    ASSERT_TRUE(other.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071));
    other.SetCellText(1, 3, 1, "Total");
    other.SetCellText(1, 7, 1, "Total");
    EXPECT_EQ(view->FindRowByText(-1, "Total", &other), 7);
    other.Release();
}

TEST_F(CellHelpersTest, TheGapAboveTheLastTextIsTheFirstEmptyRowAboveIt) {
    const int ref = Index("Ref");
    for (int row : {20, 21, 23, 24, 25})
        Sheet().SetCellText(ref, row, 5, "x");
    const std::tuple<int, int, int> cases[] = {
        {20, 30, 22}, {20, 25, 22}, {20, 22, -1}, {19, 22, 19},
        {21, 22, -1}, {26, 30, -1}, {24, 25, -1},
    };
    for (const auto& [first, last, gap] : cases)
        EXPECT_EQ(view->FindGapAboveLastText(ref, first, last, 5), gap) << first << " " << last;
    EXPECT_EQ(view->FindGapAboveLastText(0, 20, 30, 5), -1);
}

TEST_F(CellHelpersTest, TheReportNoteGoesToAHeldStatementOnly) {
    options.gifiReportNote = "Prepared from the records";
    view->SetGifiReportNote(forms::INCOME);
    view->SetGifiReportNote(forms::BALANCE);
    EXPECT_EQ(Sheet().GetCellText(Index("INCOME"), 208, 2), "");
    host.held = {forms::INCOME, forms::BALANCE, forms::T2};
    view->SetGifiReportNote(forms::INCOME);
    view->SetGifiReportNote(forms::BALANCE);
    view->SetGifiReportNote(forms::T2);
    EXPECT_EQ(Sheet().GetCellText(Index("INCOME"), 208, 2), "Prepared from the records");
    EXPECT_EQ(Sheet().GetCellText(Index("BALANCE"), 194, 2), "Prepared from the records");
    EXPECT_TRUE(view->Entries().empty());
}

TEST_F(CellHelpersTest, TheCcpcMessageNamesTheTwoForms) {
    WriteVexaDat("[TITLES]\nT2=T2 Corporation Income Tax Return,2025\nINFO=Corporation "
                 "Information\n");
    EXPECT_EQ(DetailsViewCore::GetCcpcMessage(),
              "Line 040 on T2 Corporation Income Tax Return should be CCPC, or if it is Other "
              "corporation, Type of Operation on Corporation Information should be 05/06.");
}

TEST_F(CellHelpersTest, TheSourceCellFollowsTheFormulaToAHeldForm) {
    Hold(forms::S8);
    const int page1 = Index("T2_1");
    Sheet().SetIndex(page1);
    Sheet().SetCellFormula(page1, 30, 2, "WS!C3+S8_1!B5");
    CString sheet, cell;
    bool bracket = true;
    // No formula given: the nearest formula to the left on the displayed
    // sheet.
    EXPECT_EQ(view->FindSourceCell(30, 5, "", &sheet, &cell, &bracket), 0);
    EXPECT_EQ(sheet, "S8_1");
    EXPECT_EQ(cell, "B5");
    EXPECT_FALSE(bracket);
    // WS is never the answer unless it comes first and nothing held does.
    host.held.insert(forms::WS);
    EXPECT_EQ(view->FindSourceCell(30, 5, "WS!C3+T2_1!B5", &sheet, &cell, &bracket), 0);
    EXPECT_EQ(sheet, "WS");
    EXPECT_EQ(view->FindSourceCell(30, 1, "", &sheet, &cell, &bracket), 1);
}

TEST_F(CellHelpersTest, ALongCopySumIsParkedInTheFirstFreeCellOfColumnW) {
    const int ref = Index("Ref");
    // A sum of copies grown near the limit by the copies added before.
    CString formula = "T2_1!B5*2+0";
    while (formula.GetLength() < 790)
        formula += "+T2_2!C5*2";
    EXPECT_EQ(view->AppendCopyReference(formula, "T2_3", 0, "T2_1"), formula + "+W33");
    EXPECT_EQ(Sheet().GetCellFormula(ref, 33, 23), "T2_3!B5*2");
    EXPECT_EQ(view->AppendCopyReference(formula, "T2_4", 0, "T2_1"), formula + "+W34");
    EXPECT_EQ(Sheet().GetCellFormula(ref, 32, 23), "1");
    // A short one is extended in place.
    EXPECT_EQ(view->AppendCopyReference("S8_1!B5+0", "S8__2_1", 0, "S8_1"), "S8_1!B5+0+S8__2_1!B5");
    EXPECT_EQ(view->AppendCopyReference("S8_1!B5", "S8__2", 0, ""), "S8_1!B5+S8__2_1!B5");
    int row = 0, col = 0;
    DetailsViewCore::ParseArgumentCell("IF(A1>0,100,B5)", &row, &col);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 2);
    EXPECT_TRUE(DetailsViewCore::IsGifiTotalCode(1599));
    EXPECT_FALSE(DetailsViewCore::IsGifiTotalCode(1001));
}

} // namespace

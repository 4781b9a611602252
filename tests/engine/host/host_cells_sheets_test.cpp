// Cells and sheets through the exports, as the program reads and writes
// its forms.
#include "host_support.h"

TEST_F(HostTest, AnEmptyCellReadsEmptyAndANumberReadsAsItsDigits) {
    HWND worksheet = MakeWorksheet();
    HostBuffer value;
    EXPECT_EQ(GetCellValue(worksheet, 0, 5, 5, value.data()), 0.0);
    EXPECT_EQ(value.text(), "");
    EXPECT_EQ(GetCellValue(worksheet, 0, 5, 5, nullptr), 0.0);
    SetCellValue(worksheet, 0, 5, 5, 1234.5, nullptr);
    EXPECT_EQ(GetCellValue(worksheet, 0, 5, 5, value.data()), 0.0);
    EXPECT_EQ(value.text(), "1234.5");
    EXPECT_EQ(GetCellValue(worksheet, 0, 5, 5, nullptr), 1234.5);
}

TEST_F(HostTest, WritesThroughTheCurrentSheetReachEverySelectedSheet) {
    HWND worksheet = MakeWorksheet();
    InsertWS(worksheet, 2, 1);
    SetSelectedWS(worksheet, 2, 1);
    SetCellValue(worksheet, 0, 2, 2, 11, nullptr);
    EXPECT_EQ(GetCellValue(worksheet, 1, 2, 2, nullptr), 11.0);
    EXPECT_EQ(GetCellValue(worksheet, 2, 2, 2, nullptr), 11.0);
    SetCellValue(worksheet, 1, 3, 3, 12, nullptr);
    EXPECT_EQ(GetCellValue(worksheet, 1, 3, 3, nullptr), 12.0);
    EXPECT_EQ(GetCellValue(worksheet, 2, 3, 3, nullptr), 0.0);
    SetCellFormula(worksheet, 0, 4, 4, "B2*2");
    HostBuffer formula;
    GetCellFormula(worksheet, 2, 4, 4, formula.data());
    EXPECT_EQ(formula.text(), "B2*2");
}

TEST_F(HostTest, TextThatLooksLikeAFormulaIsStoredAsText) {
    HWND worksheet = MakeWorksheet();
    SetCellValue(worksheet, 0, 1, 1, 99, "=1+1");
    HostBuffer value;
    GetCellValue(worksheet, 0, 1, 1, value.data());
    EXPECT_EQ(value.text(), "=1+1");
    HostBuffer formula;
    GetCellFormula(worksheet, 0, 1, 1, formula.data());
    EXPECT_EQ(formula.text(), "");
    EXPECT_EQ(GetCellValue(worksheet, 0, 1, 1, nullptr), 0.0);
    // A formula the engine cannot read leaves the cell as it was.
    SetCellFormula(worksheet, 0, 1, 1, "1+");
    GetCellValue(worksheet, 0, 1, 1, value.data());
    EXPECT_EQ(value.text(), "=1+1");
}

// Typed entry: the engine reads the text as a user's typing, on one sheet
// or, through a sheet below 1, on every selected sheet.
TEST_F(HostTest, EditTextIsEnteredAsTyped) {
    HWND worksheet = MakeWorksheet();
    InsertWS(worksheet, 2, 1);
    struct Case {
        const char* typed;
        const char* formula; // "" for a constant
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"=1+1", "1+1", 2, "2"}, {"12.5", "", 12.5, "12.5"}, {"15%", "", 0.15, "0.15"},
        {"0001", "", 1, "1"},    {"abc", "", 0, "abc"},      {"", "", 0, ""},
    };
    long row = 1;
    for (const Case& c : cases) {
        SetCellEditText(worksheet, 2, row, 1, c.typed);
        HostBuffer formula, text;
        GetCellFormula(worksheet, 2, row, 1, formula.data());
        GetCellValue(worksheet, 2, row, 1, text.data());
        EXPECT_EQ(formula.text(), c.formula) << c.typed;
        EXPECT_EQ(GetCellValue(worksheet, 2, row, 1, nullptr), c.value) << c.typed;
        EXPECT_EQ(text.text(), c.text) << c.typed;
        EXPECT_EQ(GetCellValue(worksheet, 1, row, 1, nullptr), 0.0) << c.typed;
        ++row;
    }
    SetSelectedWS(worksheet, 2, 1);
    SetCellEditText(worksheet, 0, 20, 1, "=3*3");
    EXPECT_EQ(GetCellValue(worksheet, 1, 20, 1, nullptr), 9.0);
    EXPECT_EQ(GetCellValue(worksheet, 2, 20, 1, nullptr), 9.0);
    SetCellEditText(nullptr, 1, 1, 1, "5");
}

TEST_F(HostTest, ANewWindowShowsTheFirstOfTheEmptyBooksSheets) {
    HWND worksheet = MakeWorksheet();
    EXPECT_EQ(GetIndex(worksheet), 1);
    EXPECT_EQ(GetCount(worksheet), 1);
    HostBuffer name;
    GetWSName(worksheet, 1, name.data());
    EXPECT_EQ(name.text(), "Sheet1");
    InsertWS(worksheet, 2, 2);
    SetIndex(worksheet, 0);
    EXPECT_EQ(GetIndex(worksheet), 1);
    SetIndex(worksheet, 4);
    EXPECT_EQ(GetIndex(worksheet), 1);
    SetIndex(worksheet, 3);
    EXPECT_EQ(GetIndex(worksheet), 3);
}

TEST_F(HostTest, TheCurrentSheetStaysSelectedAndAnotherJoinsTheWrites) {
    HWND worksheet = MakeWorksheet();
    InsertWS(worksheet, 2, 2);
    SetSelectedWS(worksheet, 1, 0);
    EXPECT_EQ(GetSelectedWS(worksheet, 1), 1);
    EXPECT_EQ(GetSelectedWS(worksheet, 3), 0);
    EXPECT_EQ(GetSelectedWS(worksheet, 4), 0);
    SetSelectedWS(worksheet, 3, 1);
    EXPECT_EQ(GetSelectedWS(worksheet, 3), 1);
    SetCellValue(worksheet, 0, 1, 1, 5, nullptr);
    EXPECT_EQ(GetCellValue(worksheet, 1, 1, 1, nullptr), 5.0);
    EXPECT_EQ(GetCellValue(worksheet, 2, 1, 1, nullptr), 0.0);
    EXPECT_EQ(GetCellValue(worksheet, 3, 1, 1, nullptr), 5.0);
    SetSelectedWS(worksheet, 3, 0);
    SetCellValue(worksheet, 0, 1, 1, 6, nullptr);
    EXPECT_EQ(GetCellValue(worksheet, 3, 1, 1, nullptr), 5.0);
}

TEST_F(HostTest, ASheetNameAnotherSheetHasIsRefusedWithTheEnginesBox) {
    HWND worksheet = MakeWorksheet();
    InsertWS(worksheet, 2, 1);
    SetWSName(worksheet, 1, "T2");
    m_responder.Answer(IDOK);
    SetWSName(worksheet, 2, "T2");
    EXPECT_EQ(m_responder.MessageBoxes().size(), 1u);
    HostBuffer name;
    GetWSName(worksheet, 2, name.data());
    EXPECT_EQ(name.text(), "Sheet2");
}

TEST_F(HostTest, AutomaticCalculationFollowsEachEntry) {
    HWND worksheet = MakeWorksheet();
    SetAutCalc(worksheet, 0);
    SetCellFormula(worksheet, 0, 1, 2, "A1+1");
    Recal(worksheet);
    SetCellValue(worksheet, 0, 1, 1, 10, nullptr);
    HostCallback::Events().clear();
    SetAutCalc(worksheet, 1);
    EXPECT_EQ(HostCallback::Count(1029), 1);
    EXPECT_EQ(GetCellValue(worksheet, 0, 1, 2, nullptr), 11.0);
}

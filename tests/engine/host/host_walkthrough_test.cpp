// One worksheet window through the program's round: made in the host's
// window, a form template loaded, its sheets and cells read and written,
// recalculated, and released; then every export answers the old handle
// with its none-result.
#include "host_support.h"

TEST_F(HostTest, TheProgramsRoundOfAWorksheetWindow) {
    HWND worksheet = MakeWorksheet();
    ASSERT_NE(worksheet, nullptr);
    LoadBin(worksheet, TemplateBlock(), 1);

    // Sheets.
    EXPECT_EQ(GetCount(worksheet), 2);
    EXPECT_EQ(GetIndex(worksheet), 1);
    HostBuffer name;
    GetWSName(worksheet, 2, name.data());
    EXPECT_EQ(name.text(), "Notes");
    SetWSName(worksheet, 2, "Notes_1");
    GetWSName(worksheet, 2, name.data());
    EXPECT_EQ(name.text(), "Notes_1");
    InsertWS(worksheet, 3, 1);
    EXPECT_EQ(GetCount(worksheet), 3);
    SetIndex(worksheet, 2);
    EXPECT_EQ(GetIndex(worksheet), 2);
    EXPECT_EQ(GetSelectedWS(worksheet, 1), 0);
    EXPECT_EQ(GetSelectedWS(worksheet, 2), 1);
    SetSelectedWS(worksheet, 1, 1);
    EXPECT_EQ(GetSelectedWS(worksheet, 1), 1);
    EXPECT_GE(HostCallback::Count(1025), 2); // the switch and the selection
    SetTName(worksheet, "Return 2025");
    HostBuffer title;
    GetTName(worksheet, title.data());
    EXPECT_EQ(title.text(), "Return 2025");

    // Cells: numbers, with and without a buffer, and formulas.
    EXPECT_EQ(GetCellValue(worksheet, 1, 1, 1, nullptr), 100.0);
    HostBuffer value;
    EXPECT_EQ(GetCellValue(worksheet, 1, 2, 1, value.data()), 0.0);
    EXPECT_EQ(value.text(), "250.5");
    GetCellValue(worksheet, 1, 1, 2, value.data());
    EXPECT_EQ(value.text(), "Label");
    HostBuffer formula;
    GetCellFormula(worksheet, 1, 3, 1, formula.data());
    EXPECT_EQ(formula.text(), "A1+A2");
    EXPECT_EQ(GetCellValue(worksheet, 1, 3, 1, nullptr), 350.5);
    SetCellValue(worksheet, 1, 1, 1, 200, nullptr);
    SetCellFormula(worksheet, 1, 4, 1, "A3*2");
    HostCallback::Events().clear();
    Recal(worksheet);
    EXPECT_EQ(HostCallback::Count(1029), 1);
    EXPECT_EQ(GetCellValue(worksheet, 1, 4, 1, nullptr), 901.0);
    SetIndex(worksheet, 1);
    HostBuffer shown;
    GetText(worksheet, shown.data()); // the active cell, A1
    EXPECT_EQ(shown.text(), "200");

    // The program's release: caches, memory, then the window.
    ReleaseVars(worksheet);
    ReleaseMem(worksheet);
    ReleaseWS(worksheet);
    EXPECT_FALSE(IsWindow(worksheet));
    ExpectNoneResults(worksheet);
}

TEST_F(HostTest, AWorkbookLoadsBehindReservedBytesAndAFailedLoadLeavesAnEmptyBook) {
    HWND worksheet = MakeWorksheet();
    LoadBin(worksheet, ReservedBlock(), 2);
    EXPECT_EQ(GetCount(worksheet), 2);
    EXPECT_EQ(GetCellValue(worksheet, 1, 2, 1, nullptr), 250.5);

    // A number that names no block is never read: the book is left empty.
    LoadBin(worksheet, 0x4242, 0);
    EXPECT_EQ(GetCount(worksheet), 1);
    EXPECT_EQ(GetCellValue(worksheet, 1, 2, 1, nullptr), 0.0);

    LoadBin(worksheet, TemplateBlock(), 1);
    ASSERT_EQ(GetCount(worksheet), 2);
    // The same bytes with a reserved count that does not fit the block.
    LoadBin(worksheet, ReservedBlock(), 0xFFFFFFFFu);
    EXPECT_EQ(GetCount(worksheet), 1);
    HostBuffer name;
    GetWSName(worksheet, 1, name.data());
    EXPECT_EQ(name.text(), "Sheet1");

    EXPECT_EQ(Load(worksheet, "/no/such/folder/book.xls"), -1);
    EXPECT_EQ(GetCount(worksheet), 1);
    ResetWS(worksheet);
    EXPECT_EQ(GetCount(worksheet), 1);
}

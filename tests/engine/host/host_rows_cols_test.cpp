// Row heights, column widths, hidden rows, frozen panes, the largest row
// and column shown and the used area through the exports, as the program
// sizes and freezes its forms.
#include "host_support.h"

TEST_F(HostTest, SizesOfRowsAndColumnsAndTheDefaultHeight) {
    HWND worksheet = MakeWorksheet();
    const long standard = GetCellSize(worksheet, 6, 0);
    ASSERT_GT(standard, 0);
    SetCellSize(worksheet, 5, 0, 600);
    EXPECT_EQ(GetCellSize(worksheet, 5, 0), 600);
    SetCellSize(worksheet, 5, 0, -1);
    EXPECT_EQ(GetCellSize(worksheet, 5, 0), standard);

    SetCellSize(worksheet, 0, 3, 4'000);
    EXPECT_EQ(GetCellSize(worksheet, 0, 3), 4'000);
    // A width of 65,281 units changes nothing.
    SetCellSize(worksheet, 0, 3, 65'281);
    EXPECT_EQ(GetCellSize(worksheet, 0, 3), 4'000);
    // Neither a row nor a column: nothing.
    SetCellSize(worksheet, 0, 0, 100);
    EXPECT_EQ(GetCellSize(worksheet, 0, 0), 0);
    EXPECT_EQ(GetCellSize(worksheet, 65'537, 0), 0);

    SetColWidthTp(worksheet, 2, 1'440);
    EXPECT_NEAR(GetColWidthTp(worksheet, 2), 1'440, 1);
    const long units = GetCellSize(worksheet, 0, 2);
    SetColWidthTp(worksheet, 2, -5);
    EXPECT_EQ(GetCellSize(worksheet, 0, 2), units);
    EXPECT_EQ(GetColWidthTp(worksheet, 257), 0);
}

TEST_F(HostTest, EveryRowHidesWithTheFirstRowMinusOne) {
    HWND worksheet = MakeWorksheet();
    SetRowColHid(worksheet, -1, 0, 1, 1);
    EXPECT_EQ(GetRowHid(worksheet, 1), 1);
    EXPECT_EQ(GetRowHid(worksheet, 65'536), 1);
    SetRowColHid(worksheet, 2, 3, 0, 1);
    EXPECT_EQ(GetRowHid(worksheet, 2), 0);
    EXPECT_EQ(GetRowHid(worksheet, 4), 1);
    // Columns are another axis: the rows stay as they are.
    SetRowColHid(worksheet, -1, 0, 0, 0);
    EXPECT_EQ(GetRowHid(worksheet, 1), 1);
}

TEST_F(HostTest, FrozenPanesAndTheLargestRowAndColumnShown) {
    HWND worksheet = MakeWorksheet();
    EXPECT_EQ(GetStatCols(worksheet), 0);
    SetStatCols(worksheet, 2);
    EXPECT_EQ(GetStatCols(worksheet), 2);
    // A count reaching the largest column shown changes nothing.
    SetStatCols(worksheet, 256);
    EXPECT_EQ(GetStatCols(worksheet), 2);
    SetStatCols(worksheet, 0);
    EXPECT_EQ(GetStatCols(worksheet), 0);

    EXPECT_EQ(GetMxRow(worksheet), 65'536);
    EXPECT_EQ(GetMxCol(worksheet), 256);
    SetStatRows(worksheet, 5);
    SetMxRow(worksheet, 20);
    EXPECT_EQ(GetStatRows(worksheet), 5);
    // Below the frozen rows: they are released first.
    SetMxRow(worksheet, 3);
    EXPECT_EQ(GetMxRow(worksheet), 3);
    EXPECT_EQ(GetStatRows(worksheet), 0);
    SetMxCol(worksheet, 10);
    EXPECT_EQ(GetMxCol(worksheet), 10);
    SetMxCol(worksheet, 0);
    EXPECT_EQ(GetMxCol(worksheet), 10);
}

TEST_F(HostTest, TheUsedAreaOfANewBookIsEmpty) {
    HWND worksheet = MakeWorksheet();
    EXPECT_EQ(GetEndRow(worksheet), 0);
    EXPECT_EQ(GetEndCol(worksheet), 0);
    SetCellValue(worksheet, 0, 7, 3, 1, nullptr);
    SetCellValue(worksheet, 0, 2, 5, 1, nullptr);
    EXPECT_EQ(GetEndRow(worksheet), 7);
    EXPECT_EQ(GetEndCol(worksheet), 5);
}

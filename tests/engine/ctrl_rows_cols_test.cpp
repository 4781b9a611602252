// Rows and columns through the control interface layer: sizes and their
// limits, twips, hidden flags over the selected sheets, frozen panes and
// the rows and columns shown, headings, the used area.
#include "ctrl_support.h"

#include "engine/core/book/sheet_window.h"
#include "engine/view/iface_rows_cols.h"
#include "engine/view/window_view.h"

#include <string>

namespace {

using Span = std::pair<LONG, LONG>;

// Fixture for tests that all start from a fresh view on a book with three sheets.
class RowsColsTest : public CtrlTest {
protected:
    // The base has to be set up before ViewWithSheets can make a window and its view.
    void SetUp() override {
        CtrlTest::SetUp();
        m_view = ViewWithSheets(3);
    }
    // Sheets count from 0 here, and so do the rows and columns of the sheet calls; the interface
    // calls count from 1.
    CWBSheet& Sheet(int index = 0) { return *m_view->GetBook()->GetSheet(index); }
    // Reads through the interface, so the row counts from 1. If the read fails, the test records
    // it and the height stays at -1, which matches no real size.
    int RowHeight(LONG row) {
        int height = -1;
        EXPECT_EQ(GetRowHeight(m_view, row, &height), WBERR_NONE);
        return height;
    }
    int ColumnWidth(LONG col) {
        int width = -1;
        EXPECT_EQ(GetColWidth(m_view, col, &width), WBERR_NONE);
        return width;
    }
    // Frozen count and first (1-based) along one axis.
    Span Frozen(bool rows) {
        // Both start at -1, so an output the call fails to write shows up in the comparison.
        LONG first = -1, count = -1;
        EXPECT_EQ(rows ? GetFixedRows(m_view, &first, &count)
                       : GetFixedCols(m_view, &first, &count),
                  WBERR_NONE);
        // With nothing frozen this gives 1 and 0, not 0 and 0.
        return {first, count};
    }

    CWBWindowView* m_view = nullptr;
};

TEST_F(RowsColsTest, SizesAreCheckedAndADefaultSizeFollowsTheSheet) {
    // Row 6 and column 6 aren't touched by any case below, so they give the default sizes to
    // compare with.
    const int standardHeight = RowHeight(6);
    const int standardWidth = ColumnWidth(6);
    struct Case {
        const char* name;
        bool rows;
        LONG first, last, size;
        int useDefault;
        WBError result;
        int read; // what the first row or column reads after
    };
    // The cases build on each other. Row 5 gets 600 and then goes back to the default through -1;
    // row 7 gets the largest height and then the default flag, which overrides the 900 passed with
    // it. A size of -1 means the default for a height but is refused for a width.
    const Case cases[] = {
        {"a height", true, 5, 5, 600, 0, WBERR_NONE, 600},
        {"-1 is the default height", true, 5, 5, -1, 0, WBERR_NONE, standardHeight},
        {"the largest height", true, 7, 7, 65'280, 0, WBERR_NONE, 65'280},
        {"a height beyond", true, 8, 8, 65'281, 0, WBERR_INVALID_PARAMETER, standardHeight},
        {"another negative height", true, 8, 8, -2, 0, WBERR_INVALID_PARAMETER, standardHeight},
        {"the default flag", true, 7, 7, 900, 1, WBERR_NONE, standardHeight},
        {"row 0", true, 0, 0, 600, 0, WBERR_CELL_REFERENCE, 0},
        {"a width", false, 2, 3, 4'000, 0, WBERR_NONE, 4'000},
        {"the largest width", false, 4, 4, 65'280, 0, WBERR_NONE, 65'280},
        {"a width of 65,281 units", false, 5, 5, 65'281, 0, WBERR_INVALID_PARAMETER, standardWidth},
        {"a negative width", false, 5, 5, -1, 0, WBERR_INVALID_PARAMETER, standardWidth},
        {"the default width", false, 4, 4, 10, 1, WBERR_NONE, standardWidth},
        {"column 257", false, 257, 257, 10, 0, WBERR_CELL_REFERENCE, 0},
    };
    for (const Case& c : cases) {
        const WBError result = c.rows ? SetRowHeight(m_view, c.first, c.last, c.size, c.useDefault)
                                      : SetColWidth(m_view, c.first, c.last, c.size, c.useDefault);
        EXPECT_EQ(result, c.result) << c.name;
        // Where the row or column itself is off the sheet, reading it back would be refused too,
        // so the size is compared only in the other cases.
        if (c.result != WBERR_CELL_REFERENCE) {
            EXPECT_EQ(c.rows ? RowHeight(c.first) : ColumnWidth(c.first), c.read) << c.name;
        }
    }
    // The width was set for columns 2 to 3; the loop read only the first of them.
    EXPECT_EQ(ColumnWidth(3), 4'000);
    // Rows back at the default are the sheet's default rows again: one run.
    EXPECT_EQ(Sheet().GetRowInfo().RunCount(), 1);
}

TEST_F(RowsColsTest, TwipsConvertAtTheScreenResolutionUnlessTheBookKeepsTwips) {
    // 1,440 twips make one inch.
    ASSERT_EQ(SetColWidthTwips(m_view, 2, 2, 1'440, 0), WBERR_NONE);
    int twips = 0;
    ASSERT_EQ(GetColWidthTwips(m_view, 2, &twips), WBERR_NONE);
    // The width is converted on the way in and again on the way out, and rounding may cost a twip.
    EXPECT_NEAR(twips, 1'440, 1);
    EXPECT_NE(ColumnWidth(2), 1'440);
    EXPECT_EQ(SetColWidthTwips(m_view, 2, 2, -1, 0), WBERR_INVALID_PARAMETER);
    // As a number this is below the 65,280 limit, but it is refused: what is checked is the width
    // after conversion, which is larger.
    EXPECT_EQ(SetColWidthTwips(m_view, 2, 2, 65'000, 0), WBERR_INVALID_PARAMETER);

    ASSERT_EQ(m_view->GetBook()->GetFlags() & CWBBook::kCharUnits, 0);
    // From here the book keeps twips as they are. The 2,000 is stored and read without conversion,
    // and 65,281 is now refused directly as one above the limit.
    m_view->GetBook()->SetCharUnits(m_view, 1);
    ASSERT_EQ(SetColWidthTwips(m_view, 3, 3, 2'000, 0), WBERR_NONE);
    EXPECT_EQ(ColumnWidth(3), 2'000);
    ASSERT_EQ(GetColWidthTwips(m_view, 3, &twips), WBERR_NONE);
    EXPECT_EQ(twips, 2'000);
    EXPECT_EQ(SetColWidthTwips(m_view, 3, 3, 65'281, 0), WBERR_INVALID_PARAMETER);
}

TEST_F(RowsColsTest, HiddenFlagsReachTheSelectedSheetsUntilAProtectedOne) {
    // Sheets 1 and 3 are selected and the second isn't, so the loop below must find it untouched.
    m_view->SetSheetSelected(2, true);
    // A first row of -1 stands for all rows; both ends of the sheet are checked.
    ASSERT_EQ(SetRowHidden(m_view, -1, 0, 1), WBERR_NONE);
    for (int sheet : {0, 2}) {
        EXPECT_TRUE(Sheet(sheet).GetRowInfo().IsHidden(0)) << sheet;
        EXPECT_TRUE(Sheet(sheet).GetRowInfo().IsHidden(65'535)) << sheet;
    }
    EXPECT_FALSE(Sheet(1).GetRowInfo().IsHidden(0));
    int hidden = 0;
    ASSERT_EQ(GetRowHidden(m_view, 65'536, &hidden), WBERR_NONE);
    EXPECT_EQ(hidden, 1);

    // The third sheet refuses; the first keeps what changed.
    Sheet(2).SetProtected(true);
    // Sheet 1 comes first and hides columns 2 to 4 before the protected third sheet stops the
    // call; nothing is undone.
    EXPECT_EQ(SetColHidden(m_view, 2, 4, 1), WBERR_SHEET_PROTECTED);
    ASSERT_EQ(GetColHidden(m_view, 3, &hidden), WBERR_NONE);
    EXPECT_EQ(hidden, 1);
    // Column 2 from 0 is the interface's column 3, the one just read as hidden on the first sheet.
    EXPECT_FALSE(Sheet(2).GetColInfo().IsHidden(2));
    EXPECT_EQ(SetColWidth(m_view, 1, 1, 100, 0), WBERR_SHEET_PROTECTED);
    EXPECT_EQ(SetRowHeight(m_view, 1, 1, 100, 0), WBERR_SHEET_PROTECTED);
    // A selected sheet is still protected, yet the reversed range is what gets reported.
    EXPECT_EQ(SetColHidden(m_view, 5, 4, 1), WBERR_CELL_REFERENCE);
}

TEST_F(RowsColsTest, FrozenPanesEndBeforeTheLargestItemShown) {
    // At least one column must remain to scroll, so 255 is the most that can be frozen and all 256
    // are refused.
    EXPECT_EQ(SetFixedCols(m_view, 1, 256), WBERR_CELL_REFERENCE);
    EXPECT_EQ(SetFixedCols(m_view, 1, -1), WBERR_CELL_REFERENCE);
    EXPECT_EQ(SetFixedCols(m_view, 0, 2), WBERR_CELL_REFERENCE);
    EXPECT_EQ(Frozen(false), Span(1, 0));
    ASSERT_EQ(SetFixedCols(m_view, 1, 255), WBERR_NONE);
    // A new call replaces the frozen columns; it doesn't add to the 255 set before.
    ASSERT_EQ(SetFixedCols(m_view, 3, 2), WBERR_NONE);
    EXPECT_EQ(Frozen(false), Span(3, 2));
    EXPECT_NE(m_view->SheetWindow().optionsA & CWBSheetWindow::kFrozenPanes, 0);

    // A maximum the frozen columns reach releases them; one beyond keeps
    // them.
    ASSERT_EQ(SetFixedRows(m_view, 1, 5), WBERR_NONE);
    // Five frozen rows with a maximum of 6 leave row 6 to scroll, so they stay. A maximum of 5
    // leaves none, and they are released.
    ASSERT_EQ(SetMaxRow(m_view, 6), WBERR_NONE);
    EXPECT_EQ(Frozen(true).second, 5);
    ASSERT_EQ(SetMaxRow(m_view, 5), WBERR_NONE);
    EXPECT_EQ(Frozen(true).second, 0);
    LONG largest = 0;
    ASSERT_EQ(GetMaxRow(m_view, &largest), WBERR_NONE);
    EXPECT_EQ(largest, 5);
    // The same rule from the other side: with row 5 as the largest shown, five rows can't be
    // frozen any more.
    EXPECT_EQ(SetFixedRows(m_view, 1, 5), WBERR_CELL_REFERENCE);

    ASSERT_EQ(SetMinCol(m_view, 4), WBERR_NONE);
    // The smallest column is 4 by now and the largest row still 5, so both calls would put a
    // minimum above its maximum. The values read next show that the refusals changed nothing.
    EXPECT_EQ(SetMaxCol(m_view, 3), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(SetMinRow(m_view, 6), WBERR_INVALID_PARAMETER);
    LONG col = 0;
    ASSERT_EQ(GetMinCol(m_view, &col), WBERR_NONE);
    EXPECT_EQ(col, 4);
    ASSERT_EQ(GetMaxCol(m_view, &col), WBERR_NONE);
    EXPECT_EQ(col, 256);
    // A count of 0 releases the columns whatever the first one is, and the flag goes with them.
    ASSERT_EQ(SetFixedCols(m_view, 3, 0), WBERR_NONE);
    EXPECT_EQ(m_view->SheetWindow().optionsA & CWBSheetWindow::kFrozenPanes, 0);
}

TEST_F(RowsColsTest, HeadingsHoldAtMost255Characters) {
    m_view->SetSheetSelected(1, true);
    const std::string longest(255, 'h');
    ASSERT_EQ(SetRowHeading(m_view, 4, longest.c_str()), WBERR_NONE);
    // The heading was set through the view, and the second sheet has it because it is selected
    // too. Row 4 of the interface is row 3 here.
    EXPECT_EQ(Sheet(1).GetRowHeading(3), longest);
    TextBuffer buffer;
    ASSERT_EQ(GetRowHeading(m_view, 4, buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), longest);
    // One character too many refuses the whole heading; it isn't cut to 255, and the column still
    // has none.
    EXPECT_EQ(SetColHeading(m_view, 2, (longest + "h").c_str()), WBERR_LONG_STRING);
    ASSERT_EQ(GetColHeading(m_view, 2, buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), "");
    // A null pointer removes the heading.
    ASSERT_EQ(SetRowHeading(m_view, 4, nullptr), WBERR_NONE);
    EXPECT_EQ(Sheet().GetRowHeading(3), "");
    EXPECT_EQ(SetRowHeading(m_view, 65'537, "x"), WBERR_CELL_REFERENCE);
}

TEST_F(RowsColsTest, TheUsedAreaAndTheAxesValuesOfTheCurrentSheet) {
    LONG row = -1, col = -1, length = -1;
    ASSERT_EQ(GetLastRow(m_view, &row), WBERR_NONE);
    ASSERT_EQ(GetLastCol(m_view, &col), WBERR_NONE);
    // An empty sheet gives 0 for both, which can't be mistaken for row 1 or column 1.
    EXPECT_EQ(Span(row, col), Span(0, 0));
    Sheet().SetCellText(6, 2, "x");
    Sheet().SetCellText(2, 4, "y");
    ASSERT_EQ(GetLastRow(m_view, &row), WBERR_NONE);
    ASSERT_EQ(GetLastCol(m_view, &col), WBERR_NONE);
    // The cells are C7 and E3. The last row comes from one and the last column from the other, so
    // the used area reaches E7, where no cell is.
    EXPECT_EQ(Span(row, col), Span(7, 5));
    ASSERT_EQ(GetRowLength(m_view, 3, &length), WBERR_NONE);
    // Row 3 has its last cell in column 5. Row 100 has none and gives 0.
    EXPECT_GE(length, 5);
    ASSERT_EQ(GetRowLength(m_view, 100, &length), WBERR_NONE);
    EXPECT_EQ(length, 0);

    ASSERT_EQ(SetColAuxValue(m_view, 2'100), WBERR_NONE);
    ASSERT_EQ(SetRowAuxValue(m_view, 300), WBERR_NONE);
    int value = 0;
    ASSERT_EQ(GetColAuxValue(m_view, &value), WBERR_NONE);
    EXPECT_EQ(value, 2'100);
    ASSERT_EQ(GetRowAuxValue(m_view, &value), WBERR_NONE);
    EXPECT_EQ(value, 300);
}

TEST_F(RowsColsTest, FittingChecksItsRange) {
    Sheet().SetCellText(0, 1, "a much longer text than fits");
    const int width = ColumnWidth(2);
    // The order is first row, first column, last row, last column, so this range runs from row 2
    // back to row 1.
    EXPECT_EQ(AutoFitColumns(m_view, 2, 2, 1, 2, 0), WBERR_CELL_REFERENCE);
    // A first row of -1 takes the whole column, and the last row of 0 doesn't matter then. The
    // long text in B1 makes the column wider.
    ASSERT_EQ(AutoFitColumns(m_view, -1, 2, 0, 2, 0), WBERR_NONE);
    EXPECT_GT(ColumnWidth(2), width);
    EXPECT_EQ(AutoFitRows(m_view, 1, 0, 1, 1, 0), WBERR_CELL_REFERENCE);
    // For rows it is the first column that is -1 for the whole row; the 0 in the call above is no
    // column and is refused.
    EXPECT_EQ(AutoFitRows(m_view, 1, -1, 1, 0, 1), WBERR_NONE);
}

} // namespace

// The row highlight on a real worksheet: which row and columns it covers
// on the fixture form of line-number rows, the forms and rows without one,
// and the cells' own fills given back when it clears.
#include "editor_test_support.h"

#include "Ledgerly/forms/RowHighlight.h"

namespace {

struct CellFill {
    int pattern = 0;
    DWORD fg = 0, bg = 0;
    bool operator==(const CellFill& o) const {
        return pattern == o.pattern && fg == o.fg && bg == o.bg;
    }
};

class RowHighlightTest : public EditorTest {
protected:
    CellFill FillOf(long row, long col) {
        long saved[4] = {};
        Sheet().GetSel(0, &saved[0], &saved[1], &saved[2], &saved[3]);
        Sheet().SetSel(row, col, row, col);
        CellFill fill;
        Sheet().GetPatStyle(&fill.pattern, &fill.fg, &fill.bg);
        Sheet().SetSel(saved[0], saved[1], saved[2], saved[3]);
        return fill;
    }
    // The editor's cell in column D of the row.
    void Edit(long row) { Sheet().SetSel(row, 4, row, 4); }

    CRowHighlight highlight;
};

TEST_F(RowHighlightTest, TheRowIsHighlightedUpToItsLineNumberColumn) {
    Show(forms::S50, 1);
    // The highlight as the engine keeps it: its colour is the palette's
    // nearest to the pale yellow asked for.
    Sheet().SetSel(90, 1, 90, 1);
    Sheet().SetPatStyle(1, CRowHighlight::kHighlight, CRowHighlight::kHighlight);
    const CellFill highlighted = FillOf(90, 1);
    ASSERT_EQ(highlighted.pattern, 1);
    const struct {
        long row;
        long column; // 0: no highlight
    } cases[] = {
        {3, 0},  // a heading row
        {10, 1}, // column A, the number below small
        {20, 2}, // column B
        {30, 0}, // the number below is an amount: no column left
        {40, 0}, // a number whose text begins with "0"
        {50, 3}, // column C, the number above
        {60, 1}, // column B, the number below an amount: one column back
        {70, 0}, // nothing in the line columns
    };
    for (const auto& c : cases) {
        Edit(c.row);
        std::vector<CellFill> before;
        for (long col = 1; col <= 3; ++col)
            before.push_back(FillOf(c.row, col));
        highlight.Show(view.get());
        EXPECT_EQ(highlight.GetRow(), c.column ? c.row : 0) << c.row;
        EXPECT_EQ(highlight.GetColumn(), c.column) << c.row;
        for (long col = 1; col <= c.column; ++col)
            EXPECT_EQ(FillOf(c.row, col), highlighted) << c.row << "," << col;
        // The editor's cell stays selected and events are handled again.
        long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        Sheet().GetSel(0, &row1, &col1, &row2, &col2);
        EXPECT_EQ(row1, c.row);
        EXPECT_EQ(col1, 4);
        EXPECT_EQ(*view->GetEventFlag(), 1);
        highlight.Clear();
        EXPECT_EQ(highlight.GetRow(), 0);
        for (long col = 1; col <= 3; ++col)
            EXPECT_EQ(FillOf(c.row, col), before[static_cast<size_t>(col - 1)])
                << c.row << "," << col;
    }
}

TEST_F(RowHighlightTest, AnInputCellTakesTypingAgainOnceTheHighlightClears) {
    Show(forms::S50, 1);
    Sheet().SetSel(10, 1, 10, 1);
    ASSERT_TRUE(view->IsInputCellFill());
    Edit(10);
    highlight.Show(view.get());
    Sheet().SetSel(10, 1, 10, 1);
    EXPECT_FALSE(view->IsInputCellFill());
    Edit(10);
    highlight.Clear();
    Sheet().SetSel(10, 1, 10, 1);
    EXPECT_TRUE(view->IsInputCellFill());
}

TEST_F(RowHighlightTest, TheJacketAndTheGifiStatementsAreNeverHighlightedAndS8TakesTwoColumns) {
    const struct {
        FORM_TYPE form;
        long row;
        long column;
    } cases[] = {
        {forms::S100, 10, 0},
        {forms::S125, 10, 0},
        {forms::S8, 10, 2},
    };
    for (const auto& c : cases) {
        Show(c.form, 1);
        Edit(c.row);
        highlight.Show(view.get());
        EXPECT_EQ(highlight.GetColumn(), c.column) << GetFormCodeName(c.form).GetString();
        highlight.Clear();
    }
    // T2 and a copy of S125: the form selected decides, whatever sheet shows.
    Show(forms::S50, 1);
    for (FORM_TYPE form : {forms::T2, MakeFormCopy(forms::S125, 2)}) {
        host.selected = form;
        Edit(10);
        highlight.Show(view.get());
        EXPECT_EQ(highlight.GetColumn(), 0);
    }
}

} // namespace

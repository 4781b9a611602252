// Rows and columns of a splitter hidden and shown again, on a window in
// memory: the panes stay, the visible ones form a compact grid, the widths
// come back, and the active pane moves off a column that hides.
#include "VexaExt/splitter/ExtSplitterLayout.h"
#include "splitter_fake_host.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using vexaext::ExtSplitterLayout;
using vexaext::IdFromRowCol;
using vexaext_test::FakeSplitterHost;

namespace {

// Hides and shows rows and columns and checks the rectangles, ids and active pane that result.
// Make creates the grid in the splitter and then gives the fake host matching panes; the host
// serves as both window and pane table, so renumbering a pane changes which one the next lookup by
// id finds. host.Pane takes absolute positions, which stay fixed, while ColumnInfo and
// GetColumnCount follow the visible order.
class ExtSplitterTest : public ::testing::Test {
protected:
    // rows × cols panes with the class library's sizes on a 400 × 300 client.
    void Make(int rows, int cols) {
        // A failed ASSERT returns from Make alone, so the test that called it would still run on.
        ASSERT_TRUE(splitter.CreateStatic(rows, cols));
        host.MakePanes(rows, cols);
    }

    FakeSplitterHost host;
    ExtSplitterLayout splitter{host, host};
};

TEST_F(ExtSplitterTest, HidingTheLeftColumnLetsTheOtherFillAndShowingRestoresIt) {
    Make(1, 2);
    splitter.SetColumnInfo(0, 120, 30);
    splitter.RecalcLayout();
    // The border of 2 and the width of 120 end column 0 at 122; the gap of 7 starts column 1 at
    // 129, and the right border ends it at 400 - 2 = 398.
    ASSERT_EQ(host.Pane(0, 1).rect, (RECT{129, 2, 398, 298}));

    splitter.HideColumn(0);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_FALSE(host.Pane(0, 0).shown);
    EXPECT_TRUE(host.Pane(0, 1).shown);
    // The pane keeps its absolute key in the host's map but takes over the id of the first grid
    // position, so a lookup of (0, 0) now finds this pane.
    EXPECT_EQ(host.Pane(0, 1).id, IdFromRowCol(0, 0));
    EXPECT_EQ(host.Pane(0, 1).rect, (RECT{2, 2, 398, 298}));
    EXPECT_FALSE(splitter.IsPaneVisible(0, 0));

    splitter.ShowColumn(0);
    EXPECT_EQ(splitter.GetColumnCount(), 2);
    EXPECT_TRUE(host.Pane(0, 0).shown);
    EXPECT_EQ(host.Pane(0, 0).id, IdFromRowCol(0, 0));
    EXPECT_EQ(host.Pane(0, 0).rect, (RECT{2, 2, 122, 298}));
    EXPECT_EQ(host.Pane(0, 1).rect, (RECT{129, 2, 398, 298}));
    EXPECT_EQ(splitter.ColumnInfo(0).nIdealSize, 120);
    EXPECT_EQ(splitter.ColumnInfo(0).nMinSize, 30);
}

TEST_F(ExtSplitterTest, AHiddenMiddleColumnKeepsItsInfoAsideAndComesBackInPlace) {
    Make(1, 3);
    splitter.SetColumnInfo(0, 100, 10);
    splitter.SetColumnInfo(1, 80, 20);
    splitter.SetColumnInfo(2, 0, 30);
    splitter.RecalcLayout();
    splitter.HideColumn(1);
    EXPECT_EQ(splitter.ColumnInfo(1).nMinSize, 30); // column 2 moved down
    // Column 2 starts where column 1 did, at 2 + 100 + 7 = 109, and fills the rest of the client.
    EXPECT_EQ(host.Pane(0, 2).rect, (RECT{109, 2, 398, 298}));
    splitter.ShowColumn(1);
    EXPECT_EQ(splitter.ColumnInfo(1).nIdealSize, 80);
    // Putting column 1 back moves the info of column 2 up again, so its minimum of 30 is found at
    // index 2 once more.
    EXPECT_EQ(splitter.ColumnInfo(2).nMinSize, 30);
    EXPECT_EQ(host.Pane(0, 1).rect, (RECT{109, 2, 189, 298}));
    EXPECT_EQ(splitter.VisibleColumns(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(splitter.HiddenColumns().empty());
}

TEST_F(ExtSplitterTest, HidingTheActivePanesColumnActivatesTheNextVisibleOne) {
    Make(2, 3);
    host.Activate(1, 1);
    splitter.HideColumn(1);
    // host.active holds absolute positions, so this value does not depend on the ids that hiding
    // has just changed.
    EXPECT_EQ(host.active, (FakeSplitterHost::Position{1, 2}));
    splitter.HideColumn(2); // the last visible column: back to the first
    EXPECT_EQ(host.active, (FakeSplitterHost::Position{1, 0}));
    splitter.HideRow(0); // not the active pane's row
    EXPECT_EQ(host.active, (FakeSplitterHost::Position{1, 0}));
    splitter.HideRow(1);
    EXPECT_EQ(host.active, (FakeSplitterHost::Position{1, 0})); // no other row to go to
}

TEST_F(ExtSplitterTest, HidingTheOnlyColumnLeavesNoPaneAndShowingItRestoresIt) {
    Make(1, 1);
    splitter.RecalcLayout();
    host.Activate(0, 0);
    splitter.HideColumn(0);
    EXPECT_EQ(splitter.GetColumnCount(), 0);
    EXPECT_FALSE(host.Pane(0, 0).shown);
    splitter.ShowColumn(0);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_TRUE(host.Pane(0, 0).shown);
    EXPECT_EQ(host.Pane(0, 0).rect, (RECT{2, 2, 398, 298}));
}

// Hidden panes keep unique ids, numbered after the visible ones. The column order becomes 0, 2, 1
// and the row order 1, 0, so the pane at absolute (0, 1) gets the id of row 1, column 2.
TEST_F(ExtSplitterTest, RenumberingGivesTheVisiblePanesACompactGrid) {
    Make(2, 3);
    splitter.HideColumn(1);
    splitter.HideRow(0);
    // {absolute row, absolute column, id, shown}
    const std::vector<std::tuple<int, int, int, bool>> expected = {
        {1, 0, IdFromRowCol(0, 0), true},  {1, 2, IdFromRowCol(0, 1), true},
        {1, 1, IdFromRowCol(0, 2), false}, {0, 0, IdFromRowCol(1, 0), false},
        {0, 2, IdFromRowCol(1, 1), false}, {0, 1, IdFromRowCol(1, 2), false}};
    for (const auto& [row, col, id, shown] : expected) {
        EXPECT_EQ(host.Pane(row, col).id, id) << row << "," << col;
        EXPECT_EQ(host.Pane(row, col).shown, shown) << row << "," << col;
    }
    EXPECT_EQ(host.Pane(1, 0).rect, (RECT{2, 2, 2, 298})); // column 0 keeps its width 0
    // An empty column still takes its gap: 2 + 0 + 7 = 9.
    EXPECT_EQ(host.Pane(1, 2).rect, (RECT{9, 2, 398, 298}));
}

TEST_F(ExtSplitterTest, HidingWhatIsHiddenOrShowingWhatIsNotHiddenDoesNothing) {
    Make(1, 2);
    splitter.RecalcLayout();
    const int redraws = host.redraws;
    splitter.ShowColumn(1); // visible already
    splitter.ShowColumn(5); // neither visible nor hidden
    splitter.ShowColumn(-1);
    splitter.HideColumn(5);
    splitter.HideColumn(0);
    splitter.HideColumn(0); // hidden already
    // Of the six calls, the first HideColumn(0) is the one that changes the grid, hence a single
    // redraw more.
    EXPECT_EQ(host.redraws, redraws + 1);
    EXPECT_EQ(splitter.HiddenColumns(), (std::vector<int>{0}));
    EXPECT_EQ(splitter.GetColumnCount(), 1);
}

TEST(ExtSplitterPositions, RelativeIndexesMapToVisibleThenHiddenAndBeyondToNone) {
    const std::vector<int> visible{0, 2, 5};
    const std::vector<int> hidden{4, 1, 3};
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 2},  {2, 5},   {3, 4},
                                                    {5, 3}, {6, -1}, {60, -1}, {-1, -1}};
    // A relative index past the visible list runs on into the hidden one in its stored order: 3
    // less the three visible entries is hidden[0], which is 4. From 6 on both lists are used up.
    for (const auto& [relative, absolute] : cases)
        EXPECT_EQ(ExtSplitterLayout::RelToAbsPosition(visible, hidden, relative), absolute)
            << relative;
    EXPECT_EQ(ExtSplitterLayout::AbsToRelPosition(visible, 0), 0);
    // 3 is not in the visible list; the answer is the place where it would go in, after the two
    // smaller entries 0 and 2.
    EXPECT_EQ(ExtSplitterLayout::AbsToRelPosition(visible, 3), 2);
    EXPECT_EQ(ExtSplitterLayout::AbsToRelPosition(visible, 9), 3);
}

} // namespace

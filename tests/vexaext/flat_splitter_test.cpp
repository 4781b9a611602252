// The flat splitter's sizes and behaviours on a window in memory: its
// layout values, the column or row that takes the remaining room, the bar
// that snaps to a grid counted from the right edge, and the bar that trades
// width between two columns.
#include "VexaExt/splitter/FlatSplitterLayout.h"
#include "splitter_fake_host.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using vexaext::FlatSplitterLayout;
using vexaext_test::FakeSplitterHost;

namespace {

// Gives each test a fresh fake host and splitter. Tests of the sizes and of snapping run without
// Make, since neither needs panes; the layout and drag tests call Make first, then set column or
// row sizes and run RecalcLayout, so the bars have known positions before a press.
class FlatSplitterTest : public ::testing::Test {
protected:
    // rows × cols panes on a 400 × 300 client, with the program's bar 4,
    // gap 4 and border 1.
    void Make(int rows, int cols) {
        ASSERT_TRUE(splitter.CreateStatic(rows, cols));
        host.MakePanes(rows, cols);
        splitter.SetLayOut(4, 0, 4, 1);
    }
    // The host's client changes before OnSize, so that the window the splitter asks and the size
    // it is told agree.
    void Resize(int cx, int cy) {
        host.client = {0, 0, cx, cy};
        splitter.OnSize(cx, cy);
    }

    // The host must stay declared before the splitter: members are built in this order and
    // destroyed in reverse, and the splitter is constructed from the host, which fills both of its
    // parameters.
    FakeSplitterHost host;
    FlatSplitterLayout splitter{host, host};
};

// A bar and a gap given as 4 with border 1 are stored as 4 + 2 * 1 = 6 on both axes.
TEST_F(FlatSplitterTest, SizesAreFlatFromTheStartAndSetLayOutAddsTheBorderTwice) {
    for (const vexaext::SplitterAxis* axis : {&splitter.Columns(), &splitter.Rows()}) {
        EXPECT_EQ(axis->splitter, 5);
        EXPECT_EQ(axis->gap, 5);
        EXPECT_EQ(axis->border, 1);
        EXPECT_EQ(axis->borderShare, 0);
    }
    EXPECT_EQ(splitter.GetBarColor(), vexaext::kNoColour);
    EXPECT_EQ(splitter.GetBorderColor(), vexaext::kNoColour);
    splitter.SetLayOut(4, 0, 4, 1);
    for (const vexaext::SplitterAxis* axis : {&splitter.Columns(), &splitter.Rows()}) {
        EXPECT_EQ(axis->splitter, 6);
        EXPECT_EQ(axis->gap, 6);
        EXPECT_EQ(axis->border, 1);
        EXPECT_EQ(axis->borderShare, 0);
    }
    EXPECT_EQ(splitter.GetSize(TRUE), 6);
    EXPECT_EQ(splitter.GetSize(FALSE), 6);
    EXPECT_EQ(splitter.GetAdditionalWidth(TRUE), 5);
    // TRUE reaches the rows and FALSE the columns, as the last two checks show. The additional
    // width is one less than the gap at this border of 1: 10 gives 9 and 3 gives 2.
    splitter.SetGap(10, TRUE);
    splitter.SetGap(3, FALSE);
    EXPECT_EQ(splitter.GetAdditionalWidth(TRUE), 9);
    EXPECT_EQ(splitter.GetAdditionalWidth(FALSE), 2);
    EXPECT_EQ(splitter.Columns().gap, 3);
    EXPECT_EQ(splitter.Rows().gap, 10);
}

TEST_F(FlatSplitterTest, TheSizeColumnTakesTheRemainingWidth) {
    Make(1, 3);
    splitter.SetColumnInfo(0, 100, 20);
    splitter.SetColumnInfo(1, 50, 20);
    // The last column gets what is left between the borders: 400 - 2 * 1 - 2 * 6 - 100 - 50 = 236.
    splitter.RecalcLayout(); // 100, 50 and 236
    splitter.SetSizeCol(1);
    Resize(500, 300);
    // 500 less (6 - 1) once and for each other column with its width
    EXPECT_EQ(splitter.ColumnInfo(1).nIdealSize, 500 - 5 - (100 + 5) - (236 + 5));
    EXPECT_EQ(splitter.ColumnInfo(1).nCurSize, 149);
    // The minimum of 20 set above is gone once the column is sized from the remainder.
    EXPECT_EQ(splitter.ColumnInfo(1).nMinSize, 0);
    // The pane starts after the left border, column 0 and one bar, 1 + 100 + 6 = 107, and ends 149
    // further on.
    EXPECT_EQ(host.Pane(0, 1).rect, (RECT{107, 1, 256, 299}));
}

// The same rule on the other axis, with the first row as the one that gives way: 350 - 5 - 65 -
// 151 = 129.
TEST_F(FlatSplitterTest, TheSizeRowTakesTheRemainingHeight) {
    Make(3, 1);
    splitter.SetRowInfo(0, 80, 10);
    splitter.SetRowInfo(1, 60, 10);
    splitter.RecalcLayout(); // 80, 60 and 146
    splitter.SetSizeRow(0);
    Resize(400, 350);
    EXPECT_EQ(splitter.RowInfo(0).nCurSize, 350 - 5 - (60 + 5) - (146 + 5));
    EXPECT_EQ(splitter.RowInfo(0).nMinSize, 0);
}

// The remainder here is -51, so the column keeps both its ideal size and its minimum, whereas a
// positive remainder would replace the first and zero the second.
TEST_F(FlatSplitterTest, WithoutPositiveRemainderTheSizeIsLeftToThePlainLayout) {
    Make(1, 3);
    splitter.SetColumnInfo(0, 100, 20);
    splitter.SetColumnInfo(1, 50, 20);
    splitter.RecalcLayout();
    splitter.SetSizeCol(1);
    const int redraws = host.redraws;
    Resize(300, 300); // 300 - 5 - 105 - 241 is negative
    EXPECT_EQ(splitter.ColumnInfo(1).nIdealSize, 50);
    EXPECT_EQ(splitter.ColumnInfo(1).nMinSize, 20);
    EXPECT_EQ(host.redraws, redraws + 1); // laid out all the same
}

struct SnapCase {
    const char* what;
    int last, x, snapped;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SnapCase; failures then show the case's text instead of its bytes.
void PrintTo(const SnapCase& c, std::ostream* out) {
    *out << c.what;
}

class SnapTest : public FlatSplitterTest, public ::testing::WithParamInterface<SnapCase> {};

// The direction comes from comparing x with last. Going right, the bar takes the nearest position
// strictly below x, so 350 still gives 300 and 351 gives 350; going left, a position counts as
// soon as x is on it, so 350 gives 350. Outside the client the result is the edge itself, and an x
// equal to last comes back as it is, even off the grid.
TEST_P(SnapTest, SnapsToPositionsCountedFromTheRightEdge) {
    const SnapCase& c = GetParam();
    splitter.SetMoveUint({50, 0}); // positions 400, 350, 300 ... on a client 400 wide
    EXPECT_EQ(splitter.SnapToMoveUnit(c.x, c.last), c.snapped) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapTest,
                         ::testing::Values(SnapCase{"right, between two", 300, 320, 300},
                                           SnapCase{"right, just below a position", 300, 349, 300},
                                           SnapCase{"right, on a position", 300, 350, 300},
                                           SnapCase{"right, past it", 300, 351, 350},
                                           SnapCase{"right, beyond the edge", 380, 420, 400},
                                           SnapCase{"left, between two", 380, 320, 300},
                                           SnapCase{"left, on a position", 380, 350, 350},
                                           SnapCase{"left, beyond the edge", 500, 450, 400},
                                           SnapCase{"left, before the client", 80, -20, 0},
                                           SnapCase{"unchanged", 320, 320, 320}));

// No SetMoveUint call is made, so 123 passes through unchanged and only values outside 0 to 400
// are altered.
TEST_F(FlatSplitterTest, WithoutAUnitThePointerIsOnlyHeldToTheClient) {
    EXPECT_EQ(splitter.SnapToMoveUnit(123, 100), 123);
    EXPECT_EQ(splitter.SnapToMoveUnit(-5, 100), 0);
    EXPECT_EQ(splitter.SnapToMoveUnit(405, 100), 400);
}

TEST_F(FlatSplitterTest, TheMoveUnitColumnsBarLandsOnTheGrid) {
    Make(1, 2);
    splitter.SetColumnInfo(0, 147, 0);
    splitter.RecalcLayout(); // the bar at 148 to 154
    splitter.SetMoveUint({50, 0});
    splitter.SetMoveUnitCol(1);
    // The press is on the bar's left edge, so the pointer and the bar's left coincide and the
    // expected positions below need no offset.
    splitter.OnLButtonDown({148, 150});
    ASSERT_TRUE(splitter.IsMoving());
    ASSERT_TRUE(splitter.IsTracking());
    // The pairs are the pointer's x and the bar's left. The order matters because snapping depends
    // on direction: 190 and 260 go right to 150 and 250, then 230 goes back left to 200, and 200
    // stays there.
    const std::vector<std::pair<int, int>> moves = {{190, 150}, {260, 250}, {230, 200}, {200, 200}};
    for (const auto& [x, left] : moves) {
        splitter.OnMouseMove({x, 150});
        EXPECT_EQ(splitter.GetTrackedPoint().x, left) << x;
        EXPECT_EQ(host.tracker.at(0).left, left) << x;
    }
    splitter.OnLButtonUp({200, 150});
    EXPECT_FALSE(splitter.IsMoving());
    EXPECT_EQ(splitter.GetColumnBarRect(0).left, 400 - 4 * 50);
    // The bar's left of 200 plus its width of 6.
    EXPECT_EQ(host.Pane(0, 1).rect.left, 206);
}

// The unit belongs to column 2, and the pressed bar lies between columns 0 and 1, so this is a
// plain drag: tracking starts without the moving state.
TEST_F(FlatSplitterTest, APressOnAnotherBarDoesNotSnap) {
    Make(1, 3);
    splitter.SetColumnInfo(0, 100, 0);
    splitter.SetColumnInfo(1, 100, 0);
    splitter.RecalcLayout();
    splitter.SetMoveUint({50, 0});
    splitter.SetMoveUnitCol(2);
    splitter.OnLButtonDown({102, 150}); // the bar after column 0
    EXPECT_TRUE(splitter.IsTracking());
    EXPECT_FALSE(splitter.IsMoving());
    splitter.OnMouseMove({123, 150});
    // The bar starts at 101 and is gripped at 102, so it keeps one pixel to the left of the
    // pointer: 123 - 1 = 122. With snapping it would sit on a multiple of 50.
    EXPECT_EQ(host.tracker.at(0).left, 122);
}

// Joint column 0 shares its width with column 1, so only the bar between them moves and the third
// column is not involved in the trade.
TEST_F(FlatSplitterTest, AJointDragTradesWidthWithTheNextColumn) {
    Make(1, 3);
    splitter.SetColumnInfo(0, 100, 20);
    splitter.SetColumnInfo(1, 120, 20);
    splitter.RecalcLayout(); // the bar after column 0 at 101 to 107
    splitter.SetNeighborJointCol(0);
    splitter.OnLButtonDown({103, 150});
    ASSERT_TRUE(splitter.IsJointTracking());
    ASSERT_TRUE(host.capture);
    splitter.OnMouseMove({160, 150});
    splitter.OnLButtonUp({160, 150});
    EXPECT_FALSE(splitter.IsTracking());
    EXPECT_FALSE(host.capture);
    EXPECT_TRUE(host.tracker.empty());
    // Half of the bar's 6 is 3, so 160 - 3 = 157, and column 1 keeps 220 - 157 = 63.
    EXPECT_EQ(splitter.ColumnInfo(0).nCurSize, 157); // the pointer less half a bar
    EXPECT_EQ(splitter.ColumnInfo(1).nCurSize, 63);  // the sum of 220 stays
    EXPECT_EQ(splitter.ColumnInfo(0).nMinSize, 0);
    EXPECT_EQ(host.Pane(0, 1).rect, (RECT{164, 1, 227, 299}));

    // After the first drag the bar runs from 158 to 164, so 159 is on it.
    splitter.OnLButtonDown({159, 150});
    ASSERT_TRUE(splitter.IsJointTracking());
    splitter.OnLButtonUp({400, 150}); // past the next column: it gets none
    // 400 - 3 = 397 is more than the shared 220. Column 1 stops at 0 instead of going negative,
    // and the sum is no longer kept.
    EXPECT_EQ(splitter.ColumnInfo(0).nIdealSize, 397);
    EXPECT_EQ(splitter.ColumnInfo(1).nIdealSize, 0);
}

// With two columns the valid indexes are 0 and 1, so 4 and 2 name no pane, while -1 switches a
// setting off. Each setting is tried alone, and the last press at the same point shows that the
// refusals came from the settings and not from missing the bar.
TEST_F(FlatSplitterTest, APressIsDroppedWhenTheMoveUnitOrJointColumnHasNoPane) {
    Make(1, 2);
    splitter.RecalcLayout();
    const POINT onBar{splitter.GetColumnBarRect(0).left + 1, 150};
    splitter.SetMoveUnitCol(4);
    splitter.OnLButtonDown(onBar);
    EXPECT_FALSE(splitter.IsTracking());
    splitter.SetMoveUnitCol(-1);
    splitter.SetNeighborJointCol(2);
    splitter.OnLButtonDown(onBar);
    EXPECT_FALSE(splitter.IsTracking());
    splitter.SetNeighborJointCol(-1);
    splitter.OnLButtonDown(onBar);
    EXPECT_TRUE(splitter.IsTracking());
}

} // namespace

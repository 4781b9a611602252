// The splitter that keeps its panes at their minimum sizes: the layout of
// rows and columns, the clamp on a dragged bar, the window's minimum size
// and the placing of the panes, on a window in memory.
#include "VexaExt/splitter/BaseSplitterLayout.h"
#include "VexaExt/splitter/RowColLayout.h"
#include "splitter_fake_host.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using vexaext::BaseSplitterLayout;
using vexaext::CRowColInfo;
using vexaext_test::FakeSplitterHost;

namespace {

// Checks the splitter's arithmetic in two stages. LayoutRowCol is run alone on tables of minimums
// and ideals, then BaseSplitterLayout is driven through a fake host that records pane moves,
// redraws, capture and tracker. The splitter tests create the grid with Make, set row and column
// sizes, and call RecalcLayout before they read a bar's place or press on it, because bars lie
// where the last layout put them. Drags then go through button down, mouse move and button up or a
// lost capture.
struct LayoutCase {
    const char* what;
    std::vector<CRowColInfo> info; // minimum and ideal in
    int size;
    std::vector<int> current;
    std::vector<int> ideal;
};

// The case's name in the test's name.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.what;
}

// Pairs the table of cases with one test body, so that a failing case is reported by itself while
// the others still run.
class RowColLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RowColLayoutTest, GivesEachEntryItsSize) {
    const LayoutCase& c = GetParam();
    // The layout writes its results into the entries, so it works on a copy and c.info keeps the
    // minimums to compare with.
    std::vector<CRowColInfo> info = c.info;
    // The gap of 6 comes off between neighbours. With a size of 400 and ideals of 100 and 50, the
    // last entry gets 400 - 100 - 6 - 50 - 6 = 238.
    vexaext::LayoutRowCol(info, static_cast<int>(info.size()), c.size, 6);
    for (size_t i = 0; i < info.size(); ++i) {
        EXPECT_EQ(info[i].nCurSize, c.current[i]) << c.what << " entry " << i;
        // Current and ideal sizes are checked apart because they may differ: the last entry that
        // fills 238 still has its ideal of 10.
        EXPECT_EQ(info[i].nIdealSize, c.ideal[i]) << c.what << " entry " << i;
        EXPECT_EQ(info[i].nMinSize, c.info[i].nMinSize) << c.what << " entry " << i;
    }
}

// Entries are {minimum, ideal}; the gap is 6 and the double border 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowColLayoutTest,
    ::testing::Values(
        LayoutCase{"an ideal below the minimum is raised to it",
                   {{50, 20}, {10, 0}},
                   300,
                   {50, 244},
                   {50, 0}},
        LayoutCase{"the last entry takes the rest",
                   {{0, 100}, {0, 50}, {0, 10}},
                   400,
                   {100, 50, 238},
                   {100, 50, 10}},
        LayoutCase{"a collapsed entry stays collapsed",
                   {{0, 0}, {0, 80}, {0, 0}},
                   200,
                   {0, 80, 108},
                   {0, 80, 0}},
        // 150 gives 100 and 44 (less the cut of 4): the last needs 30, which
        // comes from entry 1 down to its minimum, then from entry 0.
        LayoutCase{"a shortfall is taken from the last entries first",
                   {{30, 100}, {30, 100}, {30, 0}},
                   150,
                   {80, 30, 30},
                   {80, 90, 0}},
        LayoutCase{"leftover below the gap goes to the entry before, cut back",
                   {{0, 100}, {0, 0}},
                   103,
                   {99, 0},
                   {100, 0}},
        LayoutCase{"leftover equal to the gap goes to the entry before, cut back",
                   {{0, 100}, {0, 0}},
                   106,
                   {102, 0},
                   {100, 0}},
        LayoutCase{
            "leftover above the gap goes to the last", {{0, 100}, {0, 0}}, 107, {100, 1}, {100, 0}},
        LayoutCase{"no room leaves every entry at its minimum",
                   {{20, 50}, {10, 0}},
                   -5,
                   {20, 10},
                   {50, -20}}));

TEST(RowColLayout, NoEntriesIsNothingToDo) {
    std::vector<CRowColInfo> info;
    vexaext::LayoutRowCol(info, 0, 100, 6);
    // The count must be held to the vector's size; taking the 3 at its word would read entries
    // that do not exist.
    vexaext::LayoutRowCol(info, 3, 100, 6); // more asked for than there are
    EXPECT_TRUE(info.empty());
}

// The fixture that the clamp and minimum-size tests below also build on. A new splitter and host
// are made for each test, so the counters start at zero.
class BaseSplitterTest : public ::testing::Test {
protected:
    // A splitter of rows × cols panes with the class library's sizes (bar
    // and gap 7, border 2) on a 400 × 300 client.
    void Make(int rows, int cols) {
        // A failure here leaves Make but not the calling test. The panes get their ids afterwards,
        // from the same row and column numbers.
        ASSERT_TRUE(splitter.CreateStatic(rows, cols));
        host.MakePanes(rows, cols);
    }
    // Presses on the middle of a bar, as a drag would start.
    void PressOnColumnBar(int col) {
        // The bar's place comes from the layout, so RecalcLayout must have run. For a bar from 122
        // to 129 the press lands at x = 125; y = 150 is half the client's height, which suits a
        // grid of one row, where no row bar can cross it.
        const RECT bar = splitter.GetColumnBarRect(col);
        splitter.OnLButtonDown({(bar.left + bar.right) / 2, 150});
    }
    void PressOnRowBar(int row) {
        const RECT bar = splitter.GetRowBarRect(row);
        splitter.OnLButtonDown({200, (bar.top + bar.bottom) / 2});
    }

    // Declared before the splitter because members are constructed in this order and the splitter
    // is handed the host.
    FakeSplitterHost host;
    BaseSplitterLayout splitter{host};
};

TEST_F(BaseSplitterTest, PanesAreMovedInOnePassAndOnlyWhenTheirRectanglesChange) {
    Make(2, 2);
    splitter.SetColumnInfo(0, 120, 0);
    splitter.SetRowInfo(0, 100, 0);
    host.Pane(1, 1).edged = true;
    splitter.RecalcLayout();
    EXPECT_EQ(host.batches, 1);
    // Column 0 runs from the border at 2 to 2 + 120 = 122 and row 0 to 2 + 100 = 102. The
    // neighbours start a gap of 7 further on, at 129 and 109.
    EXPECT_EQ(host.Pane(0, 0).rect, (RECT{2, 2, 122, 102}));
    EXPECT_EQ(host.Pane(0, 1).rect, (RECT{129, 2, 398, 102}));
    EXPECT_EQ(host.Pane(1, 0).rect, (RECT{2, 109, 122, 298}));
    // An edged pane is grown by the border of 2 on its four sides: 129, 109, 398, 298 become 127,
    // 107, 400, 300.
    EXPECT_EQ(host.Pane(1, 1).rect, (RECT{127, 107, 400, 300})); // reaching into its frame
    splitter.RecalcLayout();
    EXPECT_EQ(host.batches, 1); // nothing changed, nothing moved
    // The bars are redrawn on both passes, although the second one moves no pane.
    EXPECT_EQ(host.redraws, 2);
}

TEST_F(BaseSplitterTest, AGridPositionWithoutAPaneMovesNothing) {
    Make(1, 2);
    // One missing pane stops the whole pass: the pane at (0, 0) is still there, yet it keeps its
    // empty rectangle and the bars are not redrawn.
    host.panes.erase({0, 1});
    splitter.RecalcLayout();
    EXPECT_EQ(host.batches, 0);
    EXPECT_EQ(host.redraws, 0);
    EXPECT_EQ(host.Pane(0, 0).rect, (RECT{0, 0, 0, 0}));
}

TEST_F(BaseSplitterTest, BarsAndFramesArePaintedWhereTheLayoutPutsThem) {
    Make(1, 2);
    splitter.SetColumnInfo(0, 120, 0);
    splitter.RecalcLayout();
    const std::vector<vexaext::SplitterItem> items = splitter.GetSplitterItems();
    // One bar comes first, then a frame for each of the two panes. An ASSERT is used since the
    // lines below index the vector.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].type, splitBar);
    EXPECT_EQ(items[0].rect, (RECT{122, 0, 129, 300}));
    EXPECT_EQ(items[1].type, splitBorder);
    // The frame is the pane's rectangle grown by 2, so it reaches over the bar's edge: the pane
    // ends at 122, its frame at 124.
    EXPECT_EQ(items[1].rect, (RECT{0, 0, 124, 300}));
    EXPECT_EQ(items[2].rect, (RECT{127, 0, 400, 300}));
    EXPECT_EQ(splitter.HitTest({122, 10}), vexaext::kColumnBarFirst);
    // A bar holds its left edge but not its right one: 122 and 128 hit, 129 already belongs to the
    // next pane.
    EXPECT_EQ(splitter.HitTest({128, 10}), vexaext::kColumnBarFirst);
    EXPECT_EQ(splitter.HitTest({129, 10}), vexaext::kNoHit);
    EXPECT_EQ(splitter.HitTest({121, 10}), vexaext::kNoHit);
}

// One bar to drag and the range it may move in. An empty rowInfo or colInfo leaves that axis at
// its default sizes. On an axis where the bar does not move, low and high repeat the far points
// -1000 and 5000, since nothing is clamped there.
struct ClampCase {
    const char* what;
    int rows, cols;
    std::vector<CRowColInfo> rowInfo, colInfo; // {minimum, ideal}
    int hit;
    POINT low, high; // where a point far up-left and one far down-right end
};

// Takes the parameter interface alone, because the fixture already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class TrackingClampTest : public BaseSplitterTest,
                          public ::testing::WithParamInterface<ClampCase> {};

TEST_P(TrackingClampTest, KeepsThePanesBesideTheBarAtTheirMinimums) {
    const ClampCase& c = GetParam();
    Make(c.rows, c.cols);
    for (size_t i = 0; i < c.rowInfo.size(); ++i)
        splitter.SetRowInfo(static_cast<int>(i), c.rowInfo[i].nIdealSize, c.rowInfo[i].nMinSize);
    for (size_t i = 0; i < c.colInfo.size(); ++i)
        splitter.SetColumnInfo(static_cast<int>(i), c.colInfo[i].nIdealSize, c.colInfo[i].nMinSize);
    splitter.RecalcLayout();
    // Splits the hit code into a column bar and a row bar. A negative index means that axis has no
    // bar in the hit; where two bars cross, both indexes are set.
    const vexaext::HitBars bars = vexaext::BarsOfHit(c.hit);
    const RECT colBar = bars.col >= 0 ? splitter.GetColumnBarRect(bars.col) : RECT{};
    const RECT rowBar = bars.row >= 0 ? splitter.GetRowBarRect(bars.row) : RECT{};
    // One pixel inside the bar on the axis it moves along, and the middle of the client on the
    // other. For a crossing both coordinates lie on bars, so the press hits the intersection.
    const POINT press{bars.col >= 0 ? colBar.left + 1 : 200, bars.row >= 0 ? rowBar.top + 1 : 150};
    splitter.OnLButtonDown(press);
    // The clamp depends on which bar is being dragged, so the test stops here if the press started
    // no drag or caught another bar.
    ASSERT_TRUE(splitter.IsTracking()) << c.what;
    ASSERT_EQ(splitter.GetTrackingHit(), c.hit) << c.what;

    // With minimums 50, 60 and 70, the first column bar stops at 50 on the left. On the right it
    // stops at 400 - 2 - (60 + 7 + 70) - 6 = 255.
    const POINT low = splitter.ClampTrackingPoint({-1000, -1000});
    const POINT high = splitter.ClampTrackingPoint({5000, 5000});
    EXPECT_EQ(low.x, c.low.x) << c.what;
    EXPECT_EQ(low.y, c.low.y) << c.what;
    EXPECT_EQ(high.x, c.high.x) << c.what;
    EXPECT_EQ(high.y, c.high.y) << c.what;
    // A point just within the lower bounds must come back unchanged, which shows that the clamp
    // does not shift points already in range.
    const POINT inside = splitter.ClampTrackingPoint({c.low.x + 1, c.low.y + 1});
    EXPECT_EQ(inside.x, c.low.x + 1) << c.what;
    EXPECT_EQ(inside.y, c.low.y + 1) << c.what;
}

// Bar 7 (half 3), border 2, client 400 × 300. A row bar's lower bound is
// border + the room before it + half - 2, its upper bound bottom - border -
// the minimums after it with their bars - 2 half; a column bar's lower bound
// has neither the border nor the half bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackingClampTest,
    ::testing::Values(ClampCase{"first column bar",
                                1,
                                3,
                                {},
                                {{50, 100}, {60, 100}, {70, 0}},
                                vexaext::kColumnBarFirst,
                                {50, -1000},
                                {255, 5000}},
                      ClampCase{"column bar after a column above its minimum: the minimums count",
                                1,
                                3,
                                {},
                                {{50, 100}, {60, 100}, {70, 0}},
                                vexaext::kColumnBarFirst + 1,
                                {117, -1000},
                                {322, 5000}},
                      ClampCase{"column bar after a column at its minimum: the current sizes count",
                                1,
                                3,
                                {},
                                {{50, 100}, {60, 60}, {70, 0}},
                                vexaext::kColumnBarFirst + 1,
                                {167, -1000},
                                {322, 5000}},
                      ClampCase{"first row bar",
                                3,
                                1,
                                {{40, 80}, {50, 90}, {30, 0}},
                                {},
                                vexaext::kRowBarFirst,
                                {-1000, 43},
                                {5000, 205}},
                      ClampCase{"row bar after a row above its minimum",
                                3,
                                1,
                                {{40, 80}, {50, 90}, {30, 0}},
                                {},
                                vexaext::kRowBarFirst + 1,
                                {-1000, 100},
                                {5000, 262}},
                      ClampCase{"row bar after a row at its minimum",
                                3,
                                1,
                                {{40, 80}, {50, 50}, {30, 0}},
                                {},
                                vexaext::kRowBarFirst + 1,
                                {-1000, 140},
                                {5000, 262}},
                      ClampCase{"where two bars cross both are held",
                                2,
                                2,
                                {{40, 80}, {50, 0}},
                                {{50, 100}, {60, 0}},
                                vexaext::kIntersectionFirst,
                                {50, 43},
                                {332, 242}}));

TEST_F(BaseSplitterTest, ADraggedBarStopsWhereThePaneBeforeItReachesItsMinimum) {
    Make(1, 2);
    splitter.SetColumnInfo(0, 150, 50);
    splitter.SetColumnInfo(1, 0, 60);
    splitter.RecalcLayout();
    PressOnColumnBar(0);
    ASSERT_TRUE(host.capture);
    splitter.OnMouseMove({0, 150});
    ASSERT_EQ(host.tracker.size(), 1u);
    // The pointer is at 0, but the bar is held at 50, the minimum of column 0.
    EXPECT_EQ(host.tracker[0].left, 50);
    splitter.OnLButtonUp({0, 150});
    EXPECT_FALSE(host.capture);
    EXPECT_TRUE(host.tracker.empty());
    // The release lays the panes out by itself; the test makes no further RecalcLayout call before
    // reading the size.
    EXPECT_EQ(splitter.ColumnInfo(0).nCurSize, 50);

    // The bar has moved, so the second press asks for its place again. Dragging far right now runs
    // into the minimum of 60 of the last column.
    PressOnColumnBar(0);
    splitter.OnMouseMove({1000, 150});
    splitter.OnLButtonUp({1000, 150});
    EXPECT_EQ(splitter.ColumnInfo(1).nCurSize, 60);
}

TEST_F(BaseSplitterTest, ADragThatLosesTheCaptureChangesNothing) {
    Make(2, 1);
    splitter.SetRowInfo(0, 100, 0);
    splitter.RecalcLayout();
    PressOnRowBar(0);
    splitter.OnMouseMove({200, 200});
    // The tracker keeps the distance between the press and the bar's top: the bar starts at 102,
    // the press was at 105, so a pointer at 200 puts the top at 197.
    EXPECT_EQ(host.tracker.at(0).top, 197);
    splitter.OnCaptureLost();
    EXPECT_FALSE(splitter.IsTracking());
    // The drag ended with the capture, so this late release must not apply the position the
    // tracker had reached.
    splitter.OnLButtonUp({200, 200});
    EXPECT_EQ(splitter.RowInfo(0).nCurSize, 100);
}

// A requested window position and size, the present top-left, and what the call should turn the
// request into. The present position tells a window sized from its left or top edge from one sized
// at the right or bottom.
struct MinimumCase {
    int x, y, cx, cy; // requested
    POINT current;    // where the window's top-left is now
    int wantX, wantY, wantCx, wantCy;
};

class MinimumSizeTest : public BaseSplitterTest,
                        public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(MinimumSizeTest, HoldsTheWindowToItsMinimums) {
    Make(2, 3);
    for (int col = 0; col < 3; ++col)
        splitter.SetColumnInfo(col, 0, 50 + 10 * col);
    splitter.SetRowInfo(0, 0, 40);
    splitter.SetRowInfo(1, 0, 20);
    // 2 borders, the minimums, a bar between two: 4 + 180 + 14 and 4 + 60 + 7.
    EXPECT_EQ(splitter.GetMinimumWindowSize().cx, 198);
    // Row minimums of 40 and 20 with one bar between them; the columns have 50, 60 and 70 with two
    // bars.
    EXPECT_EQ(splitter.GetMinimumWindowSize().cy, 71);
    const MinimumCase& c = GetParam();
    // ApplyMinimumSize changes its arguments in place, so it gets copies of the constant case.
    int x = c.x, y = c.y, cx = c.cx, cy = c.cy;
    splitter.ApplyMinimumSize(x, y, cx, cy, c.current);
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
    EXPECT_EQ(cx, c.wantCx);
    EXPECT_EQ(cy, c.wantCy);
}

// The first case already fits and passes through. In the second the position equals the present
// one, so just the size grows. In the third the left edge moved right, from 10 to 60: the right
// edge at 60 + 150 = 210 is kept and x becomes 210 - 198 = 12. The fourth does the same from the
// top: 30 + 50 - 71 = 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinimumSizeTest,
    ::testing::Values(MinimumCase{10, 10, 300, 200, {10, 10}, 10, 10, 300, 200},
                      MinimumCase{10, 10, 150, 50, {10, 10}, 10, 10, 198, 71},
                      // narrowed from the left: the right edge stays at 210
                      MinimumCase{60, 10, 150, 200, {10, 10}, 12, 10, 198, 200},
                      // lowered from the top: the bottom edge stays at 80
                      MinimumCase{10, 30, 300, 50, {10, 10}, 10, 9, 300, 71},
                      // moved left while too narrow: the left edge goes there
                      MinimumCase{5, 10, 100, 200, {10, 10}, 5, 10, 198, 200}));

} // namespace

// The cell under a point of a report list, from the column widths.
#include "VexaExt/lists/ReportHitTest.h"

#include <gtest/gtest.h>

using namespace vexaext;

namespace {

// Three rows of 20 pixels under a 24-pixel header, columns of 100, 80 and
// 120 pixels, scrolled 30 pixels to the right, in a client 250 wide.
ReportGeometry ScrolledList() {
    ReportGeometry list;
    for (int row = 0; row < 3; ++row)
        list.rows.push_back({row + 4, {-30, 24 + 20 * row, 270, 44 + 20 * row}});
    list.columnWidths = {100, 80, 120};
    list.clientRight = 250;
    return list;
}

TEST(ReportHitTest, OutsideReportViewThereIsNoCell) {
    ReportGeometry list = ScrolledList();
    list.reportView = false;
    RECT cell{};
    int column = 7;
    EXPECT_EQ(CellRectFromPoint(list, {10, 30}, &cell, &column), -1);
    EXPECT_EQ(column, 7);
}

TEST(ReportHitTest, TheColumnComesFromTheWidthsFromTheRowsLeftEdge) {
    const ReportGeometry list = ScrolledList();
    struct Case {
        POINT point;
        int row, column;
        RECT cell;
    } cases[] = {
        {{0, 30}, 4, 0, {-30, 24, 70, 44}},
        {{69, 50}, 5, 0, {-30, 44, 70, 64}},
        {{71, 50}, 5, 1, {70, 44, 150, 64}},
        // The last column is clipped at the client's right edge.
        {{200, 70}, 6, 2, {150, 64, 250, 84}},
    };
    for (const Case& c : cases) {
        RECT cell{};
        int column = -1;
        EXPECT_EQ(CellRectFromPoint(list, c.point, &cell, &column), c.row) << c.point.x;
        EXPECT_EQ(column, c.column) << c.point.x;
        EXPECT_EQ(cell.left, c.cell.left);
        EXPECT_EQ(cell.top, c.cell.top);
        EXPECT_EQ(cell.right, c.cell.right);
        EXPECT_EQ(cell.bottom, c.cell.bottom);
    }
}

TEST(ReportHitTest, TheHeaderAndTheSpaceBelowTheRowsHaveNoCell) {
    const ReportGeometry list = ScrolledList();
    EXPECT_EQ(CellRectFromPoint(list, {10, 10}, nullptr, nullptr), -1);
    EXPECT_EQ(CellRectFromPoint(list, {10, 90}, nullptr, nullptr), -1);
    EXPECT_EQ(SubItemHitTest(list, {10, 90}).flags, LVHT_NOWHERE);
}

TEST(ReportHitTest, TheImageOfTheFirstColumnIsNotItsLabel) {
    ReportGeometry list = ScrolledList();
    list.smallIconWidth = 16;
    const SubItemHit icon = SubItemHitTest(list, {-20, 30});
    EXPECT_EQ(icon.flags, LVHT_ONITEMICON);
    EXPECT_EQ(icon.row, 4);
    const SubItemHit label = SubItemHitTest(list, {0, 30});
    EXPECT_EQ(label.flags, LVHT_ONITEMLABEL);
    EXPECT_EQ(label.column, 0);
    EXPECT_EQ(SubItemHitTest(list, {100, 30}).column, 1);
}

} // namespace

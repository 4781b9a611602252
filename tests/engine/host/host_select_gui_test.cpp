// The host program's worksheet under Xvfb: the rectangle CellsToRct gives a
// cell is where a real click (xdotool, outside wx) selects exactly that
// cell, as GetSel then reports it.
#include "host_gui_support.h"

#include <array>
#include <string>

namespace {

using HostSelectGuiTest = HostWorksheetGuiTest;

TEST_F(HostSelectGuiTest, AClickInsideTheRectangleOfACellSelectsThatCell) {
    SetTpRow(m_worksheet, 3);
    PumpFor(100);
    struct Cell {
        long row, col;
    };
    for (const Cell cell : {Cell{4, 1}, Cell{5, 2}, Cell{9, 4}, Cell{6, 3}}) {
        const RECT r = CellsToRct(m_worksheet, cell.row, cell.col, cell.row, cell.col);
        ASSERT_LT(r.left, r.right) << cell.row << "," << cell.col;
        ASSERT_LT(r.top, r.bottom) << cell.row << "," << cell.col;
        // Near the corners too, inside the grid lines.
        for (auto [x, y] : {std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                            {r.left + 2, r.top + 2},
                            {r.right - 2, r.bottom - 2}}) {
            PointAt(m_worksheet, static_cast<int>(x), static_cast<int>(y));
            PumpFor(50);
            RunXdotool({"click", "1"});
            const std::array<long, 4> wanted{cell.row, cell.col, cell.row, cell.col};
            std::array<long, 4> selected{};
            ASSERT_TRUE(PumpUntil([&] {
                GetSel(m_worksheet, 0, &selected[0], &selected[1], &selected[2], &selected[3]);
                return selected == wanted;
            })) << "a click at "
                << x << "," << y << " selected " << selected[0] << "," << selected[1]
                << " instead of " << cell.row << "," << cell.col;
            PumpFor(50);
            long second[4] = {-1, -1, -1, -1};
            GetSel(m_worksheet, 1, &second[0], &second[1], &second[2], &second[3]);
            EXPECT_EQ(second[0], 0); // one range only
        }
    }
}

} // namespace

// The view, selection and navigation exports as the program calls them:
// GRX's header alone.
#include "host_support.h"

#include <array>

namespace {
using HostViewTest = HostTest;

std::array<long, 4> Sel(HWND worksheet, int index) {
    std::array<long, 4> r{-9, -9, -9, -9};
    GetSel(worksheet, index, &r[0], &r[1], &r[2], &r[3]);
    return r;
}

long Width(const RECT& r) {
    return r.right - r.left;
}

TEST_F(HostViewTest, SetSelComesBackFromIndexZeroAndIndexOneGivesZeros) {
    HWND worksheet = MakeWorksheet();
    SetSel(worksheet, 2, 3, 4, 5);
    EXPECT_EQ(Sel(worksheet, 0), (std::array<long, 4>{2, 3, 4, 5}));
    EXPECT_EQ(Sel(worksheet, 1), (std::array<long, 4>{0, 0, 0, 0}));
    EXPECT_GE(HostCallback::Count(1025), 1);
    // A bad range changes nothing.
    SetSel(worksheet, 3, 1, 2, 1);
    SetSel(worksheet, 1, 1, 1, 257);
    EXPECT_EQ(Sel(worksheet, 0), (std::array<long, 4>{2, 3, 4, 5}));
    SetSel(worksheet, -1, 4, 0, 4);
    EXPECT_EQ(Sel(worksheet, 0), (std::array<long, 4>{1, 4, 65536, 4}));
}

TEST_F(HostViewTest, ZoomOutsideTenToFourHundredChangesNothing) {
    HWND worksheet = MakeWorksheet();
    const RECT normal = CellsToRct(worksheet, 2, 2, 2, 2);
    ASSERT_GT(Width(normal), 0);
    for (int percent : {5, 401}) {
        SetZoom(worksheet, percent);
        EXPECT_EQ(Width(CellsToRct(worksheet, 2, 2, 2, 2)), Width(normal)) << percent;
    }
    // Widths follow the font's measure at the zoom: about twice as wide.
    SetZoom(worksheet, 200);
    EXPECT_GT(Width(CellsToRct(worksheet, 2, 2, 2, 2)), 3 * Width(normal) / 2);
    SetZoom(worksheet, 100);
    EXPECT_EQ(Width(CellsToRct(worksheet, 2, 2, 2, 2)), Width(normal));
}

TEST_F(HostViewTest, CellsScrolledOutOfSightAreNotVisible) {
    HWND worksheet = MakeWorksheet();
    EXPECT_EQ(GetTpRow(worksheet), 1);
    EXPECT_EQ(GetLfCol(worksheet), 1);
    EXPECT_EQ(GetCellsVisible(worksheet, 1, 1, 1, 1), 1);
    SetTpRow(worksheet, 100);
    SetLfCol(worksheet, 4);
    EXPECT_EQ(GetTpRow(worksheet), 100);
    EXPECT_EQ(GetLfCol(worksheet), 4);
    EXPECT_EQ(GetCellsVisible(worksheet, 1, 1, 1, 1), 0);
    EXPECT_EQ(GetCellsVisible(worksheet, 100, 4, 100, 4), 1);
    EXPECT_EQ(GetCellsVisible(worksheet, 99, 4, 100, 4), 2);
    EXPECT_EQ(GetCellsVisible(worksheet, 0, 1, 1, 1), -1);
    // Bad positions leave the window where it is.
    SetTpRow(worksheet, 0);
    SetLfCol(worksheet, 257);
    EXPECT_EQ(GetTpRow(worksheet), 100);
    EXPECT_EQ(GetLfCol(worksheet), 4);
    // SetSel scrolls its first cell into sight.
    SetSel(worksheet, 3, 2, 3, 2);
    EXPECT_EQ(GetCellsVisible(worksheet, 3, 2, 3, 2), 1);
}

TEST_F(HostViewTest, TheCentreOfACellsRectangleInTwipsIsThatCell) {
    HWND worksheet = MakeWorksheet();
    SetTpRow(worksheet, 20);
    for (auto [row, col] : {std::pair{20L, 1L}, {22L, 3L}, {25L, 6L}}) {
        const RECT r = CellsToRct(worksheet, row, col, row, col);
        long hitRow = 0, hitCol = 0;
        TpToCell(worksheet, (r.left + r.right) / 2 * 15, (r.top + r.bottom) / 2 * 15, &hitRow,
                 &hitCol);
        EXPECT_EQ(hitRow, row);
        EXPECT_EQ(hitCol, col);
    }
    const RECT bad = CellsToRct(worksheet, 1, 0, 1, 1);
    EXPECT_EQ((std::array{bad.left, bad.top, bad.right, bad.bottom}), (std::array{0, 0, 0, 0}));
}

TEST_F(HostViewTest, CellsToRctReportsTheLayoutChangeFirst) {
    HWND worksheet = MakeWorksheet();
    SetZoom(worksheet, 150);
    const int before = HostCallback::Count(1044);
    CellsToRct(worksheet, 1, 1, 1, 1);
    EXPECT_EQ(HostCallback::Count(1044), before + 1);
}

TEST_F(HostViewTest, TheDisplayOptionExportsTakeTheProgramsSetUp) {
    HWND worksheet = MakeWorksheet();
    const RECT before = CellsToRct(worksheet, 3, 3, 3, 3);
    // The program's worksheet: no grid lines, its own background, tab mode
    // 0, the horizontal bar when needed, the vertical one always, scrolled
    // to the end, repainting on.
    SetShowLines(worksheet, 0);
    SetShowZero(worksheet, 0);
    SetBkColor(worksheet, RGB(255, 255, 225));
    SetShowSwitch(worksheet, 0);
    SetShowSwitch(worksheet, 3);
    SetShowScrlHori(worksheet, 2);
    SetShowScrlVert(worksheet, 1);
    SetShowScrlVert(worksheet, -1);
    SetScrlToEnd(worksheet, 1);
    SetRept(worksheet, 0);
    SetRept(worksheet, 1);
    SetBkColor(worksheet, 0xFFFFFFFF);
    // None of them moves the cells.
    const RECT after = CellsToRct(worksheet, 3, 3, 3, 3);
    EXPECT_EQ((std::array{after.left, after.top, after.right, after.bottom}),
              (std::array{before.left, before.top, before.right, before.bottom}));
}

} // namespace

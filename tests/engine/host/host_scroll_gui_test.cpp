// The host program's worksheet under Xvfb, as a person meets it: it paints
// the workbook, and real keys, wheel notches, middle-button drags and
// scroll-bar clicks from xdotool (X's XTest, outside wx) scroll it. The top
// row is read from the vertical bar's thumb, what is painted from a
// screenshot read by PIL, the bars' places from the wx children.
#include "host_gui_support.h"

#include "platform/gdi.h"

#include <wx/scrolbar.h>

#include <string>
#include <vector>

namespace {

using HostScrollGuiTest = HostWorksheetGuiTest;

// An x in column E, which the workbook leaves empty: its pixels are the
// background and the row grid lines.
constexpr int kEmptyColumnX = 300;

TEST_F(HostScrollGuiTest, ThePaintedSheetShowsTheRedCellBetweenItsRowsGridLines) {
    const std::string png = OutputFolder() + "/host_view_painted.png";
    ASSERT_TRUE(Screenshot(m_worksheet, kWidth, kHeight, png).IsOk());
    const RECT red = BoxOfColour(png, RGB(255, 0, 0));
    ASSERT_LT(red.left, red.right) << "no red cell on the screen";
    const std::vector<int> lines =
        GridLines(png, kEmptyColumnX, 0, HorizontalBar()->GetPosition().y);
    ASSERT_GE(lines.size(), 3u) << "no grid lines on the screen";
    const int pitch = lines[1] - lines[0];
    EXPECT_EQ(lines[2] - lines[1], pitch);
    // B2: the second row, below the first row's grid line; the second
    // column, right of column A.
    EXPECT_EQ(red.top, lines[0] + 1);
    EXPECT_GE(red.bottom - red.top, pitch - 1);
    EXPECT_LE(red.bottom - red.top, pitch);
    EXPECT_GT(red.left, 0);
    EXPECT_LT(red.right, kEmptyColumnX);
}

TEST_F(HostScrollGuiTest, PageDownScrollsAPageAndDownWithoutScrollLockNothing) {
    SetFocus(m_worksheet);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == m_worksheet; }));
    // The rows fully shown are those whose grid line the screen shows above
    // the horizontal bar.
    const std::string png = OutputFolder() + "/host_view_before_page.png";
    ASSERT_TRUE(Screenshot(m_worksheet, kWidth, kHeight, png).IsOk());
    const int shown =
        static_cast<int>(GridLines(png, kEmptyColumnX, 0, HorizontalBar()->GetPosition().y).size());
    ASSERT_GT(shown, 5);
    ASSERT_EQ(TopRow(), 0);

    RunXdotool({"key", "Next"});
    ASSERT_TRUE(PumpUntil([&] { return TopRow() != 0; })) << "Page Down did not scroll";
    EXPECT_EQ(TopRow(), shown); // the old last fully shown row + 1

    RunXdotool({"key", "Down"});
    PumpFor(150);
    EXPECT_EQ(TopRow(), shown);
}

TEST_F(HostScrollGuiTest, AWheelNotchScrollsThreeRows) {
    PointAt(m_worksheet, 100, 100);
    PumpFor(50);
    RunXdotool({"click", "5"});
    ASSERT_TRUE(PumpUntil([&] { return TopRow() != 0; })) << "the wheel did not scroll";
    PumpFor(100);
    EXPECT_EQ(TopRow(), 3);
}

TEST_F(HostScrollGuiTest, AMiddleButtonDragPansUntilTheButtonIsReleased) {
    PointAt(m_worksheet, 150, 60);
    PumpFor(50);
    const wxPoint below = ScreenPoint(m_worksheet, 150, 60 + 150);
    RunXdotool({"mousedown", "2"});
    PumpFor(100);
    RunXdotool({"mousemove", CString(std::to_string(below.x).c_str()),
                CString(std::to_string(below.y).c_str())});
    ASSERT_TRUE(PumpUntil([&] { return TopRow() > 0; })) << "panning did not scroll";
    RunXdotool({"mouseup", "2"});
    PumpFor(200);
    // The pointer stays below the origin: only an ended pan stops scrolling.
    const int after = TopRow();
    PumpFor(400);
    EXPECT_EQ(TopRow(), after);
}

TEST_F(HostScrollGuiTest, TheBarsArrowScrollsOneRowAndTheHostHearsOfTheNewLayout) {
    const wxScrollBar* bar = VerticalBar();
    const wxPoint at = bar->GetPosition();
    const wxSize size = bar->GetSize();
    PointAt(m_worksheet, at.x + size.x / 2, at.y + size.y - 6);
    PumpFor(100);
    events.clear();
    RunXdotool({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return TopRow() != 0; })) << "the arrow did not scroll";
    PumpFor(150);
    EXPECT_EQ(TopRow(), 1);
    EXPECT_GE(EventCount(1044), 1); // the layout changed
}

// The rectangles of the view's layout for a client of width x height with
// both bars shown, the tabs at the bottom and the tab area 600 of 1000.
struct ExpectedPlaces {
    wxRect vertical, horizontal, tabScroll;
};
ExpectedPlaces PlacesFor(int width, int height, int bar) {
    const int sheetRight = width - (bar - 1);
    const int sheetBottom = height - (bar - 1);
    const int tabsEnd = (600 * sheetRight + 500) / 1'000 - 4;
    // The bars' -1 edges lie a pixel beyond the window's corner, as the
    // layout places them.
    return {
        wxRect(sheetRight, -1, width + 1 - sheetRight, sheetBottom + 2),
        wxRect(tabsEnd + 4, sheetBottom, sheetRight + 1 - (tabsEnd + 4), height + 1 - sheetBottom),
        wxRect(-1, sheetBottom, 2 * bar + 1, height + 1 - sheetBottom)};
}

TEST_F(HostScrollGuiTest, ResizingPlacesTheBarsAndTheTabStripWhereTheLayoutSays) {
    for (const wxSize client : {wxSize(kWidth, kHeight), wxSize(460, 340)}) {
        MoveWindow(m_worksheet, 20, 20, client.x, client.y, TRUE);
        const ExpectedPlaces places = PlacesFor(client.x, client.y, kBarSize);
        ASSERT_TRUE(PumpUntil([&] { return VerticalBar()->GetRect() == places.vertical; }))
            << client.x << " x " << client.y << ": the vertical bar is at "
            << VerticalBar()->GetRect().x << ", " << VerticalBar()->GetRect().y;
        PumpFor(100);
        EXPECT_EQ(VerticalBar()->GetRect(), places.vertical);
        EXPECT_EQ(HorizontalBar()->GetRect(), places.horizontal);
        EXPECT_EQ(TabScrollBar()->GetRect(), places.tabScroll);
    }
    Screenshot(m_frame, 520, 400, OutputFolder() + "/host_view_resized.png");
}

} // namespace

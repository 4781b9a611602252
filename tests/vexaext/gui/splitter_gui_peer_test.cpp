// The splitters driven and looked at from outside wx: xdotool drags their
// bars through X's XTest as a user's mouse would, and Python's PIL reads the
// colours of a screenshot.
#include "splitter_gui_support.h"

#include "platform/process.h"

#include <sstream>

using namespace vexaext_gui;

namespace {

class SplitterPeerTest : public SplitterGuiTest {
protected:
    // Presses on client point (fromX, y) of the splitter, moves through the
    // points to toX, releases there.
    void XdotoolDrag(int fromX, std::initializer_list<int> toX) {
        const int y = splitter->GetClientSize().y / 2;
        std::ostringstream command;
        const wxPoint start = ScreenPoint(fromX, y);
        command << "xdotool mousemove " << start.x << " " << start.y
                << " sleep 0.15 mousedown 1 sleep 0.15";
        for (int x : toX) {
            const wxPoint to = ScreenPoint(x, y);
            command << " mousemove " << to.x << " " << to.y << " sleep 0.15";
        }
        command << " mouseup 1 sleep 0.15";
        RunPeerCommand(command.str());
        PumpWxFor(200);
    }
};

TEST_F(SplitterPeerTest, XdotoolDragStopsWhereThePanesReachTheirMinimums) {
    Build();
    splitter->SetColumnInfo(0, 200, 90);
    splitter->SetColumnInfo(1, 0, 120);
    const int width = splitter->GetClientSize().x;
    XdotoolDrag(203, {120, 10});
    EXPECT_EQ(PaneWidth(0), 90);
    XdotoolDrag(1 + 90 + 2, {300, width - 3});
    EXPECT_EQ(PaneWidth(1), 120);
    EXPECT_EQ(PaneLeft(1) + PaneWidth(1), width - 1);
    XdotoolDrag(width - 1 - 120 - 4, {250});
    EXPECT_EQ(PaneWidth(0), 250 - 2 - 1);
}

TEST_F(SplitterPeerTest, XdotoolDragOfTheMoveUnitColumnsBarLandsOnTheGrid) {
    Build();
    splitter->SetMoveUint(SIZE{40, 0});
    splitter->SetMoveUnitCol(1);
    const int right = splitter->GetClientSize().x;
    // Pressed on the bar's first pixel, the bar follows the snapped pointer:
    // moving right it steps down to the grid position left of the pointer,
    // moving left from between two positions likewise.
    XdotoolDrag(1 + 200, {right - 9 * 40 - 3, right - 7 * 40 - 13});
    EXPECT_EQ(PaneLeft(1) - 6, right - 8 * 40);
    XdotoolDrag(right - 8 * 40, {right - 12 * 40 - 20});
    EXPECT_EQ(PaneLeft(1) - 6, right - 13 * 40);
}

TEST_F(SplitterPeerTest, XdotoolDragOfTheJointBarKeepsTheSumOfTheTwoWidths) {
    Build(3);
    splitter->SetNeighborJointCol(0);
    const int sum = PaneWidth(0) + PaneWidth(1);
    ASSERT_EQ(sum, 200 + 150);
    XdotoolDrag(203, {260, 290});
    EXPECT_EQ(PaneWidth(0), 290 - 3); // the pointer less half a bar
    EXPECT_EQ(PaneWidth(0) + PaneWidth(1), sum);
    XdotoolDrag(290, {120});
    EXPECT_EQ(PaneWidth(0), 120 - 3);
    EXPECT_EQ(PaneWidth(0) + PaneWidth(1), sum);
}

TEST_F(SplitterPeerTest, PilSeesTheBarColourAndBlackBorders) {
    Build();
    const std::string shot = Screenshot("program_splitter");
    const int middle = splitter->GetClientSize().y / 2;
    const int right = splitter->GetClientSize().x - 1;
    std::vector<CString> args = {"/usr/bin/python3",
                                 HARBINLOW_SOURCE_DIR "/tests/vexaext/peer/splitter_pixels.py",
                                 shot.c_str()};
    // Inside the bar; the frames at the splitter's left, on both sides of the
    // bar and at the right; a pane's inside.
    const std::vector<std::pair<int, int>> points = {{203, middle}, {0, middle},     {201, middle},
                                                     {206, middle}, {right, middle}, {100, middle}};
    for (const auto& [x, y] : points)
        args.push_back((std::to_string(x) + "," + std::to_string(y)).c_str());
    const CapturedRun run = RunAndCapture(args, 60000);
    ASSERT_TRUE(run.finished && run.exitCode == 0) << run.output;
    std::istringstream answers(run.output);
    std::vector<std::array<int, 3>> colours;
    int x = 0, y = 0, r = 0, g = 0, b = 0;
    while (answers >> x >> y >> r >> g >> b)
        colours.push_back({r, g, b});
    ASSERT_EQ(colours.size(), points.size()) << run.output;
    EXPECT_EQ(colours[0], (std::array<int, 3>{196, 218, 250}));
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(colours[i], (std::array<int, 3>{0, 0, 0})) << points[i].first;
    EXPECT_EQ(colours[5], (std::array<int, 3>{255, 255, 255}));
}

} // namespace

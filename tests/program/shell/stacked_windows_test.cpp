// The stacked column of the forms pane: where each window goes, when the
// last one is shortened, and the scroll buttons; scrolling real windows of
// the headless backend by the buttons.
#include "Ledgerly/shell/StackedWindows.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(StackedWindowsTest, WindowsStackFromTheFirstVisibleUntilTheBottom) {
    const struct {
        const char* what;
        int count, first, bottom;
        std::vector<RECT> rects; // of the shown windows, in order
        int shown;
        bool up, down;
    } cases[] = {
        // 100 wide in 300: x = 100; y from 10, 40 high and 15 apart.
        {"all fit", 3, 0, 400, {{100, 10, 200, 50}, {100, 65, 200, 105}, {100, 120, 200, 160}},
         3, false, false},
        {"third shortened", 3, 0, 150, {{100, 10, 200, 50}, {100, 65, 200, 105}, {100, 120, 200, 146}},
         3, false, true},
        {"second shortened, third left", 3, 0, 100, {{100, 10, 200, 50}, {100, 65, 200, 96}},
         2, false, true},
        {"scrolled by one", 3, 1, 400, {{100, 10, 200, 50}, {100, 65, 200, 105}}, 2, true, false},
        {"exactly fits at bottom - 4", 1, 0, 46, {{100, 10, 200, 50}}, 1, false, false},
        {"one short of fitting", 1, 0, 45, {{100, 10, 200, 41}}, 1, false, true},
        {"none", 0, 0, 400, {}, 0, false, false},
    };
    for (const auto& c : cases) {
        const StackedLayout layout = LayOutStack(c.count, c.first, 100, 40, 0, 0, 300, c.bottom);
        std::vector<RECT> shown;
        for (int i = 0; i < c.count; ++i) {
            if (i < c.first) {
                EXPECT_FALSE(layout.windows[i].shown) << c.what;
            }
            if (layout.windows[i].shown)
                shown.push_back(layout.windows[i].rect);
        }
        EXPECT_EQ(static_cast<int>(shown.size()), c.shown) << c.what;
        EXPECT_EQ(shown, c.rects) << c.what;
        EXPECT_EQ(layout.upShown, c.up) << c.what;
        EXPECT_EQ(layout.downShown, c.down) << c.what;
    }
}

// Four 100 x 40 windows in a rectangle that holds two and a shortened
// third; each step scrolls once from where the last one left the column.
class StackedWindowsScrollTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (HWND& w : windows) {
            w = MakeRecordingWindow(nullptr, &requests);
            MoveWindow(w, 0, 0, 100, 40, FALSE);
            stack.AddWindow(w);
        }
        up = MakeRecordingWindow(nullptr, &requests);
        down = MakeRecordingWindow(nullptr, &requests);
        stack.SetButtons(up, down);
    }
    void TearDown() override {
        for (HWND w : windows)
            DestroyWindow(w);
        DestroyWindow(up);
        DestroyWindow(down);
        ShellTest::TearDown();
    }
    std::vector<RecordedRequest> requests;
    HWND windows[4]{};
    HWND up = nullptr;
    HWND down = nullptr;
    CStackedWindows stack;
};

TEST_F(StackedWindowsScrollTest, ScrollMovesTheColumnByOneWindowInTheRememberedRectangle) {
    // x = (300 - 100) / 2 = 100; tops 10, 65, 120; bottom 150 ends the
    // third at 146. "-" is a hidden window; a window after the shortened
    // one keeps what it had.
    const RECT first{100, 10, 200, 50}, second{100, 65, 200, 105}, cut{100, 120, 200, 146};
    const RECT none{};
    const struct {
        const char* what;
        BOOL down;
        int firstVisible;
        bool shown[4];
        RECT rects[4]; // of the shown windows; none for hidden ones
        bool up, downButton;
    } steps[] = {
        {"down once", TRUE, 1, {false, true, true, true}, {none, first, second, cut}, true, true},
        {"down to the last", TRUE, 2, {false, false, true, true}, {none, none, first, second},
         true, false},
        {"up again", FALSE, 1, {false, true, true, true}, {none, first, second, cut}, true, true},
        {"up to the top", FALSE, 0, {true, true, true, true}, {first, second, cut, cut}, false,
         true},
    };
    stack.Layout(0, 0, 300, 150);
    ASSERT_EQ(stack.FirstVisible(), 0);
    EXPECT_FALSE(IsWindowVisible(up));
    EXPECT_TRUE(IsWindowVisible(down));
    EXPECT_FALSE(IsWindowVisible(windows[3])) << "the one after the shortened one is not placed";
    for (const auto& s : steps) {
        stack.Scroll(s.down);
        EXPECT_EQ(stack.FirstVisible(), s.firstVisible) << s.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(IsWindowVisible(windows[i]) != FALSE, s.shown[i]) << s.what << " window " << i;
            if (!s.shown[i] || s.rects[i] == none)
                continue;
            RECT r{};
            GetWindowRect(windows[i], &r);
            EXPECT_EQ(r, s.rects[i]) << s.what << " window " << i;
        }
        EXPECT_EQ(IsWindowVisible(up) != FALSE, s.up) << s.what;
        EXPECT_EQ(IsWindowVisible(down) != FALSE, s.downButton) << s.what;
    }
}

} // namespace

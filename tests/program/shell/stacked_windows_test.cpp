// The stacked column of the forms pane: where each window goes, when the
// last one is shortened, and the scroll buttons.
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

} // namespace

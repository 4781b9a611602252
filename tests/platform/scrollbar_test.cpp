#include "window_test_support.h"

class ScrollBarTest : public WindowTest {
protected:
    static SCROLLINFO Read(HWND hwnd, int bar) {
        SCROLLINFO info{sizeof info, SIF_ALL, -1, -1, 999, -1, -1};
        GetScrollInfo(hwnd, bar, &info);
        return info;
    }
};

TEST_F(ScrollBarTest, PageAndPositionAreClampedAsWindowsDoes) {
    struct Case {
        const char* what;
        SCROLLINFO set;
        int min, max;
        UINT page;
        int pos;
    } cases[] = {
        {"position past the last page", {0, SIF_ALL, 0, 100, 10, 95, 0}, 0, 100, 10, 91},
        {"page larger than the range", {0, SIF_ALL, 0, 100, 200, 50, 0}, 0, 100, 101, 0},
        {"position below the range", {0, SIF_ALL, -50, 50, 0, -80, 0}, -50, 50, 0, -50},
        {"no page: the last position", {0, SIF_ALL, 0, 100, 0, 100, 0}, 0, 100, 0, 100},
        {"the engine's bar", {0, SIF_ALL, 0, 200, 40, 200, 0}, 0, 200, 40, 161},
        {"minimum above maximum", {0, SIF_ALL, 10, 5, 0, 7, 0}, 0, 0, 0, 0},
    };
    HWND parent = MakeTop();
    HWND control = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17,
                                  200, parent, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    HWND standard = MakeChild(parent, 6, {20, 0, 220, 200}, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    for (auto [hwnd, bar] : {std::pair{control, SB_CTL}, std::pair{standard, SB_VERT}}) {
        for (const Case& c : cases) {
            SCROLLINFO set = c.set;
            set.cbSize = sizeof set;
            EXPECT_EQ(SetScrollInfo(hwnd, bar, &set, TRUE), c.pos) << c.what;
            SCROLLINFO got = Read(hwnd, bar);
            EXPECT_EQ(got.nMin, c.min) << c.what;
            EXPECT_EQ(got.nMax, c.max) << c.what;
            EXPECT_EQ(got.nPage, c.page) << c.what;
            EXPECT_EQ(got.nPos, c.pos) << c.what;
        }
    }
}

TEST_F(ScrollBarTest, RangeAndPositionCalls) {
    HWND hwnd = MakeTop(WS_POPUP | WS_VISIBLE | WS_HSCROLL);
    int low = -1, high = -1;
    EXPECT_TRUE(GetScrollRange(hwnd, SB_HORZ, &low, &high)); // a standard bar starts at 0..100
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    EXPECT_TRUE(SetScrollRange(hwnd, SB_HORZ, 10, 60, TRUE));
    EXPECT_EQ(SetScrollPos(hwnd, SB_HORZ, 30, TRUE), 10);
    EXPECT_EQ(SetScrollPos(hwnd, SB_HORZ, 99, TRUE), 30);
    EXPECT_EQ(GetScrollPos(hwnd, SB_HORZ), 60);
    EXPECT_FALSE(SetScrollRange(hwnd, SB_HORZ, -2, 0x7FFFFFFF, TRUE)); // wider than MAXLONG
    // A window without a vertical bar has no information for it.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(hwnd, SB_VERT, &info));
}

TEST_F(ScrollBarTest, StandardBarHidesWhenThePageCoversTheRange) {
    HWND hwnd = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 300, 200});
    Settle();
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 99, 50, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 283);
    auto sizes = Only({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(283, 200));

    info.nPage = 100;
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 300);

    // Asked to stay, the bar stays with both arrows disabled.
    ShowScrollBar(hwnd, SB_VERT, TRUE);
    info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH)); // already disabled
    EXPECT_TRUE(EnableScrollBar(hwnd, SB_VERT, ESB_ENABLE_BOTH));
}

namespace {

// A class built on the system scroll bar, as the engine registers its own:
// the scroll-bar procedure stays behind a procedure of its own.
WNDPROC g_scrollBarProc = nullptr;
int g_ownMessages = 0;

LRESULT CALLBACK OwnScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ++g_ownMessages;
    return CallWindowProc(g_scrollBarProc, hwnd, message, wParam, lParam);
}

} // namespace

TEST_F(ScrollBarTest, ClassBuiltOnTheScrollBarKeepsItsBehaviour) {
    WNDCLASS system{};
    ASSERT_TRUE(GetClassInfo(nullptr, "SCROLLBAR", &system));
    ASSERT_NE(system.lpfnWndProc, nullptr);
    g_scrollBarProc = system.lpfnWndProc;
    WNDCLASS own = system;
    own.lpfnWndProc = OwnScrollBarProc;
    own.lpszClassName = "HarbinlowTestScrollBar";
    RegisterClass(&own);

    HWND parent = MakeTop();
    HWND bar = CreateWindowEx(0, own.lpszClassName, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17,
                              100, parent, reinterpret_cast<HMENU>(3), nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    g_ownMessages = 0;
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 200, 40, 80, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 80);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 80);
    EXPECT_GT(g_ownMessages, 0); // the calls went through the window's procedure

    // The user drags the thumb: the parent hears of it with the bar's handle.
    log.clear();
    DeliverScrollAction(bar, SB_CTL, SB_THUMBTRACK, 120);
    DeliverScrollAction(bar, SB_CTL, SB_LINEDOWN, 0);
    std::vector<LoggedMessage> expected{
        {parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 120), reinterpret_cast<LPARAM>(bar)},
        {parent, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar)}};
    EXPECT_EQ(Only({WM_VSCROLL, WM_HSCROLL}), expected);
    info.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(bar, SB_CTL, &info);
    EXPECT_EQ(info.nTrackPos, 120);
    EXPECT_EQ(info.nPos, 80); // the owner moves the thumb itself
    DestroyWindow(parent);
    EXPECT_TRUE(UnregisterClass(own.lpszClassName, nullptr));
}

TEST_F(ScrollBarTest, StandardBarActionsGoToTheWindowItself) {
    HWND hwnd = MakeTop(WS_POPUP | WS_VISIBLE | WS_HSCROLL);
    Settle();
    DeliverScrollAction(hwnd, SB_HORZ, SB_PAGERIGHT, 0);
    EXPECT_EQ(log, (std::vector<LoggedMessage>{{hwnd, WM_HSCROLL, SB_PAGERIGHT, 0}}));
}

// Window placement and the limits of the user's sizing (WM_GETMINMAXINFO).
#include "window_test_support.h"

namespace {

class PlacementTest : public WindowTest {
protected:
    // Answers WM_GETMINMAXINFO with a minimum of 300 x 200.
    static void AnswerMinimum() {
        answer = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_GETMINMAXINFO)
                return std::nullopt;
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = POINT{300, 200};
            return 0;
        };
    }
};

} // namespace

TEST_F(PlacementTest, PlacementIsTheWindowRectangleWithItsShowState) {
    HWND top = MakeTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 410, 320});
    HWND child = MakeChild(top, 1, {5, 6, 105, 56});
    MoveWindow(top, 40, 50, 500, 350, TRUE);
    const struct {
        HWND hwnd;
        int show;
        UINT showCmd;
        RECT rect;
    } cases[] = {
        {top, -1, SW_SHOWNORMAL, {40, 50, 540, 400}},
        {child, -1, SW_SHOWNORMAL, {5, 6, 105, 56}},
        {top, SW_MAXIMIZE, SW_SHOWMAXIMIZED, {40, 50, 540, 400}},
        {top, SW_MINIMIZE, SW_SHOWMINIMIZED, {40, 50, 540, 400}},
        {top, SW_RESTORE, SW_SHOWNORMAL, {40, 50, 540, 400}},
    };
    for (const auto& c : cases) {
        if (c.show >= 0)
            ShowWindow(c.hwnd, c.show);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        ASSERT_TRUE(GetWindowPlacement(c.hwnd, &placement));
        EXPECT_EQ(placement.showCmd, c.showCmd) << c.show;
        EXPECT_EQ(Box(placement.rcNormalPosition), Box(c.rect)) << c.show;
        EXPECT_EQ(placement.length, sizeof placement);
    }
    DestroyWindow(child);
    WINDOWPLACEMENT placement{};
    EXPECT_FALSE(GetWindowPlacement(child, &placement));
    EXPECT_FALSE(GetWindowPlacement(top, nullptr));
}

TEST_F(PlacementTest, TopLevelWindowIsAskedItsLimitsWhenMadeShownAndSizedByTheUser) {
    AnswerMinimum();
    HWND top = MakeTop(WS_OVERLAPPEDWINDOW, {10, 20, 410, 320});
    HWND child = MakeChild(top, 1);
    EXPECT_EQ(Count(top, WM_GETMINMAXINFO), 1);
    EXPECT_EQ(Count(child, WM_GETMINMAXINFO), 0);
    // Asked after creation proper, before the first WM_SIZE.
    auto order = Only({WM_CREATE, WM_GETMINMAXINFO, WM_SIZE});
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0].message, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(order[1].message, static_cast<UINT>(WM_GETMINMAXINFO));
    MINMAXINFO limits = backend().NativeSizeLimits(top);
    EXPECT_EQ(limits.ptMinTrackSize.x, 300);
    EXPECT_EQ(limits.ptMinTrackSize.y, 200);
    // The defaults the window left alone: the screen and the frame.
    EXPECT_GE(limits.ptMaxTrackSize.x, 1280);
    EXPECT_GE(limits.ptMaxSize.y, 1024);

    log.clear();
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(Count(top, WM_GETMINMAXINFO), 1);
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(Count(top, WM_GETMINMAXINFO), 1) << "already shown";

    // SetWindowPos below the minimum is obeyed and asks nothing.
    log.clear();
    ASSERT_TRUE(SetWindowPos(top, nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER));
    RECT now{};
    GetWindowRect(top, &now);
    EXPECT_EQ(Box(now), Box(10, 20, 130, 110));
    EXPECT_EQ(Count(top, WM_GETMINMAXINFO), 0);

    // The user sizes it: asked again; a move alone asks nothing.
    NativeWindowMoved(top, RECT{10, 20, 500, 400});
    EXPECT_EQ(Count(top, WM_GETMINMAXINFO), 1);
    NativeWindowMoved(top, RECT{30, 40, 520, 420});
    EXPECT_EQ(Count(top, WM_GETMINMAXINFO), 1);
}

#include "window_test_support.h"

class WindowGeometryTest : public WindowTest {};

TEST_F(WindowGeometryTest, ClientAreaLeavesOutFramesAndStandardBars) {
    HWND parent = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 800, 600});
    struct Case {
        DWORD style;
        DWORD exStyle;
        LONG width;
        LONG height;
    } cases[] = {
        {WS_CHILD, 0, 200, 100},
        {WS_CHILD | WS_BORDER, 0, 198, 98},
        {WS_CHILD, WS_EX_CLIENTEDGE, 196, 96},
        {WS_CHILD | WS_VSCROLL, 0, 183, 100},
        {WS_CHILD | WS_HSCROLL | WS_VSCROLL | WS_BORDER, 0, 181, 81},
        {WS_CHILD | WS_THICKFRAME, 0, 192, 92},
        {WS_CHILD | WS_CAPTION, 0, 194, 71},
    };
    for (const Case& c : cases) {
        HWND hwnd = MakeChild(parent, 1, {10, 10, 210, 110}, c.style, c.exStyle);
        RECT client{};
        GetClientRect(hwnd, &client);
        EXPECT_EQ(Box(client), Box(0, 0, c.width, c.height)) << std::hex << c.style;
        DestroyWindow(hwnd);
    }
    // An overlapped window always gets a caption.
    HWND frame = MakeTop(WS_OVERLAPPED, {0, 0, 300, 200});
    RECT client{};
    GetClientRect(frame, &client);
    EXPECT_EQ(Box(client), Box(0, 0, 294, 171));
}

TEST_F(WindowGeometryTest, CoordinatesConvertThroughNestedClientAreas) {
    HWND top = MakeTop(WS_POPUP | WS_VISIBLE | WS_BORDER, {100, 50, 600, 450});
    HWND mid = MakeChild(top, 1, {20, 30, 320, 230}, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
    HWND leaf = MakeChild(mid, 2, {5, 5, 55, 25});
    POINT p{0, 0};
    ClientToScreen(leaf, &p);
    EXPECT_EQ(p.x, 100 + 1 + 20 + 2 + 5);
    EXPECT_EQ(p.y, 50 + 1 + 30 + 2 + 5);
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 27);
    EXPECT_EQ(p.y, 37);

    POINT pts[2] = {{0, 0}, {10, 10}};
    int offsets = MapWindowPoints(leaf, top, pts, 2);
    EXPECT_EQ(pts[1].x, 37);
    EXPECT_EQ(pts[1].y, 47);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(offsets)), 27);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(offsets)), 37);

    RECT window{};
    GetWindowRect(leaf, &window);
    EXPECT_EQ(Box(window), Box(128, 88, 178, 108));
    GetWindowRect(GetDesktopWindow(), &window);
    EXPECT_EQ(Box(window), Box(0, 0, 1280, 1024));
}

TEST_F(WindowGeometryTest, PositionChangesReportMoveAndSizeSeparately) {
    HWND parent = MakeTop();
    HWND child = MakeChild(parent, 1, {0, 0, 100, 50});
    // The window caps its own width while it is being placed.
    answer = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_WINDOWPOSCHANGING) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            pos->cx = std::min(pos->cx, 150);
        }
        return std::nullopt;
    };
    struct Case {
        RECT to;
        std::vector<UINT> messages;
    } cases[] = {
        {{20, 0, 120, 50}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
        {{20, 0, 140, 70}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE}},
        {{0, 10, 400, 80}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
        {{0, 10, 150, 80}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
    };
    for (const Case& c : cases) {
        log.clear();
        MoveWindow(child, c.to.left, c.to.top, c.to.right - c.to.left, c.to.bottom - c.to.top,
                   FALSE);
        auto got = MessagesTo(child);
        got.erase(std::remove(got.begin(), got.end(), WM_PAINT), got.end());
        EXPECT_EQ(got, c.messages) << Box(c.to)[2];
    }
    RECT client{};
    GetClientRect(child, &client);
    EXPECT_EQ(Box(client), Box(0, 0, 150, 70)); // the cap held
    EXPECT_EQ(log.back().message, WM_WINDOWPOSCHANGED);
}

TEST_F(WindowGeometryTest, ShowingTellsOnlyOnChangeAndVisibilityFollowsTheParents) {
    HWND parent = MakeTop(WS_POPUP);
    HWND child = MakeChild(parent, 1);
    EXPECT_FALSE(IsWindowVisible(child)); // its parent is hidden
    log.clear();
    EXPECT_FALSE(ShowWindow(parent, SW_SHOWNA));
    EXPECT_TRUE(ShowWindow(parent, SW_SHOW));
    EXPECT_EQ(Count(parent, WM_SHOWWINDOW), 1);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(backend().NativeWindowVisible(parent));
    EXPECT_TRUE(ShowWindow(parent, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_FALSE(backend().NativeWindowVisible(parent));
    EXPECT_EQ(Count(parent, WM_SHOWWINDOW), 2);
    ShowWindow(parent, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(parent));
}

TEST_F(WindowGeometryTest, SiblingsKeepCreationOrderUntilRaised) {
    HWND parent = MakeTop();
    HWND a = MakeChild(parent, 1);
    HWND b = MakeChild(parent, 2);
    HWND c = MakeChild(parent, 3);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), a);
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
    EXPECT_TRUE(IsChild(parent, c));
    EXPECT_FALSE(IsChild(a, c));
}

TEST_F(WindowGeometryTest, MetricsAreFixedButTheScreenSizeIsSettable) {
    backend().SetScreenSize(1920, 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    UINT lines = 0;
    EXPECT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 3u);
}

TEST_F(WindowGeometryTest, BeepsAreSilentAndCounted) {
    const int before = backend().Beeps();
    EXPECT_TRUE(MessageBeep(0xFFFFFFFF));
    EXPECT_TRUE(MessageBeep(0x40));
    EXPECT_EQ(backend().Beeps(), before + 2);
}

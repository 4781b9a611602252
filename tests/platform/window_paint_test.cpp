#include "window_test_support.h"

class WindowPaintTest : public WindowTest {
protected:
    std::array<LONG, 4> UpdateBox(HWND hwnd) {
        RECT r{};
        GetUpdateRect(hwnd, &r, FALSE);
        return Box(r);
    }
};

TEST_F(WindowPaintTest, InvalidationsUniteAndValidationSubtracts) {
    HWND hwnd = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 200, 150});
    Settle();
    backend().ClearInvalidations();
    RECT first{0, 0, 50, 50};
    RECT second{25, 25, 300, 100}; // reaches past the client area
    InvalidateRect(hwnd, &first, FALSE);
    InvalidateRect(hwnd, &second, FALSE);
    EXPECT_EQ(UpdateBox(hwnd), Box(0, 0, 200, 100));
    auto recorded = backend().Invalidations(hwnd);
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(Box(recorded[0]), Box(0, 0, 50, 50));
    EXPECT_EQ(Box(recorded[1]), Box(25, 25, 200, 100)); // clipped to the client area

    RECT top{0, 0, 200, 30};
    ValidateRect(hwnd, &top);
    EXPECT_EQ(UpdateBox(hwnd), Box(0, 30, 200, 100));
    RECT left{0, 30, 25, 100};
    ValidateRect(hwnd, &left);
    EXPECT_EQ(UpdateBox(hwnd), Box(25, 30, 200, 100));
    RECT rest{25, 30, 200, 100};
    ValidateRect(hwnd, &rest);
    RECT none{};
    EXPECT_FALSE(GetUpdateRect(hwnd, &none, FALSE));
    EXPECT_EQ(backend().PumpMessages(), 0);
}

TEST_F(WindowPaintTest, PumpPaintsEachWindowOnceParentsFirst) {
    HWND parent = MakeTop(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 300, 200});
    HWND child = MakeChild(parent, 1, {10, 10, 110, 60});
    Settle();
    RECT seenParent{}, seenChild{};
    BOOL erase = -1;
    answer = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        if (hwnd == child) // paints without BeginPaint: stays invalid
            return 0;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        seenParent = ps.rcPaint;
        erase = ps.fErase;
        EndPaint(hwnd, &ps);
        return 0;
    };
    RECT area{100, 50, 150, 80};
    InvalidateRect(parent, &area, TRUE);
    InvalidateRect(child, nullptr, FALSE);
    log.clear();
    backend().PumpMessages();
    auto paints = Only({WM_PAINT});
    ASSERT_EQ(paints.size(), 2u); // the child is not asked again in the same pump
    EXPECT_EQ(paints[0].hwnd, parent);
    EXPECT_EQ(paints[1].hwnd, child);
    EXPECT_EQ(Count(parent, WM_ERASEBKGND), 1);
    EXPECT_EQ(Box(seenParent), Box(100, 50, 150, 80));
    EXPECT_TRUE(erase); // the default WM_ERASEBKGND erased nothing
    EXPECT_TRUE(GetUpdateRect(child, &seenChild, FALSE));
    EXPECT_EQ(Box(seenChild), Box(0, 0, 100, 50));
}

TEST_F(WindowPaintTest, ChildrenShareTheInvalidationUnlessClipped) {
    for (DWORD clip : {DWORD{0}, WS_CLIPCHILDREN}) {
        HWND parent = MakeTop(WS_POPUP | WS_VISIBLE | clip, {0, 0, 300, 200});
        HWND child = MakeChild(parent, 1, {100, 100, 200, 150}, WS_CHILD | WS_VISIBLE | WS_BORDER);
        Settle();
        RECT area{0, 0, 150, 120};
        InvalidateRect(parent, &area, FALSE);
        RECT update{};
        BOOL childInvalid = GetUpdateRect(child, &update, FALSE);
        if (clip) {
            EXPECT_FALSE(childInvalid);
        } else {
            ASSERT_TRUE(childInvalid);
            // The overlap (100,100)-(150,120) in the child's client coordinates.
            EXPECT_EQ(Box(update), Box(0, 0, 49, 19));
        }
        DestroyWindow(parent);
    }
}

TEST_F(WindowPaintTest, HiddenWindowsCollectNothingAndAreWhollyInvalidWhenShown) {
    HWND hwnd = MakeTop(WS_POPUP, {0, 0, 120, 80});
    Settle();
    InvalidateRect(hwnd, nullptr, TRUE);
    EXPECT_TRUE(backend().Invalidations(hwnd).empty());
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    ShowWindow(hwnd, SW_SHOW);
    EXPECT_EQ(UpdateBox(hwnd), Box(0, 0, 120, 80));
    log.clear();
    UpdateWindow(hwnd); // at once, not through the queue
    EXPECT_EQ(Count(hwnd, WM_PAINT), 1);
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    UpdateWindow(hwnd);
    EXPECT_EQ(Count(hwnd, WM_PAINT), 1);
}

TEST_F(WindowPaintTest, ScrollWindowMovesTheInvalidPartAndExposesAStrip) {
    HWND hwnd = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    Settle();
    backend().ClearInvalidations();
    RECT spot{10, 10, 20, 20};
    InvalidateRect(hwnd, &spot, FALSE);
    ScrollWindow(hwnd, 0, -30, nullptr, nullptr); // contents move up 30 pixels
    auto recorded = backend().Invalidations(hwnd);
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(Box(recorded[1]), Box(0, 70, 200, 100)); // the uncovered strip at the bottom
    // The spot moved off the top; only the strip is left to paint.
    EXPECT_EQ(UpdateBox(hwnd), Box(0, 70, 200, 100));

    ValidateRect(hwnd, nullptr);
    RECT lower{10, 50, 20, 60};
    InvalidateRect(hwnd, &lower, FALSE);
    ScrollWindow(hwnd, 0, -30, nullptr, nullptr);
    RECT update{};
    GetUpdateRect(hwnd, &update, FALSE);
    EXPECT_EQ(Box(update), Box(0, 20, 200, 100)); // the moved spot (10,20)-(20,30) and the strip
}

TEST_F(WindowPaintTest, MovingAChildRepaintsWhatItUncovered) {
    HWND parent = MakeTop(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 300, 200});
    HWND child = MakeChild(parent, 1, {0, 0, 100, 50});
    Settle();
    backend().ClearInvalidations();
    MoveWindow(child, 60, 0, 100, 50, TRUE);
    EXPECT_EQ(UpdateBox(parent), Box(0, 0, 60, 50));
    EXPECT_EQ(Box(backend().NativeWindowRect(child)), Box(60, 0, 160, 50));
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE)); // moved whole, nothing to redraw

    // Growing it repaints the new strip only (no CS_HREDRAW in this class).
    MoveWindow(child, 60, 0, 130, 50, TRUE);
    EXPECT_EQ(UpdateBox(child), Box(100, 0, 130, 50));
}

TEST_F(WindowPaintTest, RegionsInvalidateValidateAndReadBack) {
    HWND hwnd = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 200, 150});
    Settle();
    HRGN area = CreateRectRgn(0, 0, 50, 50);
    HRGN second = CreateRectRgn(100, 100, 150, 150);
    CombineRgn(area, area, second, RGN_OR);
    ASSERT_TRUE(InvalidateRgn(hwnd, area, FALSE));

    HRGN update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(hwnd, update, FALSE), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(update, area));
    ASSERT_TRUE(ValidateRgn(hwnd, second));
    EXPECT_EQ(GetUpdateRgn(hwnd, update, FALSE), SIMPLEREGION);
    EXPECT_EQ(UpdateBox(hwnd), Box(0, 0, 50, 50));
    ValidateRgn(hwnd, nullptr);
    EXPECT_EQ(GetUpdateRgn(hwnd, update, FALSE), NULLREGION);
    for (HGDIOBJ object : {area, second, update})
        DeleteObject(object);
}

TEST_F(WindowPaintTest, PaintingDrawsIntoAClientSizedDeviceContext) {
    HBRUSH background = CreateSolidBrush(RGB(10, 20, 30));
    WNDCLASS wc{};
    wc.lpfnWndProc = LoggingProc;
    wc.hbrBackground = background;
    wc.lpszClassName = "HarbinlowTestPainted";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 32,
                               nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    COLORREF erased = 0;
    BOOL leftToErase = TRUE;
    BITMAP surface{};
    answer = [&](HWND self, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(self, &ps);
        erased = GetPixel(dc, 63, 31); // the default WM_ERASEBKGND filled the client area
        leftToErase = ps.fErase;
        GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof surface, &surface);
        EndPaint(self, &ps);
        return 0;
    };
    backend().PumpMessages();
    EXPECT_EQ(erased, RGB(10, 20, 30));
    EXPECT_FALSE(leftToErase);
    EXPECT_EQ(surface.bmWidth, 64);
    EXPECT_EQ(surface.bmHeight, 32);
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass(wc.lpszClassName, nullptr));
    DeleteObject(background);
}

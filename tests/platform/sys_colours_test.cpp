// SetSysColors: the table, the shared brushes that keep their handles, and
// WM_SYSCOLORCHANGE for the top-level windows.
#include "gdi_test_support.h"
#include "window_test_support.h"

#include <future>

namespace {

class SysColoursTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (int i = 0; i < 31; ++i)
            saved[i] = GetSysColor(i);
    }
    void TearDown() override {
        int all[31];
        for (int i = 0; i < 31; ++i)
            all[i] = i;
        SetSysColors(31, all, saved);
        WindowTest::TearDown();
    }

    COLORREF saved[31] = {};
};

} // namespace

TEST_F(SysColoursTest, NewColourIsReadBackAndPaintedByTheSameBrush) {
    HBRUSH brush = GetSysColorBrush(COLOR_WINDOW);
    ASSERT_NE(brush, nullptr);
    const int elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
    const COLORREF values[] = {RGB(30, 40, 50), RGB(250, 240, 230)};
    ASSERT_TRUE(SetSysColors(2, elements, values));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(30, 40, 50));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(250, 240, 230));
    EXPECT_EQ(GetSysColorBrush(COLOR_WINDOW), brush) << "the handle stays";

    GdiCanvas canvas(20, 10);
    RECT area{0, 0, 20, 10};
    FillRect(canvas.dc(), &area, brush);
    EXPECT_EQ(canvas.at(5, 5), RGB(30, 40, 50));
    LOGBRUSH described{};
    ASSERT_EQ(GetObject(brush, sizeof described, &described), static_cast<int>(sizeof described));
    EXPECT_EQ(described.lbColor, RGB(30, 40, 50));
    // The other entries and brushes are left alone.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), saved[COLOR_BTNFACE]);
}

TEST_F(SysColoursTest, TopLevelWindowsAreToldChildrenAreNot) {
    HWND first = MakeTop();
    HWND second = MakeTop(WS_OVERLAPPEDWINDOW, {50, 60, 300, 200}, "second");
    HWND child = MakeChild(first, 1);
    Settle();
    const int element = COLOR_BTNFACE;
    const COLORREF value = RGB(1, 2, 3);
    ASSERT_TRUE(SetSysColors(1, &element, &value));
    EXPECT_EQ(Count(first, WM_SYSCOLORCHANGE), 1);
    EXPECT_EQ(Count(second, WM_SYSCOLORCHANGE), 1);
    EXPECT_EQ(Count(child, WM_SYSCOLORCHANGE), 0);

    // A top-level window of another thread gets it through its queue.
    HWND other = nullptr;
    std::promise<void> made;
    std::promise<void> changed;
    std::thread owner([&] {
        other = MakeTop(WS_POPUP, {0, 0, 50, 50}, "other thread");
        made.set_value();
        changed.get_future().wait();
        backend().PumpMessages();
        DestroyWindow(other);
    });
    made.get_future().wait();
    log.clear();
    ASSERT_TRUE(SetSysColors(1, &element, &value));
    EXPECT_EQ(Count(other, WM_SYSCOLORCHANGE), 0) << "not sent across threads";
    changed.set_value();
    owner.join();
    EXPECT_EQ(Count(other, WM_SYSCOLORCHANGE), 1);
}

TEST_F(SysColoursTest, UnknownIndexChangesNothing) {
    HWND top = MakeTop();
    Settle();
    const int elements[] = {COLOR_WINDOW, 31};
    const COLORREF values[] = {RGB(9, 9, 9), RGB(8, 8, 8)};
    SetLastError(0);
    EXPECT_FALSE(SetSysColors(2, elements, values));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), saved[COLOR_WINDOW]);
    EXPECT_EQ(Count(top, WM_SYSCOLORCHANGE), 0);
    EXPECT_FALSE(SetSysColors(0, elements, values));
}

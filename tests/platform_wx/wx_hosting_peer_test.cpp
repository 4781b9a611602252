// Hosting windows in the toolkit, seen from outside wx: real arrow keys made
// by xdotool stay with a window that asks for them, and xwininfo finds
// top-level windows at the place and size they were made with.
#include "wx_test_app.h"
#include "wx_test_support.h"

#include "platform/process.h"

#include <wx/window.h>

#include <regex>
#include <string>

namespace {

LRESULT CALLBACK ArrowWantingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (message == WM_KEYDOWN)
        WxWindowTest::log.push_back({hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// What xwininfo says of the X window whose name is `title`: its position
// and size, or nothing when it finds none.
struct XGeometry {
    bool found = false;
    int x = 0, y = 0, width = 0, height = 0;
};

XGeometry XWindowGeometry(const std::string& title) {
    XGeometry g;
    const std::string out = RunPeerCommand("xwininfo -name \"" + title + "\"");
    std::smatch m;
    auto number = [&](const char* label, int* value) {
        if (std::regex_search(out, m, std::regex(std::string(label) + ":\\s*(-?\\d+)"))) {
            *value = std::stoi(m[1]);
            return true;
        }
        return false;
    };
    g.found = number("Absolute upper-left X", &g.x) && number("Absolute upper-left Y", &g.y) &&
              number("Width", &g.width) && number("Height", &g.height);
    return g;
}

} // namespace

TEST_F(WxWindowTest, ArrowKeysStayWithTheWindowThatAsksForThem) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ArrowWantingProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "HarbinlowWxArrowWanting";
    RegisterClass(&wc);
    // The window sits in a top-level window of the layer's own, which the
    // toolkit's arrow navigation would hand the focus to.
    HWND top = CreateWindowEx(0, kClass, "Arrows", WS_POPUP | WS_VISIBLE, 70, 70, 320, 200, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_TRUE(top);
    HWND sheet = CreateWindowEx(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10,
                                200, 130, top, reinterpret_cast<HMENU>(701), nullptr, nullptr);
    ASSERT_TRUE(sheet);
    wxGetTopLevelParent(WxWindowOf(top))->Raise();
    PointAt(sheet, 50, 50);
    SetFocus(sheet);
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == WxWindowOf(sheet); }));
    log.clear();

    const struct {
        const char* key;
        WPARAM vk;
    } keys[] = {{"Right", VK_RIGHT}, {"Down", VK_DOWN}, {"Left", VK_LEFT}, {"Up", VK_UP}};
    for (const auto& k : keys) {
        RunXdotool({"key", k.key});
        ASSERT_TRUE(PumpUntil([&] {
            const auto downs = Logged(sheet, WM_KEYDOWN);
            return !downs.empty() && downs.back().wParam == k.vk;
        })) << k.key << " never reached the window";
        PumpFor(50);
        EXPECT_EQ(GetFocus(), sheet) << k.key;
        EXPECT_EQ(wxWindow::FindFocus(), WxWindowOf(sheet)) << k.key << " moved the focus";
    }
    EXPECT_EQ(Logged(sheet, WM_KEYDOWN).size(), 4u);
    DestroyWindow(top);
    PumpFor(50);
}

TEST_F(WxWindowTest, TopLevelWindowsTakeThePlaceAndSizeTheyWereMadeWith) {
    const struct {
        const char* title;
        DWORD style;
        RECT asked;
    } cases[] = {
        {"Hosting test popup", WS_POPUP | WS_VISIBLE, RECT{30, 40, 30 + 1008, 40 + 751}},
        {"Hosting test captioned", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{120, 90, 120 + 500, 90 + 330}},
    };
    for (const auto& c : cases) {
        HWND top = CreateWindowEx(0, kClass, c.title, c.style, c.asked.left, c.asked.top,
                                  c.asked.right - c.asked.left, c.asked.bottom - c.asked.top,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(top) << c.title;
        ASSERT_TRUE(PumpUntil([&] { return WxWindowOf(top)->IsShownOnScreen(); })) << c.title;
        PumpFor(200);
        // The toolkit shows the client area (no window manager draws a
        // caption on the test display): the asked rectangle less the
        // window's own frame.
        RECT window{}, client{};
        GetWindowRect(top, &window);
        GetClientRect(top, &client);
        const int frameX = (window.right - window.left) - client.right;
        const int frameY = (window.bottom - window.top) - client.bottom;
        POINT origin{0, 0};
        ClientToScreen(top, &origin);
        const XGeometry x = XWindowGeometry(c.title);
        ASSERT_TRUE(x.found) << c.title;
        EXPECT_EQ(x.width, c.asked.right - c.asked.left - frameX) << c.title;
        EXPECT_EQ(x.height, c.asked.bottom - c.asked.top - frameY) << c.title;
        EXPECT_EQ(x.x, c.asked.left + (origin.x - window.left)) << c.title;
        EXPECT_EQ(x.y, c.asked.top + (origin.y - window.top)) << c.title;
        // The core keeps what was asked.
        EXPECT_EQ(window.right - window.left, c.asked.right - c.asked.left) << c.title;
        EXPECT_EQ(window.bottom - window.top, c.asked.bottom - c.asked.top) << c.title;
        EXPECT_EQ(window.left, c.asked.left) << c.title;
        EXPECT_EQ(window.top, c.asked.top) << c.title;
        DestroyWindow(top);
        PumpFor(50);
    }
}

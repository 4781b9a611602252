#include "window_test_support.h"

class CaptureTest : public WindowTest {};
class CaptureFocusTest : public WindowTest {};

TEST_F(CaptureTest, TheWindowLosingTheCaptureIsTold) {
    HWND parent = MakeTop();
    HWND a = MakeChild(parent, 1);
    HWND b = MakeChild(parent, 2, {200, 5, 300, 55});
    Settle();
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(SetCapture(a), a); // again: nothing to tell
    EXPECT_TRUE(log.empty());
    HWND captureDuringMessage = nullptr;
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CAPTURECHANGED)
            captureDuringMessage = GetCapture();
        return std::nullopt;
    };
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(captureDuringMessage, b);
    EXPECT_EQ(backend().NativeCapture(), b);
    EXPECT_TRUE(ReleaseCapture());
    std::vector<LoggedMessage> expected{{a, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(b)},
                                        {b, WM_CAPTURECHANGED, 0, 0}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(backend().NativeCapture(), nullptr);
}

TEST_F(CaptureTest, DestroyingTheCaptureWindowReleasesItFirst) {
    HWND parent = MakeTop();
    HWND child = MakeChild(parent, 1);
    SetCapture(child);
    Settle();
    DestroyWindow(parent);
    auto got = Only({WM_CAPTURECHANGED, WM_DESTROY});
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], (LoggedMessage{child, WM_CAPTURECHANGED, 0, 0}));
    EXPECT_EQ(got[1].message, static_cast<UINT>(WM_DESTROY));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CaptureTest, MouseInputGoesToTheCaptureInItsClientCoordinates) {
    HWND parent = MakeTop(WS_POPUP | WS_VISIBLE, {100, 100, 500, 400});
    HWND a = MakeChild(parent, 1, {10, 10, 110, 60});
    HWND b = MakeChild(parent, 2, {200, 10, 300, 60}, WS_CHILD | WS_VISIBLE | WS_BORDER);
    Settle();
    backend().SetKeyState(VK_LBUTTON, true);
    backend().SetKeyState(VK_SHIFT, true);

    // Over a, nothing captured: WM_SETCURSOR first, a's coordinates.
    DeliverMouseInput(a, WM_LBUTTONDOWN, POINT{115, 125}, 0);
    std::vector<LoggedMessage> first{
        {a, WM_SETCURSOR, reinterpret_cast<WPARAM>(a), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
        {parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(a), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
        {a, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 15)}};
    EXPECT_EQ(log, first);

    // b holds the capture: the move over a goes to b, left of its client area
    // (which starts inside b's one-pixel border at 301,111 on the screen).
    SetCapture(b);
    log.clear();
    backend().SetKeyState(VK_SHIFT, false);
    DeliverMouseInput(a, WM_MOUSEMOVE, POINT{115, 125}, 0);
    std::vector<LoggedMessage> second{
        {b, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-186), 14)}};
    EXPECT_EQ(log, second);

    // Disabled windows get no input while nothing captures.
    ReleaseCapture();
    EnableWindow(a, FALSE);
    log.clear();
    EXPECT_EQ(DeliverMouseInput(a, WM_LBUTTONUP, POINT{115, 125}, 0), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(CaptureFocusTest, FocusMovesWithKillThenSetFocus) {
    HWND parent = MakeTop();
    HWND a = MakeChild(parent, 1);
    HWND b = MakeChild(parent, 2);
    Settle();
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(SetFocus(a), a);
    EXPECT_EQ(SetFocus(b), a);
    std::vector<LoggedMessage> expected{{a, WM_SETFOCUS, 0, 0},
                                        {a, WM_KILLFOCUS, reinterpret_cast<WPARAM>(b), 0},
                                        {b, WM_SETFOCUS, reinterpret_cast<WPARAM>(a), 0}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(GetActiveWindow(), parent);
    EXPECT_EQ(backend().NativeFocus(), b);

    log.clear();
    DeliverKeyInput(WM_KEYDOWN, VK_NEXT, 1);
    EXPECT_EQ(log, (std::vector<LoggedMessage>{{b, WM_KEYDOWN, VK_NEXT, 1}}));
}

TEST_F(CaptureFocusTest, DisabledWindowsRefuseAndLoseTheFocus) {
    HWND parent = MakeTop();
    HWND a = MakeChild(parent, 1);
    HWND b = MakeChild(parent, 2);
    Settle();
    EnableWindow(b, FALSE);
    EXPECT_EQ(SetFocus(b), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);

    SetFocus(a);
    log.clear();
    EXPECT_FALSE(EnableWindow(parent, FALSE)); // was enabled
    auto got = Only({WM_CANCELMODE, WM_KILLFOCUS, WM_ENABLE});
    std::vector<LoggedMessage> expected{
        {parent, WM_CANCELMODE, 0, 0}, {a, WM_KILLFOCUS, 0, 0}, {parent, WM_ENABLE, FALSE, 0}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(parent, TRUE)); // was disabled
    EXPECT_TRUE(IsWindowEnabled(parent));
}

TEST_F(CaptureFocusTest, DestroyingTheFocusedChildHandsTheFocusToItsParent) {
    HWND parent = MakeTop();
    HWND child = MakeChild(parent, 1);
    SetFocus(child);
    Settle();
    DestroyWindow(child);
    auto got = Only({WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY});
    std::vector<LoggedMessage> expected{{child, WM_KILLFOCUS, reinterpret_cast<WPARAM>(parent), 0},
                                        {parent, WM_SETFOCUS, reinterpret_cast<WPARAM>(child), 0},
                                        {child, WM_DESTROY, 0, 0}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(GetFocus(), parent);
}

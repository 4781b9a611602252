// The wx backend under Xvfb: real input through wx's UI-action simulator,
// timers, painting through the device-context layer, hosting in wx frames.
#include "wx_dialog_test_support.h"
#include "wx_test_support.h"

#include "platform/wx/click_order.h"
#include "platform/wx/pan_cursors.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstring>

namespace {

// A second press and the answer expected for it. window is an index into the test's handles, and
// delayMs counts from the time of the first press.
struct ClickCase {
    const char* name;
    int button;
    int window; // 0 or 1
    POINT at;
    DWORD delayMs;
    bool doubled;
};

} // namespace

// Checks when two presses make a double click: same button, same window, close in place and in
// time. An offset of 2 pixels still counts and 3 does not; a delay of exactly GetDoubleClickTime()
// counts and one millisecond more does not.
TEST(WxClickCounterTest, SecondPressCountsAsWindowsCountsIt) {
    // These handles belong to no real window; they only have to differ from each other.
    HWND windows[] = {reinterpret_cast<HWND>(0x10), reinterpret_cast<HWND>(0x20)};
    // Each case follows a first left press on window 0 at (100, 100).
    const ClickCase cases[] = {
        {"same place in time", 0, 0, {100, 100}, 200, true},
        {"within the rectangle", 0, 0, {102, 98}, 200, true},
        {"outside the rectangle", 0, 0, {103, 100}, 200, false},
        {"too late", 0, 0, {100, 100}, GetDoubleClickTime() + 1, false},
        {"just in time", 0, 0, {100, 100}, GetDoubleClickTime(), true},
        {"other button", 1, 0, {100, 100}, 100, false},
        {"other window", 0, 1, {100, 100}, 100, false},
    };
    for (const ClickCase& c : cases) {
        // A new counter for each case keeps the presses of the previous one out of the count.
        ClickCounter counter;
        EXPECT_FALSE(counter.Press(0, windows[0], POINT{100, 100}, 1000)) << c.name;
        EXPECT_EQ(counter.Press(c.button, windows[c.window], c.at, 1000 + c.delayMs), c.doubled)
            << c.name;
    }
    // The press after a double click starts a new count.
    ClickCounter counter;
    // Four presses 100 ms apart answer single, double, single, double. A counter that merely
    // compared each press with the one before would call the third a double click as well.
    EXPECT_FALSE(counter.Press(0, windows[0], POINT{5, 5}, 0));
    EXPECT_TRUE(counter.Press(0, windows[0], POINT{5, 5}, 100));
    EXPECT_FALSE(counter.Press(0, windows[0], POINT{5, 5}, 200));
    EXPECT_TRUE(counter.Press(0, windows[0], POINT{5, 5}, 300));
}

TEST_F(WxWindowTest, RealDoubleClickArrivesInWindowsOrder) {
    HWND frame = MakeHostFrame(40, 40, 400, 300);
    ASSERT_TRUE(frame);
    HWND child = MakeChild(frame, 101, RECT{20, 30, 220, 180});
    ASSERT_TRUE(child);
    PumpFor(100);

    wxUIActionSimulator sim;
    // The point is converted once the frame has settled, because its place on the screen is only
    // final then.
    wxPoint target = ScreenPoint(child, 50, 40);
    host->Raise();
    sim.MouseMove(target);
    // Clicking before wx sees the child under the pointer could send the presses to another
    // window.
    ASSERT_TRUE(PumpUntil([&] { return wxFindWindowAtPoint(target) == WxWindowOf(child); }))
        << "another window covers the target";
    PumpFor(100);
    // Pointer movement and the first paints are dropped here, leaving the log to the double click.
    log.clear();
    sim.MouseDblClick();
    const std::initializer_list<UINT> buttons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    ASSERT_TRUE(PumpUntil([&] { return Messages(child, buttons).size() >= 4; }))
        << "got " << ::testing::PrintToString(Messages(child, buttons));
    // The extra time gives a surplus message the chance to arrive, so the exact comparison below
    // would catch it.
    PumpFor(100);
    EXPECT_EQ(Messages(child, buttons),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    for (const WxLogged& m : Logged(child, WM_LBUTTONDBLCLK)) {
        // lParam carries client coordinates, so the point given to ScreenPoint has to come back
        // unchanged after the trip through the screen.
        EXPECT_EQ(GET_X_LPARAM(m.lParam), 50);
        EXPECT_EQ(GET_Y_LPARAM(m.lParam), 40);
        // wParam tells the buttons held after the event: the left one is in it for a press and
        // gone from it for a release.
        EXPECT_TRUE(m.wParam & MK_LBUTTON);
    }
    for (const WxLogged& m : Logged(child, WM_LBUTTONUP))
        EXPECT_FALSE(m.wParam & MK_LBUTTON);
}

TEST_F(WxWindowTest, TimerMessageArrives) {
    HWND frame = MakeHostFrame(60, 60, 200, 100);
    HWND child = MakeChild(frame, 102, RECT{0, 0, 100, 50});
    // With a window and a null callback the timer keeps the id it was given and reports through
    // WM_TIMER, whose wParam is that id. Waiting for two messages shows that it repeats.
    ASSERT_EQ(SetTimer(child, 7, 30, nullptr), 7u);
    ASSERT_TRUE(PumpUntil([&] { return Logged(child, WM_TIMER).size() >= 2; }));
    KillTimer(child, 7);
    for (const WxLogged& m : Logged(child, WM_TIMER))
        EXPECT_EQ(m.wParam, 7u);
}

TEST_F(WxWindowTest, PaintThroughTheLayerShowsOnScreen) {
    // Set before the windows exist, so that the first WM_PAINT already draws this picture. In the
    // child of 300 by 160 the band covers x 10 to 290 and y 10 to 60, the text starts at y 80 and
    // the line runs along y 130; the pixel checks below depend on these places.
    painter = [](HWND hwnd, HDC dc) {
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH fill = CreateSolidBrush(RGB(30, 90, 200));
        RECT band{10, 10, client.right - 10, 60};
        FillRect(dc, &band, fill);
        DeleteObject(fill);
        // A negative height asks for a character height of 20, where a positive one would mean the
        // whole cell including internal leading.
        HFONT font = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(200, 0, 0));
        // In Windows-1252 these bytes are an e with an acute accent and the euro sign, so the text
        // also passes through the code page conversion.
        const char text[] = "Harbinlow caf\xE9 \x80 12.50";
        TextOutA(dc, 12, 80, text, static_cast<int>(std::strlen(text)));
        // The old object goes back into the device context first, because a GDI object must not be
        // deleted while it is selected.
        SelectObject(dc, old);
        DeleteObject(font);
        HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 150, 0));
        old = SelectObject(dc, pen);
        MoveToEx(dc, 10, 130, nullptr);
        LineTo(dc, client.right - 10, 130);
        SelectObject(dc, old);
        DeleteObject(pen);
    };
    HWND frame = MakeHostFrame(80, 80, 320, 200);
    HWND child = MakeChild(frame, 103, RECT{10, 10, 310, 170});
    ASSERT_TRUE(PumpUntil([&] { return !Logged(child, WM_PAINT).empty(); }));
    // One logged WM_PAINT only proves that the procedure was called; the picture still needs time
    // to reach the display before the screenshot.
    PumpFor(200);

    std::string path = OutputFolder() + "/painted_window.png";
    const wxImage image = Screenshot(child, 300, 160, path);
    ASSERT_TRUE(image.IsOk()) << path;
    // The band, the erased background, the line.
    EXPECT_EQ(image.GetRed(50, 30), 30);
    EXPECT_EQ(image.GetGreen(50, 30), 90);
    EXPECT_EQ(image.GetBlue(50, 30), 200);
    COLORREF window = GetSysColor(COLOR_WINDOW);
    // This point lies left of the band and above the line, so nothing but the class's background
    // brush has coloured it.
    EXPECT_EQ(image.GetRed(5, 120), GetRValue(window));
    // The pen is 3 wide and centred on y 130, so this row is the middle of the line and free of
    // blending at its edges.
    EXPECT_EQ(image.GetGreen(150, 130), 150);
    EXPECT_EQ(image.GetRed(150, 130), 0);
    // Some text ink in red below the band.
    int red = 0;
    // The rows from 78 to 109 lie between the band and the line. The limits leave room for
    // smoothed edges around the pure text colour of (200, 0, 0), and the count of more than 100
    // pixels asks for real glyphs without fixing their shapes.
    for (int y = 78; y < 110; ++y)
        for (int x = 12; x < 290; ++x)
            if (image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 80)
                ++red;
    EXPECT_GT(red, 100);
}

// Feeds wx key events straight to the child's handler and reads the log without pumping, so the
// translation to WM_KEYDOWN, WM_CHAR and WM_KEYUP has to happen inside ProcessEvent.
TEST_F(WxWindowTest, KeysBecomeVirtualKeysAndCharacters) {
    HWND frame = MakeHostFrame(100, 100, 200, 100);
    HWND child = MakeChild(frame, 104, RECT{0, 0, 100, 50});
    SetFocus(child);
    wxWindow* native = WxWindowOf(child);
    ASSERT_TRUE(native);

    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = 'E';
    // X key codes are 8 above the keyboard's own codes, so 34 has to come out as scan code 26 in
    // the lParam checked below.
    down.m_rawFlags = 26 + 8; // X key code of E
    native->GetEventHandler()->ProcessEvent(down);
    native->GetEventHandler()->ProcessEvent(down); // held: a repeat
    wxKeyEvent character(wxEVT_CHAR);
    // The character has no wx key code, so the translation has to take it from the Unicode field.
    character.m_keyCode = WXK_NONE;
    character.m_uniChar = 0x20AC; // the euro sign, 0x80 in Windows-1252
    native->GetEventHandler()->ProcessEvent(character);
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = 'E';
    up.m_rawFlags = 26 + 8;
    native->GetEventHandler()->ProcessEvent(up);
    wxKeyEvent f5(wxEVT_KEY_DOWN);
    f5.m_keyCode = WXK_F5;
    native->GetEventHandler()->ProcessEvent(f5);

    auto keydowns = Logged(child, WM_KEYDOWN);
    // Two for E, the press and its repeat, and one for F5. F5 makes no character, which is why a
    // single WM_CHAR is expected.
    ASSERT_EQ(keydowns.size(), 3u);
    EXPECT_EQ(keydowns[0].wParam, static_cast<WPARAM>('E'));
    // The low word is the repeat count of 1 and the scan code starts at bit 16. The held key
    // differs only in bit 30, which says that the key was already down.
    EXPECT_EQ(keydowns[0].lParam, static_cast<LPARAM>(1 | (26 << 16)));
    EXPECT_EQ(keydowns[1].lParam, static_cast<LPARAM>(1 | (26 << 16) | (1 << 30)));
    EXPECT_EQ(keydowns[2].wParam, static_cast<WPARAM>(VK_F5));
    auto chars = Logged(child, WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 0x80u);
    auto ups = Logged(child, WM_KEYUP);
    ASSERT_EQ(ups.size(), 1u);
    // A release sets bit 30 (was down) and bit 31 (going up). The cast to DWORD keeps just the low
    // 32 bits, so a sign extended through a wider LPARAM does not spoil the comparison.
    EXPECT_EQ(static_cast<DWORD>(ups[0].lParam), 1u | (26u << 16) | (1u << 30) | (1u << 31));
}

TEST_F(WxWindowTest, WheelGoesToTheFocusWithItsDelta) {
    HWND frame = MakeHostFrame(120, 120, 200, 100);
    HWND child = MakeChild(frame, 105, RECT{0, 0, 100, 50});
    // The wheel message is expected at the window with the focus, so the child has to get it
    // first.
    SetFocus(child);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    wheel.m_controlDown = true;
    WxWindowOf(child)->GetEventHandler()->ProcessEvent(wheel);
    auto wheels = Logged(child, WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    // The delta is the signed high word of wParam: one notch towards the user is -120, stored as
    // 0xFF88. The low word holds the key flags, where Ctrl shows up.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -120);
    EXPECT_TRUE(wheels[0].wParam & MK_CONTROL);
}

// Programs adopt their frames before showing them. The windows inside must
// count as shown once the frame is, or their invalidations never reach the
// screen; and hidden again with it.
TEST_F(WxWindowTest, AFrameAdoptedBeforeItShowsShowsTheWindowsInside) {
    host = new wxFrame(nullptr, wxID_ANY, "Harbinlow test host", wxPoint(160, 160), wxDefaultSize);
    host->SetClientSize(300, 200);
    // No procedure is given, so the host's messages stay out of the log; the child still logs
    // through its class.
    HWND frame = HandleForWxWindow(host, nullptr);
    ASSERT_TRUE(frame);
    HWND child = MakeChild(frame, 107, RECT{10, 10, 110, 60});
    EXPECT_FALSE(IsWindowVisible(child));
    host->Show();
    ASSERT_TRUE(PumpUntil([&] { return host->IsShownOnScreen(); }));
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_TRUE(IsWindowVisible(child));
    PumpFor(100);
    // The paint that came with showing the frame is dropped, so only the invalidation below can
    // satisfy the wait.
    log.clear();
    InvalidateRect(child, nullptr, FALSE);
    EXPECT_TRUE(PumpUntil([&] { return !Logged(child, WM_PAINT).empty(); }))
        << "the invalidated child was never painted";
    host->Hide();
    // There is no pump between hiding and this check, so the child's visibility has to change
    // together with the frame's.
    EXPECT_FALSE(IsWindowVisible(child));
}

TEST_F(WxWindowTest, HostFrameReceivesChildMessagesAndTakesThemAlong) {
    HWND frame = MakeHostFrame(140, 140, 300, 200);
    HWND child = MakeChild(frame, 106, RECT{10, 10, 110, 60});
    EXPECT_EQ(GetParent(child), frame);
    // The low word of wParam is the control's id and the high word, 0 here, its notification code,
    // just as a control reports to its parent.
    SendMessage(GetParent(child), WM_COMMAND, 106, reinterpret_cast<LPARAM>(child));
    ASSERT_EQ(Logged(frame, WM_COMMAND).size(), 1u);
    EXPECT_EQ(HandleForWxWindow(host, nullptr), frame); // the same handle again

    // The user resizes the frame: the host's handle gets WM_SIZE.
    host->SetClientSize(360, 240);
    // A client rectangle starts at (0, 0), so right and bottom are the size itself.
    ASSERT_TRUE(PumpUntil([&] {
        RECT r;
        return GetClientRect(frame, &r) && r.right == 360 && r.bottom == 240;
    }));
    EXPECT_FALSE(Logged(frame, WM_SIZE).empty());

    host->Destroy();
    // Cleared so that TearDown does not destroy the frame a second time.
    host = nullptr;
    PumpFor(100);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(frame));
    // WM_NCDESTROY is the last message a window gets, so finding it shows that the child was taken
    // down in full and not just forgotten.
    EXPECT_FALSE(Logged(child, WM_NCDESTROY).empty());
}

TEST_F(WxWindowTest, TopLevelWindowGetsAFrameAndCloseAsksIt) {
    HWND top = CreateWindowEx(0, kClass, "Top caf\xE9", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150,
                              300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top);
    wxWindow* native = WxWindowOf(top);
    ASSERT_TRUE(native);
    auto* frame = dynamic_cast<wxFrame*>(native->GetParent());
    ASSERT_TRUE(frame);
    // The byte E9 given to CreateWindowEx is Windows-1252; in wx the same letter has to match its
    // UTF-8 form C3 A9.
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("Top caf\xC3\xA9"));
    ASSERT_TRUE(PumpUntil([&] { return native->IsShownOnScreen(); }));
    RECT client;
    GetClientRect(top, &client);
    // The native window inside the frame has to be exactly as large as the client area that the
    // core reports.
    EXPECT_EQ(native->GetClientSize(), wxSize(client.right, client.bottom));
    frame->Close(); // the close button
    // WM_CLOSE is already in the log when Close returns, so no pump is needed before the check.
    EXPECT_EQ(Logged(top, WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(top)); // DefWindowProc destroyed it
    PumpFor(50);
}

TEST_F(WxWindowTest, SystemColoursFollowTheDesktopAndAChangeIsAnnounced) {
    auto desktop = [](wxSystemColour which) {
        wxColour c = wxSystemSettings::GetColour(which);
        return RGB(c.Red(), c.Green(), c.Blue());
    };
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), desktop(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), desktop(wxSYS_COLOUR_WINDOWTEXT));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), desktop(wxSYS_COLOUR_BTNFACE));

    HWND frame = MakeHostFrame(160, 160, 200, 100);
    HWND top = CreateWindowEx(0, kClass, "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200, 200,
                              100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top);
    HWND child = MakeChild(top, 107, RECT{0, 0, 50, 50});
    const int element = COLOR_WINDOW;
    const COLORREF odd = RGB(1, 2, 3);
    // An unlikely colour is planted in the table. Seeing the desktop's colour again afterwards
    // proves that the table was read anew and not simply left alone.
    SetSysColors(1, &element, &odd);
    log.clear();
    // wx tells every top-level window of a theme change; the table is read
    // again once.
    wxSysColourChangedEvent first;
    // Two top-level windows hear of the same theme change, so two events go in. Each window must
    // still get one WM_SYSCOLORCHANGE, not one per event.
    host->GetEventHandler()->ProcessEvent(first);
    wxSysColourChangedEvent second;
    WxWindowOf(top)->GetParent()->GetEventHandler()->ProcessEvent(second);
    ASSERT_TRUE(PumpUntil([&] { return !Logged(top, WM_SYSCOLORCHANGE).empty(); }));
    // A second announcement would have to show up in this time, before the counts are compared.
    PumpFor(50);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), desktop(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(Logged(top, WM_SYSCOLORCHANGE).size(), 1u);
    EXPECT_EQ(Logged(frame, WM_SYSCOLORCHANGE).size(), 1u);
    // The message goes to top-level windows only; passing it on to children is the parent's
    // affair.
    EXPECT_TRUE(Logged(child, WM_SYSCOLORCHANGE).empty());
    // TearDown destroys only the host, so a test removes the other top-level windows itself.
    DestroyWindow(top);
}

TEST_F(WxWindowTest, PanCursorsShowWithoutAFailure) {
    HWND frame = MakeHostFrame(180, 180, 200, 100);
    HWND child = MakeChild(frame, 108, RECT{0, 0, 100, 50});
    ASSERT_TRUE(child);
    for (WORD id = 32760; id <= 32766; ++id) {
        HCURSOR cursor = LoadCursor(nullptr, MAKEINTRESOURCE(id));
        ASSERT_NE(cursor, nullptr) << id;
        // The theme's cursor or the drawn arrows; wx's checks fail the test.
        EXPECT_TRUE(platform_wx::PanCursor(id).IsOk()) << id;
        SetCursor(cursor);
        // The loop has to run for the cursor to be put to use; a wx check that fails on the way
        // fails the test through the assert handler.
        PumpFor(20);
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // 32512 is the ordinary arrow, outside the range of 32760 to 32766 tried above, so no pan
    // cursor may come back for it.
    EXPECT_FALSE(platform_wx::PanCursor(32512).IsOk());
}

TEST(WxPanArrowsTest, DrawnArrowsPointWhereTheCursorSays) {
    // Opaque ink above, below, left and right of the hot spot.
    auto inked = [](const wxImage& image, int dx, int dy) {
        // The scan begins 6 pixels from the hot spot at (16, 16), so ink in the middle does not
        // count for a direction. Upwards it looks at (16, 10) to (16, 4), and one pixel that is
        // more than half opaque is enough.
        for (int step = 6; step <= 12; ++step)
            if (image.GetAlpha(16 + dx * step, 16 + dy * step) > 128)
                return true;
        return false;
    };
    const struct {
        WORD id;
        bool up, down, left, right;
    } cases[] = {
        {32760, true, true, true, true},    {32761, true, true, false, false},
        {32762, false, false, true, true},  {32763, true, false, false, false},
        {32764, false, true, false, false}, {32765, false, false, true, false},
        {32766, false, false, false, true},
    };
    for (const auto& c : cases) {
        wxImage image = platform_wx::DrawnPanArrows(c.id);
        ASSERT_TRUE(image.IsOk()) << c.id;
        EXPECT_EQ(image.GetWidth(), 32);
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 16);
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 16);
        EXPECT_EQ(inked(image, 0, -1), c.up) << c.id;
        EXPECT_EQ(inked(image, 0, 1), c.down) << c.id;
        EXPECT_EQ(inked(image, -1, 0), c.left) << c.id;
        EXPECT_EQ(inked(image, 1, 0), c.right) << c.id;
        EXPECT_EQ(image.GetAlpha(0, 0), 0) << "the corners stay clear";
    }
}

TEST_F(WxWindowTest, MinimumTrackingSizeBecomesTheFramesMinimum) {
    // Static, because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static const POINT kMinimum{320, 240};
    struct Limited {
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_GETMINMAXINFO) {
                reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = kMinimum;
                return 0;
            }
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
    };
    WNDCLASS wc{};
    wc.lpfnWndProc = Limited::Proc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "HarbinlowWxLimitedWindow";
    RegisterClass(&wc);
    HWND top = CreateWindowEx(0, wc.lpszClassName, "Limited", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200,
                              150, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top);
    auto* frame = dynamic_cast<wxFrame*>(WxWindowOf(top)->GetParent());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    // The minimum is the window rectangle's; the frame's client area leaves
    // out the caption and edges the frame draws.
    RECT window{}, client{};
    GetWindowRect(top, &window);
    GetClientRect(top, &client);
    // What the core counts as caption and edges. If that were 16 by 39, a minimum of 320 by 240
    // would leave a client minimum of 304 by 201 for the wx frame.
    wxSize frameOfCore((window.right - window.left) - client.right,
                       (window.bottom - window.top) - client.bottom);
    EXPECT_EQ(frame->GetMinClientSize(),
              wxSize(kMinimum.x - frameOfCore.x, kMinimum.y - frameOfCore.y));

    // SetWindowPos below it is obeyed, as on Windows: the toolkit, which
    // would hold the frame to its minimum, gets the smaller size as one.
    ASSERT_TRUE(SetWindowPos(top, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER));
    PumpFor(200);
    GetWindowRect(top, &window);
    EXPECT_EQ(window.right - window.left, 200);
    EXPECT_EQ(window.bottom - window.top, 150);
    GetClientRect(top, &client);
    EXPECT_EQ(frame->GetClientSize(), wxSize(client.right, client.bottom));
    // The frame's minimum has to come down to the new client size, or the toolkit would push the
    // window back up to 320 by 240.
    EXPECT_EQ(frame->GetMinClientSize(), wxSize(client.right, client.bottom));
    // Larger again: the window's own minimum is back.
    ASSERT_TRUE(SetWindowPos(top, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER));
    PumpFor(100);
    EXPECT_EQ(frame->GetMinClientSize(),
              wxSize(kMinimum.x - frameOfCore.x, kMinimum.y - frameOfCore.y));
    DestroyWindow(top);
    PumpFor(50);
}

TEST_F(WxWindowTest, DialogControlsAreNativeAndFollowTheCore) {
    using namespace wx_dialog_test;
    HWND dialog = MakeDialog(220, 120);
    ASSERT_TRUE(dialog);
    auto* frame = dynamic_cast<wxFrame*>(WxWindowOf(dialog)->GetParent());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    auto* ok = dynamic_cast<wxButton*>(WxWindowOf(GetDlgItem(dialog, kOk)));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(frame->GetDefaultItem(), ok);
    auto* check = dynamic_cast<wxCheckBox*>(WxWindowOf(GetDlgItem(dialog, kCheck)));
    auto* radioA = dynamic_cast<wxRadioButton*>(WxWindowOf(GetDlgItem(dialog, kRadioA)));
    auto* radioB = dynamic_cast<wxRadioButton*>(WxWindowOf(GetDlgItem(dialog, kRadioB)));
    auto* label = dynamic_cast<wxStaticText*>(WxWindowOf(GetDlgItem(dialog, kLabel)));
    // Each cast gives null unless the control is the native wx widget of that kind, so this line
    // checks the types as well as the presence of the controls.
    ASSERT_TRUE(check && radioA && radioB && label);
    EXPECT_EQ(label->GetLabel(), "Page 1");
    EXPECT_FALSE(radioA->GetValue() || radioB->GetValue() || check->GetValue());
    // The painted static is a plain window its owner draws into.
    wxWindow* preview = WxWindowOf(GetDlgItem(dialog, kPreview));
    ASSERT_TRUE(preview);
    EXPECT_FALSE(dynamic_cast<wxStaticText*>(preview));
    RECT area{};
    GetClientRect(GetDlgItem(dialog, kPreview), &area);
    EXPECT_EQ(preview->GetClientSize(), wxSize(area.right, area.bottom));

    SendMessage(GetDlgItem(dialog, kOk), BM_CLICK, 0, 0);
    // SendMessage returns after the click has been handled, so the command is there without
    // pumping, and there must be just one.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, kOk);
    EXPECT_EQ(commands[0].code, BN_CLICKED);

    ASSERT_TRUE(SetWindowText(GetDlgItem(dialog, kLabel), "Page 2 of 7"));
    EXPECT_EQ(label->GetLabel(), "Page 2 of 7");

    SendMessage(GetDlgItem(dialog, kRadioA), BM_CLICK, 0, 0);
    EXPECT_TRUE(radioA->GetValue());
    SendMessage(GetDlgItem(dialog, kRadioB), BM_CLICK, 0, 0);
    // The clicked button has to clear its neighbour in the core's state and in the native widget
    // alike; the lines here check both sides.
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, kRadioA), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(radioA->GetValue());
    EXPECT_TRUE(radioB->GetValue());
    SendMessage(GetDlgItem(dialog, kCheck), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_TRUE(check->GetValue());

    // Enter where the dialog's loop runs IsDialogMessage (the engine does
    // so in its pre-translate hook): the default button is pressed.
    static HWND running;
    running = dialog;
    SetPreTranslateHook([](MSG* msg) { return IsDialogMessage(running, msg); });
    SetFocus(dialog);
    commands.clear();
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    // Enter goes to the dialog's own window and not to the button, so the command can only come
    // from the handling of the default button.
    WxWindowOf(dialog)->GetEventHandler()->ProcessEvent(enter);
    // Removed before the next ASSERT, which returns from the test when it fails and would leave
    // the hook in place for later tests.
    SetPreTranslateHook(nullptr);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, kOk);
    EXPECT_EQ(commands[0].from, GetDlgItem(dialog, kOk));
    DestroyWindow(dialog);
    PumpFor(50);
}

TEST_F(WxWindowTest, CopiedScrollBarClassIsANativeBarWithArrows) {
    // Registered as the engine registers its bar: the built-in's attributes
    // and a procedure of its own that passes the rest on.
    static WNDPROC original = nullptr;
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(nullptr, "SCROLLBAR", &wc));
    original = wc.lpfnWndProc;
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return CallWindowProc(original, hwnd, message, wParam, lParam);
    };
    wc.lpszClassName = "HarbinlowWxCopiedScrollBar";
    RegisterClass(&wc);
    HWND frame = MakeHostFrame(200, 200, 200, 240);
    HWND bar = CreateWindowEx(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 20, 10, 17,
                              200, frame, reinterpret_cast<HMENU>(3), nullptr, nullptr);
    ASSERT_TRUE(bar);
    auto* native = dynamic_cast<wxScrollBar*>(WxWindowOf(bar));
    ASSERT_TRUE(native) << "a plain hosted window instead of a scroll bar";
    // The range runs from 0 to 200 with a page of 40 and the position at 120. Both ends belong to
    // a Windows range, so the native bar has to report 0 to 200 as 201 units.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 200, 40, 120, 0};
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    EXPECT_EQ(native->GetRange(), 201);
    EXPECT_EQ(native->GetThumbSize(), 40);
    EXPECT_EQ(native->GetThumbPosition(), 120);

    // A click on the bottom arrow: the parent gets WM_VSCROLL, SB_LINEDOWN.
    ASSERT_TRUE(PumpUntil([&] { return native->IsShownOnScreen(); }));
    PumpFor(100);
    log.clear();
    wxUIActionSimulator sim;
    // The bar is 17 wide, so x = 8 is its middle, and 5 pixels up from the lower end falls on the
    // arrow.
    wxPoint arrow = native->ClientToScreen(wxPoint(8, native->GetClientSize().y - 5));
    host->Raise();
    sim.MouseMove(arrow);
    PumpFor(100);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return !Logged(frame, WM_VSCROLL).empty(); }))
        << "no WM_VSCROLL from the arrow";
    WxLogged first = Logged(frame, WM_VSCROLL)[0];
    EXPECT_EQ(LOWORD(first.wParam), SB_LINEDOWN);
    EXPECT_EQ(first.lParam, reinterpret_cast<LPARAM>(bar));
    // The press sends SB_LINEDOWN and the release ends the action with SB_ENDSCROLL, so the last
    // message has to be the latter.
    ASSERT_TRUE(PumpUntil([&] { return Logged(frame, WM_VSCROLL).size() >= 2; }));
    EXPECT_EQ(LOWORD(Logged(frame, WM_VSCROLL).back().wParam), SB_ENDSCROLL);
    // A Windows bar moves only when its owner sets the position.
    EXPECT_EQ(native->GetThumbPosition(), 120);
    // The top arrow.
    log.clear();
    sim.MouseMove(native->ClientToScreen(wxPoint(8, 5)));
    PumpFor(50);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return !Logged(frame, WM_VSCROLL).empty(); }));
    EXPECT_EQ(LOWORD(Logged(frame, WM_VSCROLL)[0].wParam), SB_LINEUP);
    DestroyWindow(bar);
}

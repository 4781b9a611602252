// The worksheet control window: what reaches its view and its host, the
// handle lookup, the view numbers, and its end by ReleaseWS or by its
// parent.
#include "ctrl_support.h"

#include "engine/view/live_objects.h"
#include "engine/view/view_ids.h"
#include "engine/view/window_view.h"
#include "platform/clipboard.h"

#include <utility>

namespace {

// A view that records every message its window procedure receives.
class CtrlRecordingView : public TestWindowView {
public:
    // Holds the messages in order of arrival; a test clears it after creating the window so that
    // its own messages start at index 0.
    std::vector<std::pair<UINT, WPARAM>> messages;
    // Records before handing on, so a message counts as received whatever the base class then does
    // with it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.emplace_back(message, wParam);
        return TestWindowView::WindowProc(message, wParam, lParam);
    }
    int Count(UINT message) const {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                              [&](const auto& m) { return m.first == message; }));
    }
};

} // namespace

TEST_F(CtrlTest, ANewWindowShowsAnEmptyBookWithTheHostsFiveEvents) {
    HWND worksheet = MakeWorksheet();
    CWBWindowView* view = ViewOf(worksheet);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetWindow(), worksheet);
    EXPECT_EQ(GetParent(worksheet), m_frame);
    EXPECT_EQ(GetDlgCtrlID(worksheet), 7);
    EXPECT_NE(GetWindowLong(worksheet, GWL_STYLE) & WS_CHILD, 0);
    RECT client{};
    GetClientRect(worksheet, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(view->GetBook()->GetSheetCount(), 1);
    // Walks the whole range of switches instead of asking for the five alone, so an event that is
    // on by mistake fails the test just as one that is off does.
    for (UINT code = CWBView::kFirstSwitch; code < CWBView::kFirstSwitch + CWBView::kSwitchCount;
         ++code) {
        bool expected =
            code == 1025 || code == 1029 || code == 1030 || code == 1031 || code == 1044;
        EXPECT_EQ(view->IsEventEnabled(code), expected) << code;
    }
}

TEST_F(CtrlTest, OnlyTheControlWindowsOfLiveHandlesAreFound) {
    HWND worksheet = MakeWorksheet();
    EXPECT_NE(CWBCtrlWnd::FromHandle(worksheet), nullptr);
    EXPECT_EQ(CWBCtrlWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWBCtrlWnd::FromHandle(m_frame), nullptr);
    // A window of the engine's own class with an engine object behind it,
    // but not made by CreateWS.
    TestWindowView other;
    HWND otherWindow = GiveWindow(other, m_frame);
    // Shows that the general handle lookup does find this window. The null on the next line
    // therefore comes from the kind of object behind the handle, not from a missing one.
    ASSERT_NE(CWSWnd::FromHwndPermanent(otherWindow), nullptr);
    EXPECT_EQ(CWBCtrlWnd::FromHandle(otherWindow), nullptr);
    EXPECT_EQ(CWBCtrlWnd::FromHandle(reinterpret_cast<HWND>(0x7777)), nullptr);
}

TEST_F(CtrlTest, ACharacterZeroNeverReachesTheViewAndOthersAreSignExtended) {
    auto* view = new CtrlRecordingView;
    HWND worksheet = MakeWorksheet(view);
    // Drops whatever creation recorded, so entries 0 and 1 below are the two characters.
    view->messages.clear();
    // As a whole 0x10000 is not zero, but its low 16 bits are. The character is judged by those
    // bits alone, so this counts as character zero and is dropped.
    EXPECT_EQ(SendMessage(worksheet, WM_CHAR, 0x10000, 0), 0);
    EXPECT_EQ(view->Count(WM_CHAR), 0);
    SendMessage(worksheet, WM_CHAR, 0x41, 0);
    SendMessage(worksheet, WM_CHAR, 0x18041, 0);
    ASSERT_EQ(view->Count(WM_CHAR), 2);
    EXPECT_EQ(view->messages[0].second, WPARAM{0x41});
    // 0x18041 loses its upper word and becomes 0x8041. As a SHORT that is -32703, and widening
    // through LPARAM keeps the sign, so the view gets a WPARAM with all its upper bits set. 0x41
    // is positive and passes unchanged.
    EXPECT_EQ(view->messages[1].second, static_cast<WPARAM>(static_cast<LPARAM>(SHORT(0x8041))));
}

TEST_F(CtrlTest, CloseAndMouseActivationGoToTheHostAndTheRestToTheView) {
    auto* view = new CtrlRecordingView;
    HWND worksheet = MakeWorksheet(view);
    SetEventProcess(worksheet, &TestWindowView::Host);
    // A nonzero answer set by the test, so its return from SendMessage below proves that the
    // host's answer is passed back.
    TestWindowView::HostAnswer(MA_NOACTIVATE);
    view->messages.clear();
    EXPECT_EQ(SendMessage(worksheet, WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    SendMessage(worksheet, WM_CLOSE, 0, 0);
    EXPECT_EQ(TestWindowView::HostCount(WM_MOUSEACTIVATE), 1);
    EXPECT_EQ(TestWindowView::HostCount(WM_CLOSE), 1);
    // Both messages went straight to the host; had either gone by way of the view, it would be
    // recorded here.
    EXPECT_TRUE(view->messages.empty());
    EXPECT_TRUE(IsWindow(worksheet)); // the host decides what a close does

    // The clipboard messages end at the control; the palette ones reach the
    // view and answer 0.
    EXPECT_EQ(SendMessage(worksheet, WM_RENDERALLFORMATS, 0, 0), 0);
    EXPECT_EQ(SendMessage(worksheet, WM_DESTROYCLIPBOARD, 0, 0), 0);
    // Neither message may leave the clipboard open, which would lock out other windows.
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_TRUE(view->messages.empty());
    EXPECT_EQ(SendMessage(worksheet, WM_QUERYNEWPALETTE, 0, 0), 0);
    EXPECT_EQ(view->Count(WM_QUERYNEWPALETTE), 1);

    // What the view leaves alone reaches the host through it.
    SendMessage(worksheet, WM_USER + 300, 5, 6);
    EXPECT_EQ(view->Count(WM_USER + 300), 1);
    EXPECT_EQ(TestWindowView::HostCount(WM_USER + 300), 1);
    EXPECT_EQ(TestWindowView::HostCalls().back().window, worksheet);
}

TEST_F(CtrlTest, ViewNumbersAreNeverZeroNorGivenTwice) {
    HWND first = MakeWorksheet();
    HWND second = MakeWorksheet();
    long a = GetWS(first);
    long b = GetWS(second);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    // The number stays with the view: asking again hands out no new one.
    EXPECT_EQ(GetWS(first), a);
    EXPECT_EQ(ViewOfId(a), ViewOf(first));
    ReleaseWS(first);
    EXPECT_EQ(ViewOfId(a), nullptr);
    // Made after the first window has ended, so this also shows that a released number is not
    // reused. A caller still holding the old number finds nothing, not somebody else's view.
    long c = GetWS(MakeWorksheet());
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(ViewOfId(0), nullptr);
    EXPECT_EQ(ViewOfId(-1), nullptr);
    // Needs a long of 64 bits. The low 32 bits of this value are all zero, so a lookup that cut it
    // short would be searching for 0.
    EXPECT_EQ(ViewOfId(1L << 40), nullptr);
}

TEST_F(CtrlTest, AWindowItsParentDestroysTurnsForeignAndGoes) {
    // A window between the frame and the worksheet, so that it can be destroyed while the
    // fixture's frame lives on.
    HWND parent = CreateWindowEx(0, "GRX_WIN", "parent", WS_CHILD | WS_VISIBLE, 0, 0, 500, 400,
                                 m_frame, nullptr, nullptr, nullptr);
    RECT place{0, 0, 100, 100};
    HWND worksheet = CreateWS("GRX_CTRL", "w", WS_VISIBLE, place, parent, 1, nullptr);
    ASSERT_NE(worksheet, nullptr);
    CWBWindowView* view = ViewOf(worksheet);
    // Fetched while the window lives: after the destruction the view pointer must not be followed,
    // and the number is the way left to ask about the view.
    const long id = GetWS(worksheet);
    // DestroyWindow takes the child windows along, so the worksheet ends here without any call of
    // ReleaseWS.
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(worksheet));
    EXPECT_EQ(CWBCtrlWnd::FromHandle(worksheet), nullptr);
    EXPECT_EQ(GetCount(worksheet), -1);
    // The view went with it (under AddressSanitizer a view left behind would
    // be reported as a leak; one freed twice as an error).
    EXPECT_EQ(ViewOfId(id), nullptr);
    (void)view;
}

TEST_F(CtrlTest, TheLiveObjectCountMovesOneAtATime) {
    // The later counts are measured from this one, since objects made elsewhere in the process may
    // already be counted.
    const LONG base = CWBLiveObjectCount();
    EXPECT_EQ(CWBLockModule(), base + 1);
    EXPECT_EQ(CWBLockModule(), base + 2);
    EXPECT_EQ(CWBUnlockModule(), base + 1);
    EXPECT_EQ(CWBUnlockModule(), base);
}

TEST_F(CtrlTest, KeysPassTheViewFirstWhileItPans) {
    HWND worksheet = MakeWorksheet();
    CWBWindowView* view = ViewOf(worksheet);
    view->SetDisplayFlags(CWBView::kDisplayPanMode);
    MSG key{worksheet, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    // The key is consumed and ends the panning. The same message sent again finds no panning in
    // progress and is left for normal handling.
    EXPECT_TRUE(CWSWnd::FromHwndPermanent(worksheet)->PreTranslateMessage(&key));
    EXPECT_FALSE(view->IsPanning());
    EXPECT_FALSE(CWSWnd::FromHwndPermanent(worksheet)->PreTranslateMessage(&key));
}

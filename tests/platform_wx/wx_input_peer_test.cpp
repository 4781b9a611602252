// Real input under Xvfb, made by xdotool: keys and clicks reach the
// pre-translate hook before the window procedure.
#include "wx_dialog_test_support.h"
#include "wx_test_support.h"

#include <wx/frame.h>

#include <string>
#include <vector>

namespace {

class WxInputPeerTest : public WxWindowTest {
protected:
    void TearDown() override {
        SetPreTranslateHook(nullptr);
        WxWindowTest::TearDown();
    }

    // What the hook saw, with how many window messages were logged then.
    struct Seen {
        HWND hwnd;
        UINT message;
        size_t loggedBefore;
    };
    static inline std::vector<Seen> seen;
    static inline bool swallow = false;

    static BOOL Hook(MSG* msg) {
        seen.push_back({msg->hwnd, msg->message, Logged(msg->hwnd, msg->message).size()});
        return swallow ? TRUE : FALSE;
    }

    static size_t SeenCount(UINT message) {
        size_t n = 0;
        for (const Seen& s : seen)
            n += s.message == message ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(WxInputPeerTest, KeysAndClicksPassTheHookBeforeTheWindow) {
    HWND frame = MakeHostFrame(50, 50, 300, 200);
    HWND child = MakeChild(frame, 301, RECT{20, 20, 220, 160});
    ASSERT_TRUE(child);
    host->Raise();
    PumpFor(100);
    PointAt(child, 60, 50);
    SetFocus(child);
    PumpFor(100);
    seen.clear();
    log.clear();
    swallow = false;
    SetPreTranslateHook(Hook);

    RunXdotool({"key", "a"});
    ASSERT_TRUE(PumpUntil([&] { return !Logged(child, WM_KEYUP).empty(); }))
        << "no key reached the window";
    RunXdotool({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return !Logged(child, WM_LBUTTONUP).empty(); }))
        << "no click reached the window";
    for (UINT message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        ASSERT_EQ(SeenCount(message), Logged(child, message).size()) << std::hex << message;
        for (const Seen& s : seen)
            if (s.message == message) {
                EXPECT_EQ(s.hwnd, child);
                // Nothing of that kind reached the window before the hook.
                EXPECT_EQ(s.loggedBefore, 0u) << std::hex << message;
                break;
            }
    }
    ASSERT_EQ(Logged(child, WM_CHAR).size(), 1u);
    EXPECT_EQ(Logged(child, WM_CHAR)[0].wParam, static_cast<WPARAM>('a'));

    // Swallowed: the window sees neither the key nor the click.
    swallow = true;
    seen.clear();
    log.clear();
    RunXdotool({"key", "b"});
    RunXdotool({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return SeenCount(WM_LBUTTONUP) > 0 && SeenCount(WM_KEYUP) > 0; }));
    PumpFor(100);
    for (UINT message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_LBUTTONDOWN, WM_LBUTTONUP})
        EXPECT_TRUE(Logged(child, message).empty()) << std::hex << message;
}

TEST_F(WxInputPeerTest, ClicksOnDialogButtonsReachTheDialogProcedure) {
    using namespace wx_dialog_test;
    HWND dialog = MakeDialog(300, 200);
    ASSERT_TRUE(dialog);
    wxWindow* frame = WxWindowOf(dialog)->GetParent();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Raise();
    PumpFor(100);

    PointAt(GetDlgItem(dialog, kCancel), 40, 15);
    RunXdotool({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return !commands.empty(); })) << "the click did not arrive";
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, kCancel);
    EXPECT_EQ(commands[0].code, BN_CLICKED);
    EXPECT_EQ(commands[0].from, GetDlgItem(dialog, kCancel));

    // A real click on the automatic check box checks it in the core.
    commands.clear();
    PointAt(GetDlgItem(dialog, kCheck), 10, 12);
    RunXdotool({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return !commands.empty(); }));
    EXPECT_EQ(commands[0].id, kCheck);
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, kCheck), BM_GETCHECK, 0, 0), BST_CHECKED);

    // Enter with the focus on the check box presses the default button.
    commands.clear();
    RunXdotool({"key", "Return"});
    ASSERT_TRUE(PumpUntil([&] { return !commands.empty(); })) << "Enter pressed nothing";
    EXPECT_EQ(commands[0].id, kOk);
    EXPECT_EQ(commands[0].from, GetDlgItem(dialog, kOk));
    DestroyWindow(dialog);
    PumpFor(50);
}

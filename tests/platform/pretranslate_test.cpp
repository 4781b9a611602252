// The pre-translate hook: it sees posted and delivered input before any
// window and may swallow it; sent messages pass it by.
#include "window_test_support.h"

namespace {

class PreTranslateTest : public WindowTest {
protected:
    void TearDown() override {
        SetPreTranslateHook(nullptr);
        WindowTest::TearDown();
    }

    // What the hook saw, and whether it swallows.
    static inline std::vector<LoggedMessage> seen;
    static inline bool swallow = false;

    static BOOL Hook(MSG* msg) {
        seen.push_back({msg->hwnd, msg->message, msg->wParam, msg->lParam});
        // The hook comes before the window: nothing is logged for it yet.
        EXPECT_EQ(Count(msg->hwnd, msg->message), 0);
        return swallow ? TRUE : FALSE;
    }
};

} // namespace

TEST_F(PreTranslateTest, HookSeesInputFirstAndMaySwallowIt) {
    HWND top = MakeTop();
    HWND child = MakeChild(top, 1);
    Settle();
    SetFocus(child);
    ASSERT_EQ(SetPreTranslateHook(Hook), nullptr);

    struct Case {
        const char* name;
        std::function<void()> send;
        UINT message;
    };
    const Case cases[] = {
        {"posted key",
         [&] {
             PostMessage(child, WM_KEYDOWN, 'A', 1);
             backend().PumpMessages();
         },
         WM_KEYDOWN},
        {"posted character",
         [&] {
             PostMessage(child, WM_CHAR, 'a', 1);
             backend().PumpMessages();
         },
         WM_CHAR},
        {"delivered key", [&] { DeliverKeyInput(WM_KEYDOWN, VK_ESCAPE, 1); }, WM_KEYDOWN},
        {"delivered click",
         [&] {
             DeliverMouseInput(child, WM_LBUTTONDOWN, POINT{20, 30}, 0);
         },
         WM_LBUTTONDOWN},
        {"delivered wheel",
         [&] {
             DeliverMouseInput(child, WM_MOUSEWHEEL, POINT{20, 30}, -120);
         },
         WM_MOUSEWHEEL},
    };
    for (bool swallowing : {false, true}) {
        swallow = swallowing;
        for (const Case& c : cases) {
            seen.clear();
            log.clear();
            c.send();
            ASSERT_EQ(seen.size(), 1u) << c.name;
            EXPECT_EQ(seen[0].hwnd, child) << c.name;
            EXPECT_EQ(seen[0].message, c.message) << c.name;
            EXPECT_EQ(Count(child, c.message), swallowing ? 0 : 1) << c.name;
        }
    }

    // Removing the hook restores delivery and answers the hook removed.
    EXPECT_EQ(SetPreTranslateHook(nullptr), &Hook);
    seen.clear();
    log.clear();
    DeliverKeyInput(WM_KEYDOWN, 'B', 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Count(child, WM_KEYDOWN), 1);
}

TEST_F(PreTranslateTest, SentAndNonInputMessagesPassItBy) {
    HWND top = MakeTop();
    Settle();
    swallow = true;
    seen.clear();
    SetPreTranslateHook(Hook);
    SendMessage(top, WM_KEYDOWN, 'A', 1);
    PostMessage(top, WM_USER + 5, 0, 0);
    backend().PumpMessages();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Count(top, WM_KEYDOWN), 1);
    EXPECT_EQ(Count(top, WM_USER + 5), 1);
}

TEST_F(PreTranslateTest, OneHookAtATimeChainsToThePrevious) {
    HWND top = MakeTop();
    Settle();
    SetFocus(top);
    static PreTranslateHook previous = nullptr;
    static int outerCalls = 0;
    swallow = false;
    seen.clear();
    outerCalls = 0;
    SetPreTranslateHook(Hook);
    // A later installer calls the hook it replaced from its own.
    previous = SetPreTranslateHook([](MSG* msg) -> BOOL {
        ++outerCalls;
        return previous ? previous(msg) : FALSE;
    });
    EXPECT_EQ(previous, &Hook);
    DeliverKeyInput(WM_KEYUP, 'C', 1);
    EXPECT_EQ(outerCalls, 1);
    EXPECT_EQ(seen.size(), 1u);
    // ... and puts it back at its end.
    SetPreTranslateHook(previous);
    log.clear();
    DeliverKeyInput(WM_KEYUP, 'C', 1);
    EXPECT_EQ(outerCalls, 1);
    EXPECT_EQ(seen.size(), 2u);
}

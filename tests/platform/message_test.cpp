#include "window_test_support.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

class MessageTest : public WindowTest {};

TEST_F(MessageTest, SentRunsAtOncePostedWaitsForThePump) {
    HWND hwnd = MakeTop();
    answer = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message >= WM_USER)
            return static_cast<LRESULT>(wParam * 2);
        return std::nullopt;
    };
    Settle();
    EXPECT_TRUE(PostMessage(hwnd, WM_USER + 1, 1, 0));
    EXPECT_TRUE(PostMessage(hwnd, WM_USER + 2, 2, 0));
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 3, 21, 0), 42);
    EXPECT_EQ(MessagesTo(hwnd), std::vector<UINT>{WM_USER + 3});

    EXPECT_EQ(backend().PumpMessages(), 2);
    EXPECT_EQ(MessagesTo(hwnd), (std::vector<UINT>{WM_USER + 3, WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(backend().PumpMessages(), 0);
}

TEST_F(MessageTest, PostsFromOtherThreadsRunOnTheOwningThread) {
    HWND hwnd = MakeTop();
    Settle();
    const auto owner = std::this_thread::get_id();
    bool allOnOwner = true;
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_APP)
            allOnOwner = allOnOwner && std::this_thread::get_id() == owner;
        return std::nullopt;
    };
    std::thread worker([&] {
        for (WPARAM i = 0; i < 100; ++i)
            PostMessage(hwnd, WM_APP, i, 0);
    });
    worker.join();
    EXPECT_TRUE(log.empty());
    backend().PumpMessages();
    auto got = Only({WM_APP});
    ASSERT_EQ(got.size(), 100u);
    for (WPARAM i = 0; i < 100; ++i)
        EXPECT_EQ(got[i].wParam, i);
    EXPECT_TRUE(allOnOwner);
}

TEST_F(MessageTest, GetMessageWaitsForAPostAndEndsAtQuit) {
    HWND hwnd = MakeTop();
    Settle();
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PostMessage(hwnd, WM_APP + 1, 5, 6);
    });
    MSG msg{};
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    worker.join();
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.message, WM_APP + 1);
    EXPECT_EQ(msg.lParam, 6);

    PostQuitMessage(3);
    PostMessage(hwnd, WM_APP + 2, 0, 0);
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE); // posted messages come first
    EXPECT_EQ(msg.message, WM_APP + 2);
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageTest, PeekFiltersByWindowAndRange) {
    HWND a = MakeTop();
    HWND b = MakeTop();
    PostMessage(a, WM_APP + 1, 0, 0);
    PostMessage(b, WM_APP + 2, 0, 0);
    PostMessage(a, WM_KEYDOWN, VK_F2, 0);
    EXPECT_TRUE(GetInputState());

    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_APP + 2);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_FALSE(GetInputState());
    EXPECT_FALSE(PeekMessage(&msg, a, WM_APP + 2, WM_APP + 2, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_APP + 1); // still first in the queue
}

TEST_F(MessageTest, RegisteredMessagesShareNumbersByNameWhateverTheCase) {
    UINT wheel = RegisterWindowMessage("MSH_SCROLL_LINES_MSG");
    EXPECT_GE(wheel, 0xC000u);
    EXPECT_LE(wheel, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("msh_scroll_lines_msg"), wheel);
    EXPECT_NE(RegisterWindowMessage("HarbinlowOtherMessage"), wheel);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

namespace {

struct Record {
    static inline int live = 0;
    int value;
    explicit Record(int v) : value(v) { ++live; }
    ~Record() { --live; }
};

} // namespace

TEST_F(MessageTest, HeapPayloadsAreFreedExactlyOnceWhateverHappens) {
    HWND hwnd = MakeTop();
    int received = 0;
    answer = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_USER + 1) {
            std::unique_ptr<Record> record(
                reinterpret_cast<Record*>(lParam)); // the receiver owns it
            received = record->value;
            return 0;
        }
        return std::nullopt;
    };
    // Delivered: the receiver frees it.
    EXPECT_TRUE(PostOwnedMessage(hwnd, WM_USER + 1, 1, std::make_unique<Record>(7)));
    EXPECT_EQ(Record::live, 1);
    backend().PumpMessages();
    EXPECT_EQ(received, 7);
    EXPECT_EQ(Record::live, 0);

    // The window goes before the message is taken: the queue frees it.
    EXPECT_TRUE(PostOwnedMessage(hwnd, WM_USER + 1, 1, std::make_unique<Record>(8)));
    DestroyWindow(hwnd);
    EXPECT_EQ(Record::live, 0);
    backend().PumpMessages();
    EXPECT_EQ(received, 7);

    // A foreign window: refused and freed at once.
    EXPECT_FALSE(PostOwnedMessage(hwnd, WM_USER + 1, 1, std::make_unique<Record>(9)));
    EXPECT_EQ(Record::live, 0);

    // A posting thread that ends before the owner pumps changes nothing.
    HWND other = MakeTop();
    std::thread([&] {
        PostOwnedMessage(other, WM_USER + 1, 1, std::make_unique<Record>(10));
    }).join();
    EXPECT_EQ(Record::live, 1);
    backend().PumpMessages();
    EXPECT_EQ(received, 10);
    EXPECT_EQ(Record::live, 0);
}

TEST_F(MessageTest, DefaultHandlingOfTextCloseWheelAndCursor) {
    HWND parent = MakeTop();
    HWND child = MakeChild(parent, 1);
    ASSERT_TRUE(SetWindowText(child, "Form T2"));
    char text[5];
    EXPECT_EQ(GetWindowText(child, text, sizeof text), 4); // cut to the buffer
    EXPECT_STREQ(text, "Form");
    EXPECT_EQ(GetWindowTextLength(child), 7);
    EXPECT_EQ(FindWindow(kClass, "TOP"), parent);
    EXPECT_EQ(FindWindow(kClass, "nothing"), nullptr);

    log.clear();
    SendMessage(child, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(Count(parent, WM_MOUSEWHEEL), 1);

    SetCursor(nullptr);
    EXPECT_TRUE(SendMessage(child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child),
                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(Count(parent, WM_SETCURSOR), 1); // the parent is asked first
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(SystemCursorId(GetCursor()), 32512);
    EXPECT_EQ(backend().CursorShape(), GetCursor());

    SetCapture(child);
    SendMessage(child, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);

    PostMessage(parent, WM_CLOSE, 0, 0);
    backend().PumpMessages();
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
}

namespace {

class ClaimingBackend : public HeadlessBackend {
public:
    bool DefaultProcessing(HWND, UINT message, WPARAM, LPARAM, LRESULT* result) override {
        if (message != WM_CLOSE)
            return false;
        ++claimed;
        *result = 77;
        return true;
    }
    int claimed = 0;
};

} // namespace

TEST_F(MessageTest, BackendRunsItsOwnDefaultFirst) {
    ClaimingBackend claiming;
    SetWindowBackend(&claiming);
    HWND hwnd = MakeTop();
    EXPECT_TRUE(claiming.HasNativeWindow(hwnd));
    EXPECT_EQ(SendMessage(hwnd, WM_CLOSE, 0, 0), 77);
    EXPECT_EQ(claiming.claimed, 1);
    EXPECT_TRUE(IsWindow(hwnd)); // the toolkit kept it
    DestroyWindow(hwnd);
    SetWindowBackend(nullptr);
}

TEST_F(MessageTest, ForgedTimerMessageDoesNotCallItsProcedure) {
    static int calls = 0;
    TIMERPROC proc = [](HWND, UINT, UINT_PTR, DWORD) { ++calls; };
    HWND hwnd = MakeTop();
    PostMessage(hwnd, WM_TIMER, 5, reinterpret_cast<LPARAM>(proc));
    backend().PumpMessages();
    EXPECT_EQ(calls, 0);
}

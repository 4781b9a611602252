#include "window_test_support.h"

#include <set>

class WindowLifecycleTest : public WindowTest {};

TEST_F(WindowLifecycleTest, CreationSendsNcCreateCreateSizeMoveThenShows) {
    HWND parent = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
    int param = 42;
    CREATESTRUCT seen{};
    answer = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            seen = *reinterpret_cast<CREATESTRUCT*>(lParam);
        return std::nullopt;
    };
    log.clear();
    HWND child = CreateWindowEx(WS_EX_CLIENTEDGE, kClass, "Sheet", WS_CHILD | WS_VISIBLE, 30, 40,
                                200, 100, parent, reinterpret_cast<HMENU>(7), nullptr, &param);
    ASSERT_NE(child, nullptr);

    std::vector<UINT> expected{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW};
    auto got = Only({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW});
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].message, expected[i]) << i;
        EXPECT_EQ(got[i].hwnd, child);
    }
    // The client area lies inside the 2-pixel client edge.
    EXPECT_EQ(got[2].lParam, MAKELPARAM(196, 96));
    EXPECT_EQ(got[3].lParam, MAKELPARAM(32, 42));
    EXPECT_EQ(got[4].wParam, static_cast<WPARAM>(TRUE));

    EXPECT_EQ(seen.lpCreateParams, &param);
    EXPECT_EQ(seen.hwndParent, parent);
    EXPECT_EQ(seen.hMenu, reinterpret_cast<HMENU>(7));
    EXPECT_EQ(Box(seen.x, seen.y, seen.cx, seen.cy), Box(30, 40, 200, 100));
    EXPECT_STREQ(seen.lpszName, "Sheet");
    EXPECT_EQ(seen.dwExStyle, WS_EX_CLIENTEDGE);

    char title[16];
    EXPECT_EQ(GetWindowText(child, title, sizeof title), 5);
    EXPECT_STREQ(title, "Sheet");
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(GetDlgItem(parent, 7), child);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(backend().HasNativeWindow(child));
    EXPECT_TRUE(backend().NativeWindowVisible(child));
}

TEST_F(WindowLifecycleTest, DestroyGoesParentFirstThenNcDestroyChildrenFirst) {
    HWND p = MakeTop();
    HWND a = MakeChild(p, 1);
    HWND a1 = MakeChild(a, 11);
    HWND b = MakeChild(p, 2);
    bool childrenAliveDuringParentDestroy = false;
    answer = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == p && message == WM_DESTROY)
            childrenAliveDuringParentDestroy = IsWindow(a) && IsWindow(a1) && IsWindow(b);
        return std::nullopt;
    };
    log.clear();
    ASSERT_TRUE(DestroyWindow(p));

    std::vector<LoggedMessage> expected{{p, WM_DESTROY, 0, 0},    {a, WM_DESTROY, 0, 0},
                                        {a1, WM_DESTROY, 0, 0},   {b, WM_DESTROY, 0, 0},
                                        {a1, WM_NCDESTROY, 0, 0}, {a, WM_NCDESTROY, 0, 0},
                                        {b, WM_NCDESTROY, 0, 0},  {p, WM_NCDESTROY, 0, 0}};
    EXPECT_EQ(Only({WM_DESTROY, WM_NCDESTROY}), expected);
    EXPECT_TRUE(childrenAliveDuringParentDestroy);
    for (HWND hwnd : {p, a, a1, b}) {
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_FALSE(backend().HasNativeWindow(hwnd));
    }
}

TEST_F(WindowLifecycleTest, RefusedCreationEndsWithTheRightMessages) {
    struct Case {
        UINT refusing;
        LRESULT answer;
        std::vector<UINT> after; // what follows the refusal
    } cases[] = {
        {WM_NCCREATE, FALSE, {WM_NCDESTROY}},
        {WM_CREATE, -1, {WM_DESTROY, WM_NCDESTROY}},
    };
    for (const Case& c : cases) {
        answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == c.refusing)
                return c.answer;
            return std::nullopt;
        };
        log.clear();
        EXPECT_EQ(MakeTop(), nullptr) << c.refusing;
        ASSERT_FALSE(log.empty());
        HWND tried = log.front().hwnd;
        std::vector<UINT> messages = MessagesTo(tried);
        auto refusal = std::find(messages.begin(), messages.end(), c.refusing);
        ASSERT_NE(refusal, messages.end());
        EXPECT_EQ(std::vector<UINT>(refusal + 1, messages.end()), c.after) << c.refusing;
        EXPECT_FALSE(IsWindow(tried));
    }
}

TEST_F(WindowLifecycleTest, ReleasedHandlesStayForeignAndAreNeverReused) {
    std::set<HWND> seen;
    std::vector<HWND> released;
    for (int i = 0; i < 500; ++i) {
        HWND hwnd = MakeTop();
        ASSERT_NE(hwnd, nullptr);
        EXPECT_TRUE(seen.insert(hwnd).second) << "handle given out twice";
        ASSERT_TRUE(SetWindowKind(hwnd, 0x47525843));
        ASSERT_TRUE(SetWindowObject(hwnd, &seen));
        ASSERT_TRUE(DestroyWindow(hwnd));
        released.push_back(hwnd);
    }
    HWND live = MakeTop();
    EXPECT_EQ(seen.count(live), 0u);
    for (HWND old : {released.front(), released[250], released.back()}) {
        EXPECT_FALSE(IsWindow(old));
        EXPECT_EQ(GetWindowKind(old), 0u);
        EXPECT_EQ(GetWindowObject(old), nullptr);
        SetLastError(0);
        EXPECT_EQ(SendMessage(old, WM_USER, 1, 2), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        EXPECT_FALSE(PostMessage(old, WM_USER, 0, 0));
        EXPECT_FALSE(SetWindowText(old, "x"));
        EXPECT_FALSE(DestroyWindow(old));
        EXPECT_FALSE(ShowWindow(old, SW_SHOW));
        EXPECT_EQ(SetTimer(old, 1, 50, nullptr), 0u);
        EXPECT_EQ(GetParent(old), nullptr);
    }
    EXPECT_EQ(GetWindowKind(live), 0u);
}

TEST_F(WindowLifecycleTest, OwnedPopupsGoBeforeTheirOwner) {
    HWND owner = MakeTop(WS_OVERLAPPEDWINDOW);
    HWND popup = CreateWindowEx(0, kClass, "popup", WS_POPUP, 0, 0, 50, 50, owner, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetParent(popup), owner);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    log.clear();
    DestroyWindow(owner);
    std::vector<LoggedMessage> expected{{popup, WM_DESTROY, 0, 0},
                                        {popup, WM_NCDESTROY, 0, 0},
                                        {owner, WM_DESTROY, 0, 0},
                                        {owner, WM_NCDESTROY, 0, 0}};
    EXPECT_EQ(Only({WM_DESTROY, WM_NCDESTROY}), expected);
}

TEST_F(WindowLifecycleTest, WindowMayDestroyItselfWhileHandlingAMessage) {
    HWND hwnd = MakeTop();
    answer = [](HWND self, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 1) {
            DestroyWindow(self);
            return 5;
        }
        return std::nullopt;
    };
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 1, 0, 0), 5);
    EXPECT_FALSE(IsWindow(hwnd));
    // The default handling of WM_CLOSE destroys too.
    HWND other = MakeTop();
    SendMessage(other, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(other));
}

TEST_F(WindowLifecycleTest, ClassesAreNamedCaseInsensitivelyAndKeptWhileUsed) {
    WNDCLASS wc{};
    wc.lpfnWndProc = LoggingProc;
    wc.lpszClassName = kClass;
    SetLastError(0);
    EXPECT_EQ(RegisterClass(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    HWND hwnd = CreateWindowEx(0, "harbinlowtestwindow", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    char name[64];
    GetClassName(hwnd, name, sizeof name);
    EXPECT_STREQ(name, kClass);

    WNDCLASS fresh{};
    fresh.lpfnWndProc = LoggingProc;
    fresh.lpszClassName = "HarbinlowShortLived";
    ATOM atom = RegisterClass(&fresh);
    ASSERT_GE(atom, 0xC000);
    HWND user = CreateWindowEx(0, MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(UnregisterClass("HarbinlowShortLived", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    DestroyWindow(user);
    EXPECT_TRUE(UnregisterClass("HARBINLOWSHORTLIVED", nullptr));
    EXPECT_EQ(CreateWindowEx(0, "HarbinlowShortLived", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    DestroyWindow(hwnd);
}

TEST_F(WindowLifecycleTest, ChildWithoutParentIsRefused) {
    SetLastError(0);
    EXPECT_EQ(
        CreateWindowEx(0, kClass, "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
    EXPECT_TRUE(log.empty());
}

namespace {
LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 3)
        return 99;
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    return CallWindowProc(previous, hwnd, message, wParam, lParam);
}
} // namespace

TEST_F(WindowLifecycleTest, WindowLongsSubclassAndExtraBytes) {
    HWND hwnd = MakeTop();
    LONG_PTR old = SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass));
    EXPECT_EQ(old, reinterpret_cast<LONG_PTR>(LoggingProc));
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_USERDATA, old), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), old);

    log.clear();
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 3, 0, 0), 99);
    EXPECT_TRUE(log.empty());
    SendMessage(hwnd, WM_USER + 4, 0, 0);
    EXPECT_EQ(MessagesTo(hwnd), std::vector<UINT>{WM_USER + 4});

    // 16 extra bytes: offsets 0 and 8 hold a pointer-sized value, 9 does not.
    EXPECT_EQ(SetWindowLongPtr(hwnd, 8, 1234), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 8), 1234);
    EXPECT_EQ(SetWindowLong(hwnd, 12, 7), 0);
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 9), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & static_cast<LONG>(WS_POPUP),
              static_cast<LONG>(WS_POPUP));
}

TEST_F(WindowLifecycleTest, AdoptedNativeWindowParentsCoreWindows) {
    int native = 0;
    HWND host = AdoptNativeWindow(&native, nullptr, LoggingProc, WS_VISIBLE, {0, 0, 300, 200});
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(BackendWindowOf(host), &native);
    EXPECT_TRUE(log.empty()); // no creation messages for an adopted window
    HWND child = MakeChild(host, 3);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), host);
    SendMessage(host, WM_USER, 0, 0);
    EXPECT_EQ(Count(host, WM_USER), 1);
    log.clear();
    DestroyWindow(host);
    EXPECT_EQ(MessagesTo(child), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowLifecycleTest, OnlyTheOwningThreadChangesAWindow) {
    HWND hwnd = MakeTop();
    DWORD error = 0;
    BOOL destroyed = TRUE;
    LRESULT sent = 1;
    std::thread other([&] {
        destroyed = DestroyWindow(hwnd);
        error = GetLastError();
        sent = SendMessage(hwnd, WM_USER, 0, 0);
    });
    other.join();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(error, ERROR_WINDOW_OF_OTHER_THREAD);
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(Count(hwnd, WM_USER), 0);
}

// Classes registered as copies of the built-in controls (GetClassInfo, then
// RegisterClass with a procedure of their own) keep the control's kind.
#include "window_test_support.h"

#include "platform/responder.h"

namespace {

class CopiedClassTest : public WindowTest {
protected:
    // Registers `name` as a copy of `builtIn` whose procedure logs and
    // passes everything on to the built-in procedure.
    static void RegisterCopy(const char* builtIn, const char* name, WNDPROC* original) {
        WNDCLASS wc{};
        ASSERT_TRUE(GetClassInfo(nullptr, builtIn, &wc));
        *original = wc.lpfnWndProc;
        wc.lpfnWndProc = CopyProc;
        wc.lpszClassName = name;
        RegisterClass(&wc); // once per process; later calls find it there
    }
    static LRESULT CopyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        log.push_back({hwnd, message, wParam, lParam});
        char name[32] = {};
        GetClassName(hwnd, name, sizeof name);
        WNDPROC original = std::string(name) == "TEST_SCRLBAR" ? scrollBarProc : buttonProc;
        return CallWindowProc(original, hwnd, message, wParam, lParam);
    }
    static inline WNDPROC scrollBarProc = nullptr;
    static inline WNDPROC buttonProc = nullptr;
};

} // namespace

TEST_F(CopiedClassTest, CopiesAreShownAsTheControlTheyCopy) {
    RegisterCopy("SCROLLBAR", "TEST_SCRLBAR", &scrollBarProc);
    RegisterCopy("BUTTON", "TEST_BUTTON", &buttonProc);
    HWND top = MakeTop();
    HWND bar = CreateWindowEx(0, "TEST_SCRLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17,
                              100, top, reinterpret_cast<HMENU>(3), nullptr, nullptr);
    HWND button = CreateWindowEx(0, "TEST_BUTTON", "Go", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                                 30, 0, 80, 25, top, reinterpret_cast<HMENU>(4), nullptr, nullptr);
    HWND plain = MakeChild(top, 5);
    ASSERT_TRUE(bar && button && plain);
    EXPECT_EQ(backend().NativeClass(bar), "SCROLLBAR");
    EXPECT_EQ(backend().NativeClass(button), "BUTTON");
    EXPECT_EQ(backend().NativeClass(plain), "");

    // The copied bar keeps a scroll bar's state through its own procedure.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 200, 40, 120, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 120);
    EXPECT_EQ(Count(bar, SBM_SETSCROLLINFO), 1);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 120);
    // The user's arrow click reaches the parent.
    log.clear();
    DeliverScrollAction(bar, SB_CTL, SB_LINEDOWN, 0);
    auto scrolls = Only({WM_VSCROLL});
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].hwnd, top);
    EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_LINEDOWN);
    EXPECT_EQ(scrolls[0].lParam, reinterpret_cast<LPARAM>(bar));

    // A copied button clicks as a button does.
    log.clear();
    SendMessage(button, BM_CLICK, 0, 0);
    auto commands = Only({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(4, BN_CLICKED));
}

TEST_F(CopiedClassTest, AClassOfItsOwnIsNoCopy) {
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(nullptr, "SCROLLBAR", &wc));
    wc.lpfnWndProc = DefWindowProc;
    wc.style |= CS_OWNDC; // another style: not a copy
    wc.lpszClassName = "TEST_NOT_A_COPY";
    RegisterClass(&wc);
    HWND top = MakeTop();
    HWND hwnd = CreateWindowEx(0, "TEST_NOT_A_COPY", "", WS_CHILD, 0, 0, 10, 10, top, nullptr,
                               nullptr, nullptr);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(backend().NativeClass(hwnd), "");
}

/*
 * Tests how CWSWnd objects and window handles are tied together, using real windows. Creation puts
 * the object in the permanent map by the first message, messages then run through its virtual
 * WindowProc, and the end of either the object or the window removes the entry. Handles without an
 * object get temporary ones instead. Further tests cover disabling a chain of owners, the scroll
 * bar class, dispatch without a window, and class registration at library start-up.
 */
#include "engine/GRX.h"
#include "engine/core/window/ws_wnd.h"
#include "private_folders.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The system refuses to unregister a class that still has windows, so each test has to be rid of
// its own before TearDown. Local window objects are destroyed by then.
class EngineWindowTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineWindowClasses(); }
    void TearDown() override { UnregisterEngineWindowClasses(); }
};

// Records what reaches it.
class RecordingWnd : public CWSWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Looked up on the first message alone, before the base class runs, so it shows that the
        // map entry was made before WM_NCCREATE was delivered.
        if (messages.empty())
            firstSawItself = FromHwndPermanent(m_hWnd) == this;
        messages.push_back(message);
        return CWSWnd::WindowProc(message, wParam, lParam);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        // Claims 100 and declines the rest, giving tests both a handled and an unhandled command.
        return LOWORD(wParam) == 100;
    }
    std::vector<UINT> messages;
    std::vector<UINT> commands;
    bool firstSawItself = false;
};

// Deletes itself while it handles WM_USER.
class SelfDeletingWnd : public CWSWnd {
public:
    // The flag belongs to the test and must outlive the object, since the destructor writes
    // through it.
    explicit SelfDeletingWnd(bool* gone) : m_gone(gone) {}
    ~SelfDeletingWnd() override { *m_gone = true; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER) {
            // No member may be used after this; the constant result still has to travel back
            // through the window procedure to SendMessage.
            delete this;
            return 42;
        }
        return CWSWnd::WindowProc(message, wParam, lParam);
    }

private:
    bool* m_gone;
};

// Makes a window of the engine's class with no C++ object behind it. The class must be registered,
// and the caller destroys the window.
HWND PlainWindow(HWND parent = nullptr, DWORD style = WS_OVERLAPPED) {
    return CreateWindowEx(0, "GRX_WIN", "", style, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
}

} // namespace

TEST_F(EngineWindowTest, CreationChainAttachesTheObjectOnTheFirstMessage) {
    RecordingWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, nullptr, "test", WS_OVERLAPPED, 0, 0, 100, 80, nullptr, nullptr, nullptr));
    ASSERT_NE(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWSWnd::FromHwndPermanent(wnd.m_hWnd), &wnd);
    ASSERT_FALSE(wnd.messages.empty());
    EXPECT_EQ(wnd.messages.front(), WM_NCCREATE);
    EXPECT_TRUE(wnd.firstSawItself);
    char className[32] = {};
    GetClassName(wnd.m_hWnd, className, sizeof className);
    EXPECT_STREQ(className, "GRX_WIN");

    // Kept because destruction clears m_hWnd, and the map is queried with the old handle
    // afterwards.
    HWND hwnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr); // WM_NCDESTROY detached it
    EXPECT_EQ(CWSWnd::FromHwndPermanent(hwnd), nullptr);
}

TEST_F(EngineWindowTest, FailedCreationLeavesNoWindowAndNoChainEntry) {
    RecordingWnd wnd;
    // An unknown class fails before any message is sent, so no WM_NCCREATE arrives to take the
    // object off the creation chain.
    EXPECT_FALSE(wnd.CreateEx(0, "NO_SUCH_CLASS", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    HWND plain = PlainWindow(); // would take the object if it were still chained
    EXPECT_EQ(CWSWnd::FromHwndPermanent(plain), nullptr);
    DestroyWindow(plain);
}

TEST_F(EngineWindowTest, CommandsReachOnCommandAndSelfDrawingChildrenAnswerDrawItem) {
    RecordingWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr));
    EXPECT_EQ(SendMessage(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(100, 0), 0), 0);
    SendMessage(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(7, 0), 0);
    EXPECT_EQ(parent.commands, (std::vector<UINT>{100, 7}));

    CWSWnd child;
    // The style lacks WS_CHILD, yet the checks below expect a child with id 5, so Create itself
    // has to make it one.
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 20, 20}, &parent, 5));
    EXPECT_EQ(GetParent(child.m_hWnd), parent.m_hWnd);
    EXPECT_EQ(GetDlgCtrlID(child.m_hWnd), 5);
    EXPECT_EQ(parent.GetDlgItem(5), &child);
    DRAWITEMSTRUCT item{};
    item.hwndItem = child.m_hWnd;
    EXPECT_EQ(SendMessage(parent.m_hWnd, WM_DRAWITEM, 5, reinterpret_cast<LPARAM>(&item)), 0);
    // Nothing else changes between the two sends, so the answer goes from 0 to 1 because of this
    // flag.
    child.m_flags |= WSWND_OWNER_DRAW;
    EXPECT_EQ(SendMessage(parent.m_hWnd, WM_DRAWITEM, 5, reinterpret_cast<LPARAM>(&item)), 1);
}

TEST_F(EngineWindowTest, SettingChangeSetsTheGlobalFlag) {
    CWSWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr));
    // The flag is global and may be left over from earlier, so it is cleared before the message is
    // sent.
    g_wsSettingsChanged = FALSE;
    SendMessage(wnd.m_hWnd, WM_SETTINGCHANGE, 0, 0);
    EXPECT_TRUE(g_wsSettingsChanged);
}

TEST_F(EngineWindowTest, ObjectDeletedInsideItsWindowProcIsNotTouchedAgain) {
    bool gone = false;
    // On the heap because the object deletes itself; the pointer dangles once WM_USER has been
    // sent, hence the copied handle.
    auto* wnd = new SelfDeletingWnd(&gone);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr));
    HWND hwnd = wnd->m_hWnd;
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 42);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(IsWindow(hwnd)); // the permanent owner destroyed its window
    EXPECT_EQ(CWSWnd::FromHwndPermanent(hwnd), nullptr);
}

TEST_F(EngineWindowTest, DestroyingTheObjectDestroysItsWindow) {
    HWND hwnd;
    {
        CWSWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr));
        hwnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CWSWnd::FromHwndPermanent(hwnd), nullptr);
}

TEST_F(EngineWindowTest, NinthUnregisteredHandleGetsTheFirstTemporaryAgain) {
    // Eight temporaries are used in turn, so index 8 comes back to the object of index 0, which
    // now carries another handle. A pointer from FromHwnd is therefore good for short use, not for
    // keeping.
    std::vector<HWND> windows;
    std::vector<CWSWnd*> temporaries;
    for (int i = 0; i < 9; ++i) {
        windows.push_back(PlainWindow());
        temporaries.push_back(CWSWnd::FromHwnd(windows.back()));
        EXPECT_EQ(temporaries.back()->m_hWnd, windows.back());
        EXPECT_EQ(CWSWnd::FromHwndPermanent(windows.back()), nullptr);
    }
    for (int i = 1; i < 8; ++i)
        EXPECT_NE(temporaries[i], temporaries[0]);
    EXPECT_EQ(temporaries[8], temporaries[0]);
    EXPECT_EQ(CWSWnd::FromHwnd(nullptr), nullptr);
    for (HWND hwnd : windows)
        DestroyWindow(hwnd);
}

TEST_F(EngineWindowTest, DisableStopsAtTheFirstDisabledOwnerAndEnableRestoresTheOthers) {
    HWND top = PlainWindow();
    HWND middle = PlainWindow(top, WS_CHILD);
    HWND bottom = PlainWindow(middle, WS_CHILD);
    HWND popup = PlainWindow(bottom == nullptr ? nullptr : top, WS_POPUP); // owned by top
    ASSERT_TRUE(top && middle && bottom && popup);

    // The result is the window where the walk stopped, or null if it got through, and must be
    // handed to EnableWindowAndOwners to undo the same stretch.
    EXPECT_EQ(DisableWindowAndOwners(bottom), nullptr); // all were enabled
    EXPECT_FALSE(IsWindowEnabled(top));
    EnableWindowAndOwners(bottom, nullptr);
    EXPECT_TRUE(IsWindowEnabled(top) && IsWindowEnabled(middle) && IsWindowEnabled(bottom));

    EnableWindow(middle, FALSE);
    EXPECT_EQ(DisableWindowAndOwners(bottom), middle);
    EXPECT_FALSE(IsWindowEnabled(bottom));
    EXPECT_TRUE(IsWindowEnabled(top)); // not reached
    // Passing middle ends the enabling there, so a window that was already disabled beforehand
    // stays disabled.
    EnableWindowAndOwners(bottom, middle);
    EXPECT_TRUE(IsWindowEnabled(bottom));
    EXPECT_FALSE(IsWindowEnabled(middle));

    EXPECT_EQ(DisableWindowAndOwners(popup), nullptr); // goes on to its owner
    EXPECT_FALSE(IsWindowEnabled(top));
    // The popup goes first because destroying top would also destroy the windows it owns; middle
    // and bottom go with top as its children.
    DestroyWindow(popup);
    DestroyWindow(top);
}

TEST_F(EngineWindowTest, ScrollBarObjectPassesWhatItLeavesToTheSystemScrollBar) {
    CWSWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr));
    CWSScrollBar bar;
    ASSERT_TRUE(bar.Create(SBS_VERT, RECT{0, 0, 16, 100}, &parent, 9));
    EXPECT_EQ(CWSWnd::FromHwndPermanent(bar.m_hWnd), &bar);
    char className[32] = {};
    GetClassName(bar.m_hWnd, className, sizeof className);
    EXPECT_STREQ(className, "GRX_SCRLBAR");
    EXPECT_NE(bar.m_superProc, nullptr);
    // These calls send messages to the control, so reading 20 back, a position inside 0 to 50,
    // shows that they reached the system's scroll bar procedure through m_superProc.
    SetScrollRange(bar.m_hWnd, SB_CTL, 0, 50, FALSE);
    SetScrollPos(bar.m_hWnd, SB_CTL, 20, FALSE);
    EXPECT_EQ(GetScrollPos(bar.m_hWnd, SB_CTL), 20);
}

TEST_F(EngineWindowTest, DispatchToObjectUsesAFrameWithoutTheSystem) {
    // The object never gets a window, so the command can reach OnCommand only through the direct
    // call. The null m_frame afterwards shows that the frame lasts no longer than the dispatch.
    RecordingWnd wnd;
    EXPECT_EQ(CWSWnd::DispatchToObject(&wnd, WM_COMMAND, MAKEWPARAM(100, 0), 0), 0);
    EXPECT_EQ(wnd.commands, (std::vector<UINT>{100}));
    EXPECT_EQ(wnd.m_frame, nullptr);
    EXPECT_EQ(wnd.DefaultProc(), 0); // no message being handled
}

// A plain TEST, since the fixture would register the classes itself and hide whether
// GRXLibraryAttach does.
TEST(EngineWindowClassesTest, StartUpRegistersBothClassesAndShutDownRemovesThem) {
    PrivateFolders folders;
    WNDCLASS wc{};
    ASSERT_TRUE(GRXLibraryAttach());
    EXPECT_TRUE(GetClassInfo(EngineInstance(), "GRX_WIN", &wc));
    EXPECT_EQ(wc.lpfnWndProc, &WSWndProc);
    // Without a class brush the default handling of WM_ERASEBKGND paints nothing, which leaves the
    // background to the window's own drawing.
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_TRUE(GetClassInfo(EngineInstance(), "GRX_SCRLBAR", &wc));
    EXPECT_EQ(wc.lpfnWndProc, &WSWndProc);
    GRXLibraryDetach();
    EXPECT_FALSE(GetClassInfo(EngineInstance(), "GRX_WIN", &wc));
    EXPECT_FALSE(GetClassInfo(EngineInstance(), "GRX_SCRLBAR", &wc));
}

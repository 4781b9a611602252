// Hosting windows in the toolkit: a painted window with native children
// settles, and a modal loop started while the backend drains its queue
// keeps the toolkit running.
#include "wx_test_support.h"

#include "platform/responder.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/window.h>

#include <glib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts the paint events the toolkit sends a window, ahead of the
// window's own handler; the count lives as long as the window.
void CountPaints(wxWindow* window, int* count) {
    window->Bind(wxEVT_PAINT, [count](wxPaintEvent& event) {
        ++*count;
        event.Skip();
    });
}

} // namespace

TEST_F(WxWindowTest, AnIdleTopLevelWindowAndItsChildrenPaintOnce) {
    // A top-level window holding a child window that holds scroll-bar
    // controls, as a worksheet sits in a program's window: once painted,
    // nothing paints again until something is invalidated.
    HWND top = CreateWindowEx(0, kClass, "Idle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 420,
                              320, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top);
    HWND child = MakeChild(top, 601, RECT{10, 10, 310, 210});
    ASSERT_TRUE(child);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10 + 140 * i,
                                   170, 130, 17, child, reinterpret_cast<HMENU>(10 + i), nullptr,
                                   nullptr));
    int topPaints = 0;
    int childPaints = 0;
    CountPaints(WxWindowOf(top), &topPaints);
    CountPaints(WxWindowOf(child), &childPaints);
    ASSERT_TRUE(PumpUntil([&] { return !Logged(child, WM_PAINT).empty(); }));
    PumpFor(300);
    topPaints = 0;
    childPaints = 0;
    log.clear();
    PumpFor(1000);
    EXPECT_EQ(topPaints, 0) << "the toolkit kept painting the idle window";
    EXPECT_EQ(childPaints, 0) << "the toolkit kept painting the idle child";
    EXPECT_TRUE(Logged(top, WM_PAINT).empty());
    EXPECT_TRUE(Logged(child, WM_PAINT).empty());

    // An invalidation still paints, once.
    InvalidateRect(child, nullptr, TRUE);
    ASSERT_TRUE(PumpUntil([&] { return !Logged(child, WM_PAINT).empty(); }));
    PumpFor(300);
    EXPECT_EQ(Logged(child, WM_PAINT).size(), 1u);
    DestroyWindow(top);
    PumpFor(50);
}

namespace {

constexpr int kDrainDialogTemplate = 4601;
constexpr UINT kOpenLater = WM_USER + 1;
constexpr UINT kWatchdog = WM_USER + 2;
constexpr INT_PTR kEndedByClick = 7;
constexpr INT_PTR kEndedByWatchdog = -2;

struct DrainDialogRun {
    HWND dialog = nullptr;
    int toolkitPaints = 0;
    bool timerSeen = false;
    INT_PTR result = 0;
    bool returned = false;
};
DrainDialogRun g_drainRun;

INT_PTR DrainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        g_drainRun.dialog = dialog;
        // The timer fires, and the paint events come, only while the
        // toolkit runs.
        SetTimer(dialog, 1, 50, nullptr);
        WxWindowOf(dialog)->Bind(wxEVT_PAINT, [](wxPaintEvent& event) {
            ++g_drainRun.toolkitPaints;
            event.Skip();
        });
        return TRUE;
    case WM_TIMER:
        g_drainRun.timerSeen = true;
        // Once painted, the dialog is ended by a click on its native OK
        // button, which the toolkit delivers while the modal loop waits.
        if (g_drainRun.toolkitPaints > 0) {
            KillTimer(dialog, 1);
            wxTheApp->CallAfter([dialog] {
                wxWindow* ok = WxWindowOf(GetDlgItem(dialog, IDOK));
                wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
                click.SetEventObject(ok);
                ok->ProcessWindowEvent(click);
            });
        }
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            EndDialog(dialog, kEndedByClick);
        return TRUE;
    case kWatchdog:
        EndDialog(dialog, kEndedByWatchdog);
        return TRUE;
    default:
        return FALSE;
    }
}

// The window whose posted message opens the dialog: its handler queues a
// toolkit event and lets time pass, so that the backend's drain, peeking
// for the next message, meets the event inside its yield.
LRESULT CALLBACK DrainOpenerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kOpenLater) {
        wxTheApp->CallAfter([] {
            g_drainRun.result = DialogBoxParam("WxHostingTest", kDrainDialogTemplate, nullptr,
                                               DrainDialogProc, 0);
            g_drainRun.returned = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

TEST_F(WxWindowTest, AModalDialogOpenedDuringADrainPaintsAndEnds) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.title = "Opened during a drain";
    t.rect = RECT{300, 200, 520, 330};
    t.items.push_back({"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE, {10, 80, 100, 110}});
    RegisterDialogTemplate("WxHostingTest", kDrainDialogTemplate, t);
    WNDCLASS wc{};
    wc.lpfnWndProc = DrainOpenerProc;
    wc.lpszClassName = "HarbinlowWxDrainOpener";
    RegisterClass(&wc);
    HWND frame = MakeHostFrame(40, 40, 200, 120);
    HWND opener = CreateWindowEx(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(opener);
    g_drainRun = DrainDialogRun{};

    // The program's main loop is active while it handles events.
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    {
        wxEventLoopActivator active(loop.get());
        // Should the dialog freeze, a thread ends it after a while.
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        std::thread watchdog([&] {
            std::unique_lock lock(mutex);
            if (!finished.wait_for(lock, std::chrono::seconds(6), [&] { return done; }))
                while (!g_drainRun.returned && !done) {
                    if (HWND dialog = g_drainRun.dialog)
                        PostMessage(dialog, kWatchdog, 0, 0);
                    finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; });
                }
        });
        // Two posted messages: the drain handles the first, then peeks for
        // the second while the toolkit event waits.
        PostMessage(opener, kOpenLater, 0, 0);
        PostMessage(opener, WM_NULL, 0, 0);
        const bool returned = PumpUntil([] { return g_drainRun.returned; }, 15000);
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        finished.notify_all();
        watchdog.join();
        ASSERT_TRUE(returned) << "the dialog never came back";
    }
    EXPECT_TRUE(g_drainRun.timerSeen) << "no timer reached the dialog";
    EXPECT_GT(g_drainRun.toolkitPaints, 0) << "the toolkit never painted the dialog";
    EXPECT_EQ(g_drainRun.result, kEndedByClick) << "the dialog did not end when clicked";
    PumpFor(50);
}
namespace {

// What GTK and GLib complain of (criticals, warnings) from the first call
// on, kept for the test and printed as ever.
std::vector<std::string>& ToolkitComplaints() {
    static std::vector<std::string> complaints;
    return complaints;
}

GLogWriterOutput KeepComplaint(GLogLevelFlags level, const GLogField* fields, gsize count,
                               gpointer data) {
    if ((level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0)
        for (gsize i = 0; i < count; ++i)
            if (std::string(fields[i].key) == "MESSAGE" && fields[i].length < 0)
                ToolkitComplaints().push_back(static_cast<const char*>(fields[i].value));
    return g_log_writer_default(level, fields, count, data);
}

void ListenToToolkitComplaints() {
    static const bool installed = [] {
        g_log_set_writer_func(KeepComplaint, nullptr, nullptr);
        return true;
    }();
    (void)installed;
    ToolkitComplaints().clear();
}

} // namespace

TEST_F(WxWindowTest, ScrollBarsPlacedBelowTheirArrowsWaitHiddenUntilTheyFit) {
    // GTK cannot lay a bar out smaller than its two arrows (it asserts): the
    // native bar is hidden while its window is smaller, as a worksheet's
    // bars are before its first layout, and shows again once it fits. The
    // worksheet's tab-scroll bar, two arrows and a pixel wide, fits.
    ListenToToolkitComplaints();
    HWND frame = MakeHostFrame(60, 60, 320, 220);
    const struct {
        DWORD style;
        SIZE size;
        bool shown;
    } cases[] = {
        {SBS_HORZ, {35, 18}, true},  {SBS_VERT, {17, 35}, true},  {SBS_HORZ, {200, 17}, true},
        {SBS_HORZ, {31, 17}, false}, {SBS_VERT, {17, 31}, false}, {SBS_HORZ, {10, 10}, false},
        {SBS_HORZ, {17, 1}, false},  {SBS_VERT, {1, 17}, false},  {SBS_VERT, {0, 0}, false},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.size.cx) + " x " + std::to_string(c.size.cy);
        HWND bar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | c.style, 5, 5, c.size.cx,
                                  c.size.cy, frame, nullptr, nullptr, nullptr);
        ASSERT_TRUE(bar) << name;
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 200, 40, 120, 0};
        SetScrollInfo(bar, SB_CTL, &info, TRUE);
        PumpFor(60);
        EXPECT_EQ(WxWindowOf(bar)->IsShown(), c.shown) << name;
        // Grown, it shows; placed below zero, it hides again.
        MoveWindow(bar, 5, 5, c.style == SBS_VERT ? 17 : 120, c.style == SBS_VERT ? 120 : 17, TRUE);
        PumpFor(60);
        EXPECT_TRUE(WxWindowOf(bar)->IsShown()) << name;
        MoveWindow(bar, 5, 5, -5, -3, TRUE);
        PumpFor(60);
        EXPECT_FALSE(WxWindowOf(bar)->IsShown()) << name;
        EXPECT_TRUE(IsWindowVisible(bar)) << name << ": the window itself stays shown";
        DestroyWindow(bar);
    }
    // A window's own bars, in a window smaller than their arrows.
    HWND small = MakeChild(frame, 602, RECT{150, 10, 190, 40}, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 5, 0};
    SetScrollInfo(small, SB_HORZ, &info, TRUE);
    SetScrollInfo(small, SB_VERT, &info, TRUE);
    PumpFor(100);
    EXPECT_EQ(ToolkitComplaints(), std::vector<std::string>{});
}

// The main frame's rules on a headless window: its end of creation, the
// timers on a fixed clock, the update check's worker and message, the status
// panes, what it records of its place, closing, and the open returns.
#include "shell_test_support.h"

#include "Ledgerly/forms/Sheet_main.h"
#include "engine/GRX.h"
#include "platform/oledatetime.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

class FrameCoreTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        frame = MakeFrameWindow();
        core = std::make_unique<MainFrameCore>(host, app, [this](bool silent, bool* needUpdate) {
            ++checks;
            silentChecks += silent ? 1 : 0;
            if (needUpdate)
                *needUpdate = checkFindsUpdate;
            return checkInstalls;
        });
        core->Attach(frame);
    }
    void TearDown() override {
        // The fake returns of a test are gone with its body.
        while (!core->Returns().empty())
            core->RemoveReturn(core->Returns().front());
        core->Destroy();
        core.reset();
        DestroyWindow(frame);
        ShellTest::TearDown();
    }
    // Waits for the worker and delivers what it posted.
    void FinishWorker() {
        while (core->UpdateCheckRunning())
            std::this_thread::yield();
        Pump();
    }
    const StatusPane& Pane(UINT indicator) { return *core->Panes().Find(indicator); }

    FakeFrameHost host;
    AppState app;
    HWND frame = nullptr;
    std::unique_ptr<MainFrameCore> core;
    std::atomic<int> checks{0};
    std::atomic<int> silentChecks{0};
    std::atomic<bool> checkFindsUpdate{false};
    bool checkInstalls = false;
};

TEST_F(FrameCoreTest, CreationMakesTheStartScreenAndAsksItToShowAndHide) {
    core->FinishCreate();
    ASSERT_NE(core->StartScreen(), nullptr);
    core->ShowStartScreen(true);
    core->ShowStartScreen(false);
    Pump();
    ASSERT_EQ(host.startScreenRequests.size(), 2u);
    EXPECT_EQ(host.startScreenRequests[0].wParam, 1u);
    EXPECT_EQ(host.startScreenRequests[0].lParam, 1);
    EXPECT_EQ(host.startScreenRequests[1].lParam, 0);
}

// Timer 3 fires every second until the frame shows, then starts the first
// check once; timer 2 starts one every hour while the frame shows.
TEST_F(FrameCoreTest, TheUpdateCheckWaitsForTheFrameThenRunsHourly) {
    core->FinishCreate();
    AdvanceClock(5000);
    FinishWorker();
    EXPECT_EQ(checks, 0);
    host.visible = true;
    AdvanceClock(1000);
    FinishWorker();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(silentChecks, 1);
    // Timer 3 has stopped: nothing more until the hour is up.
    AdvanceClock(3600000 - 6000 - 1);
    FinishWorker();
    EXPECT_EQ(checks, 1);
    AdvanceClock(1);
    FinishWorker();
    EXPECT_EQ(checks, 2);
    AdvanceClock(3600000);
    FinishWorker();
    EXPECT_EQ(checks, 3);
    // A hidden frame starts no check.
    host.visible = false;
    AdvanceClock(3600000);
    FinishWorker();
    EXPECT_EQ(checks, 3);
}

TEST_F(FrameCoreTest, ATickFindingTheWorkerStillCheckingStartsNoOther) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<int> running{0};
    MainFrameCore slow(host, app, [&](bool, bool*) {
        ++running;
        std::unique_lock<std::mutex> lock(mutex);
        released.wait(lock, [&] { return release; });
        return false;
    });
    HWND slowFrame = MakeFrameWindow();
    slow.Attach(slowFrame);
    host.visible = true;
    slow.FinishCreate();
    AdvanceClock(1000);
    AdvanceClock(3600000);
    AdvanceClock(3600000);
    EXPECT_TRUE(slow.UpdateCheckRunning());
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    slow.Destroy(); // joins the worker
    EXPECT_EQ(running, 1);
    DestroyWindow(slowFrame);
}

TEST_F(FrameCoreTest, TheBusyFlagClearsHalfASecondAfterItIsSet) {
    core->SetBusy(true);
    EXPECT_TRUE(core->IsBusy());
    AdvanceClock(499);
    EXPECT_TRUE(core->IsBusy());
    AdvanceClock(1);
    EXPECT_FALSE(core->IsBusy());
    core->SetBusy(false);
    AdvanceClock(1000);
    EXPECT_FALSE(core->IsBusy());
}

TEST_F(FrameCoreTest, AFoundUpdateReachesTheFrameThroughItsMessage) {
    host.visible = true;
    checkFindsUpdate = true;
    core->FinishCreate();
    EXPECT_EQ(Pane(749).width, 20);
    AdvanceClock(1000);
    FinishWorker();
    EXPECT_TRUE(core->IsUpdateAvailable());
    EXPECT_EQ(Pane(749).width, 400);
    EXPECT_EQ(Pane(749).text,
              "Update available!!!  Restart Harbinlow or click Help>Check for Updates");
    EXPECT_GT(host.paneChanges, 0);
}

TEST_F(FrameCoreTest, OnlyTheUpdateCodeInTheLowWordSetsTheFlag) {
    const struct {
        WPARAM wParam;
        bool sets;
    } cases[] = {{0, false}, {2, false}, {0x10002, false}, {1, true}, {0x30001, true}};
    for (const auto& c : cases) {
        MainFrameCore fresh(host, app, [](bool, bool*) { return false; });
        HWND window = MakeFrameWindow();
        fresh.Attach(window);
        PostMessage(window, WM_USER + 1, c.wParam, 0);
        Pump();
        EXPECT_EQ(fresh.IsUpdateAvailable() != FALSE, c.sets) << c.wParam;
        EXPECT_EQ(fresh.Panes().Find(749)->width, c.sets ? 400 : 20) << c.wParam;
        DestroyWindow(window);
    }
}

TEST_F(FrameCoreTest, AMessageToADestroyedFrameIsDropped) {
    HWND gone = MakeFrameWindow();
    MainFrameCore other(host, app, [](bool, bool*) { return false; });
    other.Attach(gone);
    DestroyWindow(gone);
    EXPECT_FALSE(PostMessage(gone, WM_USER + 1, 1, 0));
    Pump();
    EXPECT_FALSE(other.IsUpdateAvailable());
}

TEST_F(FrameCoreTest, TheSubmittedPaneReadsTheActiveReturnsReferenceSheet) {
    FakeReturn maple(core.get(), "Maple Ltd");
    core->AddReturn(&maple);
    core->UpdateStatusBar(737);
    EXPECT_EQ(Pane(737).text, "This return has not been submitted electronically.");
    maple.texts[{15, 17}] = "123";
    maple.values[{15, 18}] = COleDateTime(2025, 3, 31, 0, 0, 0).m_dt;
    core->UpdateStatusBar(-1);
    EXPECT_EQ(Pane(737).text, "Submitted on Mar 31, 2025, Confirmation #: 123");
    // Refreshing only the update pane leaves the submitted one.
    maple.texts[{15, 17}] = "";
    core->UpdateStatusBar(749);
    EXPECT_EQ(Pane(737).text, "Submitted on Mar 31, 2025, Confirmation #: 123");
    // A return without its worksheet pane changes nothing.
    maple.hasDetailsView = false;
    core->UpdateStatusBar(-1);
    EXPECT_EQ(Pane(737).text, "Submitted on Mar 31, 2025, Confirmation #: 123");
}

// The frame's place is recorded only once the program has started, and never
// while it closes for an update.
TEST_F(FrameCoreTest, SizeAndMoveAreRecordedOnlyAfterTheStart) {
    const RECT place{10, 20, 1010, 720};
    core->RecordSize(SIZE_RESTORED, place);
    core->RecordMove(&place);
    EXPECT_EQ(app.options.frameRect, RECT{});

    app.started = 1;
    app.options.frameMaximized = 1;
    core->RecordSize(SIZE_RESTORED, place);
    EXPECT_EQ(app.options.frameRect, place);
    EXPECT_EQ(app.options.frameMaximized, 0);
    core->RecordSize(SIZE_MAXIMIZED, RECT{0, 0, 1280, 1024});
    EXPECT_EQ(app.options.frameMaximized, 1);
    EXPECT_EQ(app.options.frameRect, place);
    core->RecordSize(SIZE_MINIMIZED, RECT{0, 0, 160, 30});
    EXPECT_EQ(app.options.frameMaximized, 0);
    EXPECT_EQ(app.options.frameRect, place);
    const RECT moved{30, 40, 1030, 740};
    core->RecordMove(&moved);
    EXPECT_EQ(app.options.frameRect, moved);
    core->RecordMove(nullptr);
    EXPECT_EQ(app.options.frameRect, moved);

    checkInstalls = true;
    core->CheckForUpdatesCommand();
    ASSERT_TRUE(core->IsClosingForUpdate());
    core->RecordSize(SIZE_RESTORED, place);
    core->RecordMove(&place);
    EXPECT_EQ(app.options.frameRect, moved);
}

TEST_F(FrameCoreTest, AMoveReplacesTheActiveReturnsArrow) {
    FakeReturn maple(core.get());
    core->AddReturn(&maple);
    core->RecordMove(nullptr);
    EXPECT_EQ(maple.arrowPlacements, 1);
}

TEST_F(FrameCoreTest, OneReturnRefusingKeepsTheFrameOpen) {
    FakeReturn first(core.get(), "First"), second(core.get(), "Second");
    core->AddReturn(&first);
    core->AddReturn(&second); // the active one
    first.changed = second.changed = true;
    first.saveAnswer = FALSE;
    EXPECT_FALSE(core->QueryClose());
    EXPECT_EQ(second.prompts, 1); // asked first: it is active
    EXPECT_EQ(first.prompts, 1);
    EXPECT_FALSE(first.closing || second.closing);

    first.saveAnswer = TRUE;
    EXPECT_TRUE(core->QueryClose());
    EXPECT_TRUE(first.closing && second.closing);
}

TEST_F(FrameCoreTest, TheSwitchActivatesTheOtherOfTheFirstTwoReturns) {
    EXPECT_EQ(core->SwitchToOtherReturn(), nullptr);
    FakeReturn a(core.get(), "A"), b(core.get(), "B"), c(core.get(), "C");
    core->AddReturn(&a);
    EXPECT_EQ(core->SwitchToOtherReturn(), &a);
    EXPECT_EQ(a.activations, 0);
    core->AddReturn(&b);
    core->AddReturn(&c);
    a.Activate();
    EXPECT_EQ(core->SwitchToOtherReturn(), &b);
    EXPECT_EQ(core->GetActiveReturn(), &b);
    EXPECT_EQ(core->SwitchToOtherReturn(), &a);
    EXPECT_EQ(core->GetActiveReturn(), &a);
    c.Activate();
    EXPECT_EQ(core->SwitchToOtherReturn(), &a);
}

TEST_F(FrameCoreTest, WindowItemsTakeFreeNumbersAndClosedReturnsLoseTheirs) {
    FakeReturn a(core.get(), "A"), b(core.get(), "B"), c(core.get(), "C");
    for (FakeReturn* r : {&a, &b, &c}) {
        core->AddReturn(r);
        core->AddReturnToWindowMenu(r);
    }
    EXPECT_EQ(host.windowItems, (std::map<UINT, CString>{{5000, "A"}, {5001, "B"}, {5002, "C"}}));
    core->RemoveReturnFromWindowMenu(&b);
    core->RemoveReturn(&b);
    EXPECT_EQ(host.windowItems, (std::map<UINT, CString>{{5000, "A"}, {5002, "C"}}));
    EXPECT_FALSE(core->ActivateWindowItem(5001));
    FakeReturn d(core.get(), "D");
    core->AddReturn(&d);
    core->AddReturnToWindowMenu(&d);
    EXPECT_EQ(host.windowItems[5001], "D");
    EXPECT_TRUE(core->ActivateWindowItem(5002));
    EXPECT_EQ(c.activations, 1);
    EXPECT_EQ(core->GetActiveReturn(), &c);
}

TEST_F(FrameCoreTest, CheckForUpdatesAsksForAChangedReturnToBeSavedFirst) {
    FakeReturn maple(core.get());
    maple.changed = true;
    core->AddReturn(&maple);
    responder.Answer(IDOK);
    core->CheckForUpdatesCommand();
    ASSERT_EQ(responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(responder.MessageBoxes()[0].text, "Please save your tax return first.");
    EXPECT_EQ(responder.MessageBoxes()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(checks, 0);
}

TEST_F(FrameCoreTest, CheckForUpdatesSetsThePaneOrClosesForTheUpdate) {
    checkFindsUpdate = true;
    core->CheckForUpdatesCommand();
    EXPECT_EQ(silentChecks, 0);
    EXPECT_TRUE(core->IsUpdateAvailable());
    EXPECT_EQ(core->Panes().Find(749)->width, 400);
    checkFindsUpdate = false;
    core->CheckForUpdatesCommand();
    EXPECT_FALSE(core->IsUpdateAvailable());
    EXPECT_EQ(core->Panes().Find(749)->text, "");

    checkInstalls = true;
    core->CheckForUpdatesCommand();
    EXPECT_TRUE(core->IsClosingForUpdate());
    EXPECT_EQ(host.closes, 0);
    Pump(); // the posted close
    EXPECT_EQ(host.closes, 1);
}

TEST_F(FrameCoreTest, DestroyingTheFrameHidesTheArrowAndStopsItsTimers) {
    host.visible = true;
    FakeReturn maple(core.get());
    core->AddReturn(&maple);
    core->FinishCreate();
    core->Destroy();
    EXPECT_EQ(maple.arrowHides, 1);
    EXPECT_EQ(core->StartScreen(), nullptr);
    AdvanceClock(3 * 3600000);
    FinishWorker();
    EXPECT_EQ(checks, 0);
}

// The hidden template worksheet: an engine window under the frame, asked
// through the engine's own exports.
TEST_F(FrameCoreTest, TheHiddenWorksheetAnswersTheEngine) {
    core->FinishCreate();
    ASSERT_NE(core->HiddenWorksheet(), nullptr);
    HWND sheet = core->HiddenWorksheet()->GetSafeHwnd();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(GetParent(sheet), frame);
    EXPECT_EQ(GetDlgCtrlID(sheet), 1071);
    EXPECT_FALSE(IsWindowVisible(sheet));
    EXPECT_EQ(GetCount(sheet), 1);
    EXPECT_NE(GetWS(sheet), 0);
    core->Destroy();
    EXPECT_EQ(core->HiddenWorksheet(), nullptr);
    // Released: the engine no longer knows the handle.
    EXPECT_EQ(GetCount(sheet), -1);
    EXPECT_EQ(GetWS(sheet), 0);
}

TEST_F(FrameCoreTest, AnEngineRefusalLeavesAFrameWithoutStartScreenOrTimers) {
    // A parent the engine cannot use: its window is gone.
    HWND gone = MakeFrameWindow();
    MainFrameCore refused(host, app, [this](bool, bool*) {
        ++checks;
        return false;
    });
    refused.Attach(gone);
    DestroyWindow(gone);
    host.visible = true;
    responder.Answer(IDOK).Answer(IDOK);
    refused.FinishCreate();
    // The engine tells its own reason first, then the frame gives its own.
    const auto boxes = responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text.Left(15), "Create Failed (");
    EXPECT_EQ(boxes.back().text, "Harbinlow could not create its main window.");
    EXPECT_EQ(boxes.back().type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(refused.StartScreen(), nullptr);
    EXPECT_EQ(refused.HiddenWorksheet(), nullptr);
    AdvanceClock(2 * 3600000);
    FinishWorker();
    EXPECT_EQ(checks, 0);
}

} // namespace

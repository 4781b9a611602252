// The ticker on the headless backend and a fixed clock: requests wait while
// input is pending, one request at a time, 55 ms between runs; the thread
// lives while a view holds it; the timer path; a thread that does not stop
// in time. Nothing here waits on real time: a test that needs the ticker
// thread to have acted spins until it has.
#include "window_view_support.h"

#include "engine/core/framework/allocators.h"
#include "engine/view/idle_update.h"
#include "engine/view/ticker.h"
#include "engine/view/ws_app.h"
#include "platform/clock.h"
#include "platform/window/headless_backend.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// A view with a book that counts its idle steps.
class CountingView : public CWBWindowView {
public:
    int steps = 0;
    void IdleUpdate() override {
        ++steps;
        CWBWindowView::IdleUpdate();
    }
};

std::atomic<bool> g_inputPending{false};
std::atomic<int> g_queries{0};
BOOL ScriptedInputState() {
    ++g_queries;
    return g_inputPending.load() ? TRUE : FALSE;
}

// Spins (no sleeping) until the condition holds; false after 10 s.
template <class Condition> bool SpinUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class TickerTest : public WindowViewTest {
protected:
    void SetUp() override {
        WindowViewTest::SetUp();
        SetClockSource(&m_clock);
        g_inputPending = false;
        g_queries = 0;
        SetTickerInputQuery(&ScriptedInputState);
    }
    void TearDown() override {
        SetTickerInputQuery(nullptr);
        SetTickerExitHook(nullptr);
        SetClockSource(nullptr);
        WindowViewTest::TearDown();
    }
    // The ticker thread has begun n more timed waits than `before`.
    bool WaitsBegun(std::uint64_t before, std::uint64_t n = 1) {
        return SpinUntil([&] { return m_clock.WaitsStarted() >= before + n; });
    }
    // Pumps until a message ran; the number that ran.
    int PumpUntilOne() {
        int ran = 0;
        SpinUntil([&] { return (ran = DefaultHeadlessBackend().PumpMessages()) > 0; });
        return ran;
    }

    FixedClock m_clock;
};

TEST_F(TickerTest, PendingInputHoldsRequestsBackIn55MillisecondSteps) {
    g_inputPending = true;
    const std::uint64_t before = m_clock.WaitsStarted();
    CountingView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    ASSERT_TRUE(WaitsBegun(before));
    EXPECT_EQ(g_queries.load(), 1);
    m_clock.AdvanceMilliseconds(54);
    m_clock.AdvanceMilliseconds(1);
    ASSERT_TRUE(SpinUntil([] { return g_queries.load() == 2; }));
    EXPECT_EQ(DefaultHeadlessBackend().PumpMessages(), 0);
    EXPECT_EQ(view.steps, 0);

    // Input gone: the next step posts a request.
    g_inputPending = false;
    m_clock.AdvanceMilliseconds(55);
    EXPECT_EQ(PumpUntilOne(), 1);
    EXPECT_EQ(view.steps, 1);
}

TEST_F(TickerTest, OneRequestAtATimeAnd55MillisecondsBetweenRuns) {
    CountingView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    // The first request waits in the queue: however long nobody pumps, it
    // stays the only one.
    ASSERT_TRUE(SpinUntil([] { return g_queries.load() >= 1; }));
    for (int i = 0; i < 10; ++i)
        m_clock.AdvanceMilliseconds(55);
    const std::uint64_t before = m_clock.WaitsStarted();
    EXPECT_EQ(PumpUntilOne(), 1);
    EXPECT_EQ(view.steps, 1);

    // After the run the thread pauses 55 ms before it asks again.
    ASSERT_TRUE(WaitsBegun(before));
    m_clock.AdvanceMilliseconds(54);
    EXPECT_EQ(DefaultHeadlessBackend().PumpMessages(), 0);
    m_clock.AdvanceMilliseconds(1);
    EXPECT_EQ(PumpUntilOne(), 1);
    EXPECT_EQ(view.steps, 2);
}

TEST_F(TickerTest, WhileSuspendedARequestDoesNothingAndTheNextPassCatchesUp) {
    CountingView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    view.SetStateFlags(CWBView::kStateLayoutChanged);
    {
        IdleUpdateSuspension printing;
        const std::uint64_t before = m_clock.WaitsStarted();
        EXPECT_EQ(PumpUntilOne(), 1); // the request ran and was acknowledged
        EXPECT_EQ(view.steps, 0);
        ASSERT_TRUE(WaitsBegun(before));
    }
    m_clock.AdvanceMilliseconds(55);
    EXPECT_EQ(PumpUntilOne(), 1);
    EXPECT_EQ(view.steps, 1);
    EXPECT_EQ(view.GetStateFlags() & CWBView::kStateLayoutChanged, 0);
}

TEST_F(TickerTest, TheLastViewStopsTheThreadDestroysTheWindowAndCompactsTheHeaps) {
    auto first = std::make_unique<CountingView>();
    auto second = std::make_unique<CountingView>();
    EXPECT_EQ(TickerReferences(), 2);
    EXPECT_EQ(LiveTickerThreads(), 1);
    HWND hidden = TickerHiddenWindow();
    ASSERT_NE(hidden, nullptr);

    first.reset();
    EXPECT_EQ(TickerReferences(), 1);
    EXPECT_EQ(LiveTickerThreads(), 1);
    EXPECT_TRUE(IsWindow(hidden));

    // An emptied chunk of the text heap goes back only when compacted.
    CompactHeaps();
    const int chunks = StringHeap().GetStats().chunks;
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i)
        blocks.push_back(StringHeap().Alloc(1000));
    for (void* block : blocks)
        StringHeap().Free(block);
    if (!kPlainAllocators) {
        EXPECT_GT(StringHeap().GetStats().chunks, chunks);
    }

    second.reset();
    EXPECT_EQ(TickerReferences(), 0);
    EXPECT_EQ(LiveTickerThreads(), 0);
    EXPECT_FALSE(IsWindow(hidden));
    EXPECT_EQ(StringHeap().GetStats().chunks, chunks);
}

TEST_F(TickerTest, ReleasingWithoutATickerDoesNothing) {
    ASSERT_EQ(TickerReferences(), 0);
    ReleaseTicker();
    EXPECT_EQ(TickerReferences(), 0);
    ASSERT_NE(AcquireTicker(), nullptr);
    EXPECT_EQ(TickerReferences(), 1);
    ReleaseTicker();
    EXPECT_EQ(LiveTickerThreads(), 0);
}

TEST_F(TickerTest, WithoutThreadsATimerRunsTheIdleUpdateEvery55Milliseconds) {
    const DWORD platform = TheEngineScreen().platformId;
    TheEngineScreen().platformId = 0;
    {
        CountingView view;
        ASSERT_EQ(view.InitB(true), WBERR_NONE);
        EXPECT_EQ(TickerHiddenWindow(), nullptr);
        EXPECT_EQ(LiveTickerThreads(), 0);
        DefaultHeadlessBackend().AdvanceClock(m_clock, 54);
        EXPECT_EQ(view.steps, 0);
        DefaultHeadlessBackend().AdvanceClock(m_clock, 1);
        EXPECT_EQ(view.steps, 1);
        DefaultHeadlessBackend().AdvanceClock(m_clock, 3 * 55);
        EXPECT_EQ(view.steps, 4);
    }
    TheEngineScreen().platformId = platform;
    // The timer went with the ticker.
    DefaultHeadlessBackend().AdvanceClock(m_clock, 10 * 55);
    EXPECT_EQ(g_queries.load(), 0);
}

// The exit hook of the next test: keeps the thread from ending until the
// destruction has given up waiting for it.
FixedClock* g_hookClock = nullptr;
std::uint64_t g_waitsBeforeRelease = 0;
std::atomic<bool> g_letThreadEnd{false};
void HoldTheThread() {
    // The destruction's own wait for the thread has begun: let it time out.
    while (g_hookClock->WaitsStarted() == g_waitsBeforeRelease)
        std::this_thread::yield();
    g_hookClock->AdvanceMilliseconds(31'000);
    while (!g_letThreadEnd.load())
        std::this_thread::yield();
}

TEST_F(TickerTest, AThreadThatDoesNotStopInTimeOutlivesItsRecordSafely) {
    g_inputPending = true; // the thread sits in its 55 ms pause
    g_hookClock = &m_clock;
    g_letThreadEnd = false;
    SetTickerExitHook(&HoldTheThread);
    const std::uint64_t before = m_clock.WaitsStarted();
    auto view = std::make_unique<CountingView>();
    ASSERT_TRUE(WaitsBegun(before));
    g_waitsBeforeRelease = m_clock.WaitsStarted();

    view.reset(); // returns after 30,000 ms of the fixed clock
    EXPECT_EQ(TickerReferences(), 0);
    EXPECT_EQ(LiveTickerThreads(), 1);
    g_letThreadEnd = true;
    EXPECT_TRUE(SpinUntil([] { return LiveTickerThreads() == 0; }));
}

} // namespace

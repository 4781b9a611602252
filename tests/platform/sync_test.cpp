// Events and waits on a FixedClock: a time-out ends only when the test moves
// the clock, and no test sleeps on real time.
#include "platform/clock.h"
#include "platform/sync.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

// Puts the clock into the process-wide clock source for one test. TearDown runs before the members
// are destroyed, so the source no longer points at the clock when it goes away.
class SyncTest : public ::testing::Test {
protected:
    void SetUp() override { SetClockSource(&clock); }
    void TearDown() override { SetClockSource(nullptr); }

    // Spins (without sleeping) until `n` waits have begun on the clock, or
    // until the watched wait has ended; answers whether it still runs.
    bool WaitsBegun(std::uint64_t n, const std::future<DWORD>& wait) {
        // The count is of waits started so far, not of those running now, so a waiter that wakes
        // and waits again raises it to 2. The look at the future keeps this loop from spinning
        // forever when the wait has ended and will start no more.
        while (clock.WaitsStarted() < n)
            if (wait.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                return false;
            else
                std::this_thread::yield();
        return wait.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }

    FixedClock clock;
};

// Closes the event at the end of the scope. Tests declare the futures from std::async after the
// events, so each future, whose destructor joins its thread, is gone before the handle closes.
struct EventHandle {
    explicit EventHandle(BOOL manual, BOOL initial = FALSE)
        : handle(CreateEvent(nullptr, manual, initial, nullptr)) {}
    ~EventHandle() { CloseHandle(handle); }
    HANDLE handle;
};

} // namespace

TEST_F(SyncTest, TimedWaitEndsOnlyWhenTheClockPassesItsDeadline) {
    EventHandle event(TRUE);
    auto wait =
        std::async(std::launch::async, [&] { return WaitForSingleObject(event.handle, 55); });
    // The clock may move only once the wait has begun, as its deadline counts from that moment. Of
    // the 55 ms, 54 then pass and 1 is left; moving the clock too early would put the deadline 54
    // ms later.
    ASSERT_TRUE(WaitsBegun(1, wait));
    clock.AdvanceMilliseconds(54);
    // The waiter wakes, finds 1 ms left and waits again.
    ASSERT_TRUE(WaitsBegun(2, wait)) << "the wait ended before its deadline";
    clock.AdvanceMilliseconds(1);
    EXPECT_EQ(wait.get(), WAIT_TIMEOUT);
}

TEST_F(SyncTest, SetEventEndsAnInfiniteWait) {
    EventHandle event(FALSE);
    auto wait =
        std::async(std::launch::async, [&] { return WaitForSingleObject(event.handle, INFINITE); });
    // It does not matter whether the thread is already waiting here, since an infinite wait has no
    // deadline for the clock to pass.
    clock.AdvanceMilliseconds(1000000);
    EXPECT_EQ(wait.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    ASSERT_TRUE(SetEvent(event.handle));
    EXPECT_EQ(wait.get(), WAIT_OBJECT_0);
    // An automatic event was reset by the wait it released.
    EXPECT_EQ(WaitForSingleObject(event.handle, 0), WAIT_TIMEOUT);
}

TEST_F(SyncTest, SetEventEndsATimedWaitBeforeItsDeadline) {
    EventHandle event(TRUE);
    auto wait =
        std::async(std::launch::async, [&] { return WaitForSingleObject(event.handle, 55); });
    ASSERT_TRUE(WaitsBegun(1, wait));
    // The clock stands still in this test, so only the event can end the wait.
    ASSERT_TRUE(SetEvent(event.handle));
    EXPECT_EQ(wait.get(), WAIT_OBJECT_0);
}

TEST_F(SyncTest, ManualEventReleasesEveryWaiterAutomaticOnlyOne) {
    EventHandle manual(TRUE, TRUE);
    EXPECT_EQ(WaitForSingleObject(manual.handle, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual.handle, 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ResetEvent(manual.handle));
    EXPECT_EQ(WaitForSingleObject(manual.handle, 0), WAIT_TIMEOUT);

    EventHandle automatic(FALSE, TRUE);
    // The first wait consumes the signal, so the second finds the event reset; the manual event
    // above satisfied both waits until ResetEvent.
    EXPECT_EQ(WaitForSingleObject(automatic.handle, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic.handle, 0), WAIT_TIMEOUT);

    // Two threads wait on one automatic event: each set releases one.
    auto first = std::async(std::launch::async,
                            [&] { return WaitForSingleObject(automatic.handle, INFINITE); });
    auto second = std::async(std::launch::async,
                             [&] { return WaitForSingleObject(automatic.handle, INFINITE); });
    // No need to check that the threads are waiting: a set event stays set until a wait takes it.
    ASSERT_TRUE(SetEvent(automatic.handle));
    auto ready = [](std::future<DWORD>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    while (!ready(first) && !ready(second))
        std::this_thread::yield();
    // Either thread may be the one released, so the test sorts them by outcome. The other can't
    // become ready in between, as the single signal is already used up.
    std::future<DWORD>& released = ready(first) ? first : second;
    std::future<DWORD>& waiting = ready(first) ? second : first;
    EXPECT_EQ(released.get(), WAIT_OBJECT_0);
    EXPECT_FALSE(ready(waiting));
    ASSERT_TRUE(SetEvent(automatic.handle));
    EXPECT_EQ(waiting.get(), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic.handle, 0), WAIT_TIMEOUT);
}

TEST_F(SyncTest, WaitForAnyAnswersTheIndexOfTheEventSet) {
    EventHandle done(TRUE);
    EventHandle stop(TRUE);
    HANDLE both[] = {done.handle, stop.handle};
    auto wait = std::async(std::launch::async,
                           [&] { return WaitForMultipleObjects(2, both, FALSE, INFINITE); });
    ASSERT_TRUE(SetEvent(stop.handle));
    // The answer is WAIT_OBJECT_0 plus the position in the array, and stop is at index 1. Being
    // manual, stop is still set for the next check.
    EXPECT_EQ(wait.get(), WAIT_OBJECT_0 + 1);
    // With both set the first one wins.
    ASSERT_TRUE(SetEvent(done.handle));
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ResetEvent(done.handle));
    ASSERT_TRUE(ResetEvent(stop.handle));
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);
}

TEST_F(SyncTest, BadHandlesAndArgumentsFail) {
    // A bare handle, because EventHandle would close it a second time on leaving the scope.
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(CloseHandle(event));
    // Cleared first, so that the error code read below must come from the failed wait.
    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(SetEvent(event));
    EXPECT_FALSE(CloseHandle(event));
    // The wait has to fail at once even with INFINITE; blocking here would hang the test.
    EXPECT_EQ(WaitForSingleObject(nullptr, INFINITE), WAIT_FAILED);

    // The event is valid and already set, so the failures below come from the count of 0 and from
    // asking to wait for all handles, not from the handles.
    EventHandle live(TRUE, TRUE);
    HANDLE handles[] = {live.handle, live.handle};
    EXPECT_EQ(WaitForMultipleObjects(0, handles, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // Events with a name are refused.
    EXPECT_EQ(CreateEvent(nullptr, TRUE, FALSE, "Named"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Uses no fixture, so no FixedClock is installed.
TEST(SyncSystemClockTest, ZeroTimeoutAnswersAtOnce) {
    // The system clock: a wait with nothing set and no time left returns.
    EventHandle event(TRUE);
    EXPECT_EQ(WaitForSingleObject(event.handle, 0), WAIT_TIMEOUT);
    ASSERT_TRUE(SetEvent(event.handle));
    // The event is already set, so the 1000 ms are an upper limit that is not waited out.
    EXPECT_EQ(WaitForSingleObject(event.handle, 1000), WAIT_OBJECT_0);
}

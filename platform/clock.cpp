/*
 * Gives the program its time through one replaceable clock: the free functions ask CurrentClock on
 * each call, which returns the installed source or else the system clock. The system clock reads
 * and waits on real time, while FixedClock holds two atomic counters that move only by explicit
 * calls. Its timed waits depend on a list of waiters: a waiting thread lists itself before reading
 * the time, and an advance changes the time before copying the list, so no wakeup is lost.
 */
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

class SystemClock final : public ClockSource {
public:
    std::int64_t UnixMicroseconds() override {
        using namespace std::chrono;
        return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    }
    std::uint64_t MonotonicMilliseconds() override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

SystemClock g_systemClock;
std::atomic<ClockSource*> g_clock{nullptr};

constexpr std::int64_t kFixedClockStart = 1704067200LL * 1000000; // 2024-01-01 00:00 UTC

} // namespace

ClockSource::~ClockSource() = default;

void ClockSource::SleepMilliseconds(DWORD ms) {
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ClockSource::WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                            std::uint64_t deadlineMs) {
    std::uint64_t now = MonotonicMilliseconds();
    // The difference is unsigned: with now at 1005 and a deadline of 1000 it would wrap to an
    // enormous wait, so a passed deadline returns first.
    if (now >= deadlineMs)
        return;
    wake.wait_for(lock, std::chrono::milliseconds(deadlineMs - now));
}

FixedClock::FixedClock() : FixedClock(kFixedClockStart) {}

FixedClock::FixedClock(std::int64_t unixMicroseconds, std::uint64_t monotonicMs)
    : m_unixMicros(unixMicroseconds), m_monoMs(monotonicMs) {}

std::int64_t FixedClock::UnixMicroseconds() {
    return m_unixMicros.load();
}

std::uint64_t FixedClock::MonotonicMilliseconds() {
    return m_monoMs.load();
}

void FixedClock::SleepMilliseconds(DWORD ms) {
    // This may lock the mutexes of listed waiters, so the calling thread must not hold one of
    // them.
    AdvanceMilliseconds(ms);
}

void FixedClock::SetUnixMicroseconds(std::int64_t unixMicroseconds) {
    m_unixMicros.store(unixMicroseconds);
}

void FixedClock::WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           std::uint64_t deadlineMs) {
    // Listed before the time is read: an advance either comes before the
    // read (which sees it) or finds this waiter listed and takes its mutex,
    // held until the wait begins, before it notifies.
    {
        std::lock_guard guard(m_waitersMutex);
        m_waiters.push_back(Waiter{lock.mutex(), &wake});
    }
    if (MonotonicMilliseconds() < deadlineMs) {
        // Counted while the caller's mutex is still held. A thread that sees the new count and
        // advances must take that mutex, which is released only as the wait begins.
        m_waitsStarted.fetch_add(1);
        wake.wait(lock);
    }
    std::lock_guard guard(m_waitersMutex);
    // Entries are matched by condition variable alone. Threads waiting on one variable at the same
    // time must share its mutex, so their entries are equal and removing either leaves the right
    // number.
    auto it = std::find_if(m_waiters.begin(), m_waiters.end(),
                           [&](const Waiter& w) { return w.wake == &wake; });
    if (it != m_waiters.end())
        m_waiters.erase(it);
}

void FixedClock::AdvanceMilliseconds(std::uint64_t ms) {
    m_unixMicros.fetch_add(static_cast<std::int64_t>(ms) * 1000);
    m_monoMs.fetch_add(ms);
    std::vector<Waiter> waiters;
    {
        std::lock_guard guard(m_waitersMutex);
        // The list is copied so that its mutex is free before a waiter's is taken. WaitUntil takes
        // them in the opposite order, and holding both here could deadlock.
        waiters = m_waiters;
    }
    for (const Waiter& w : waiters) {
        std::lock_guard guard(*w.mutex);
        w.wake->notify_all();
    }
}

void SetClockSource(ClockSource* clock) {
    g_clock.store(clock);
}

ClockSource& CurrentClock() {
    ClockSource* clock = g_clock.load();
    return clock ? *clock : g_systemClock;
}

DWORD GetTickCount() {
    // Keeps the low 32 bits: a count of 4294967301 comes back as 5. Unsigned differences between
    // two readings stay right across one wrap.
    return static_cast<DWORD>(CurrentClock().MonotonicMilliseconds());
}

ULONGLONG GetTickCount64() {
    return CurrentClock().MonotonicMilliseconds();
}

void Sleep(DWORD ms) {
    CurrentClock().SleepMilliseconds(ms);
}

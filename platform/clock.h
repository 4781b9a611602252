// The clock every part of the program reads: wall time (UTC) and a monotonic
// tick count. Tests install a FixedClock so dates repeat and Sleep returns at
// once; nullptr restores the system clock. The local time zone is the
// process's (TZ).
#pragma once

#include "platform/export.h"
#include "platform/types.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

class PLATFORM_API ClockSource {
public:
    virtual ~ClockSource();
    // Wall time: microseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t UnixMicroseconds() = 0;
    // Milliseconds from an arbitrary start; never goes back.
    virtual std::uint64_t MonotonicMilliseconds() = 0;
    // Waits ms milliseconds; the system clock really sleeps.
    virtual void SleepMilliseconds(DWORD ms);
    // Blocks on `wake` (whose mutex `lock` holds) until it is notified or
    // the monotonic count reaches deadlineMs; callers check their condition
    // and the time again afterwards. The system clock waits on real time.
    virtual void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           std::uint64_t deadlineMs);
};

// A clock that moves only when told to. Safe to read from several threads.
class PLATFORM_API FixedClock : public ClockSource {
public:
    // Starts at 2024-01-01 00:00:00 UTC, monotonic count 0.
    FixedClock();
    explicit FixedClock(std::int64_t unixMicroseconds, std::uint64_t monotonicMs = 0);

    std::int64_t UnixMicroseconds() override;
    std::uint64_t MonotonicMilliseconds() override;
    // Advances the clock instead of waiting.
    void SleepMilliseconds(DWORD ms) override;
    // Never reads the real time: the wait ends when `wake` is notified or
    // when some thread advances this clock (which wakes every waiter). The
    // condition variable and its mutex must outlive the clock's advances.
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   std::uint64_t deadlineMs) override;
    // How many timed waits have begun on this clock, so a test knows that a
    // thread waits before it advances the clock.
    std::uint64_t WaitsStarted() const { return m_waitsStarted.load(); }

    // Sets the wall time; the monotonic count stays.
    void SetUnixMicroseconds(std::int64_t unixMicroseconds);
    void SetUnixSeconds(std::int64_t unixSeconds) { SetUnixMicroseconds(unixSeconds * 1000000); }
    // Moves wall time and monotonic count forward together and wakes the
    // threads waiting on this clock.
    void AdvanceMilliseconds(std::uint64_t ms);

private:
    struct Waiter {
        std::mutex* mutex;
        std::condition_variable* wake;
    };

    std::atomic<std::int64_t> m_unixMicros;
    std::atomic<std::uint64_t> m_monoMs;
    std::atomic<std::uint64_t> m_waitsStarted{0};
    std::mutex m_waitersMutex;
    std::vector<Waiter> m_waiters;
};

// Installs a clock (not owned; it must outlive its use). nullptr restores the
// system clock.
PLATFORM_API void SetClockSource(ClockSource* clock);
PLATFORM_API ClockSource& CurrentClock();

// Milliseconds of the monotonic clock; the 32-bit form wraps after 49.7 days.
PLATFORM_API DWORD GetTickCount();
PLATFORM_API ULONGLONG GetTickCount64();
// Waits ms milliseconds on the current clock (Sleep(0) yields).
PLATFORM_API void Sleep(DWORD ms);

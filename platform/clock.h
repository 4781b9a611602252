// The clock every part of the program reads: wall time (UTC) and a monotonic
// tick count. Tests install a FixedClock so dates repeat and Sleep returns at
// once; nullptr restores the system clock. The local time zone is the
// process's (TZ).
#pragma once

#include "platform/export.h"
#include "platform/types.h"

#include <atomic>
#include <cstdint>

class PLATFORM_API ClockSource {
public:
    virtual ~ClockSource();
    // Wall time: microseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t UnixMicroseconds() = 0;
    // Milliseconds from an arbitrary start; never goes back.
    virtual std::uint64_t MonotonicMilliseconds() = 0;
    // Waits ms milliseconds; the system clock really sleeps.
    virtual void SleepMilliseconds(DWORD ms);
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

    // Sets the wall time; the monotonic count stays.
    void SetUnixMicroseconds(std::int64_t unixMicroseconds);
    void SetUnixSeconds(std::int64_t unixSeconds) { SetUnixMicroseconds(unixSeconds * 1000000); }
    // Moves wall time and monotonic count forward together.
    void AdvanceMilliseconds(std::uint64_t ms);

private:
    std::atomic<std::int64_t> m_unixMicros;
    std::atomic<std::uint64_t> m_monoMs;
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

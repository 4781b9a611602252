#include "platform/clock.h"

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

FixedClock::FixedClock() : FixedClock(kFixedClockStart) {}

FixedClock::FixedClock(std::int64_t unixMicroseconds, std::uint64_t monotonicMs)
    : m_unixMicros(unixMicroseconds), m_monoMs(monotonicMs) {}

std::int64_t FixedClock::UnixMicroseconds() { return m_unixMicros.load(); }

std::uint64_t FixedClock::MonotonicMilliseconds() { return m_monoMs.load(); }

void FixedClock::SleepMilliseconds(DWORD ms) { AdvanceMilliseconds(ms); }

void FixedClock::SetUnixMicroseconds(std::int64_t unixMicroseconds) {
    m_unixMicros.store(unixMicroseconds);
}

void FixedClock::AdvanceMilliseconds(std::uint64_t ms) {
    m_unixMicros.fetch_add(static_cast<std::int64_t>(ms) * 1000);
    m_monoMs.fetch_add(ms);
}

void SetClockSource(ClockSource* clock) { g_clock.store(clock); }

ClockSource& CurrentClock() {
    ClockSource* clock = g_clock.load();
    return clock ? *clock : g_systemClock;
}

DWORD GetTickCount() { return static_cast<DWORD>(CurrentClock().MonotonicMilliseconds()); }

ULONGLONG GetTickCount64() { return CurrentClock().MonotonicMilliseconds(); }

void Sleep(DWORD ms) { CurrentClock().SleepMilliseconds(ms); }

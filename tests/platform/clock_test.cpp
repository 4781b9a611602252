#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

// Installs a clock for one test and restores the system clock afterwards.
struct ClockGuard {
    explicit ClockGuard(ClockSource* clock) { SetClockSource(clock); }
    ~ClockGuard() { SetClockSource(nullptr); }
};

} // namespace

TEST(ClockTest, FixedClockSleepAdvancesWallAndTicksWithoutWaiting) {
    FixedClock fixed(1000000, 500);
    ClockGuard guard(&fixed);

    auto before = std::chrono::steady_clock::now();
    Sleep(60000);
    auto waited = std::chrono::steady_clock::now() - before;

    EXPECT_LT(waited, std::chrono::seconds(5));
    EXPECT_EQ(GetTickCount64(), 60500u);
    EXPECT_EQ(CurrentClock().UnixMicroseconds(), 1000000 + 60000LL * 1000);
}

TEST(ClockTest, SettingWallTimeLeavesTicksAlone) {
    FixedClock fixed;
    ClockGuard guard(&fixed);
    fixed.AdvanceMilliseconds(7);
    fixed.SetUnixSeconds(86400);
    EXPECT_EQ(CurrentClock().UnixMicroseconds(), 86400LL * 1000000);
    EXPECT_EQ(GetTickCount(), 7u);
}

TEST(ClockTest, TickCountWrapsAfterThirtyTwoBits) {
    FixedClock fixed(0, 0xFFFFFFFFull - 2);
    ClockGuard guard(&fixed);
    DWORD start = GetTickCount();
    fixed.AdvanceMilliseconds(10);
    EXPECT_EQ(GetTickCount(), 7u);
    EXPECT_EQ(GetTickCount64(), 0xFFFFFFFFull + 8);
    // Elapsed time computed in DWORD arithmetic survives the wrap.
    EXPECT_EQ(static_cast<DWORD>(GetTickCount() - start), 10u);
}

TEST(ClockTest, NullRestoresSystemClock) {
    FixedClock fixed(0, 0);
    SetClockSource(&fixed);
    EXPECT_EQ(CurrentClock().UnixMicroseconds(), 0);
    SetClockSource(nullptr);
    std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(CurrentClock().UnixMicroseconds() / 1000000),
                static_cast<double>(now), 2.0);
}

TEST(ClockTest, SystemSleepWaitsAndTicksMoveForward) {
    ULONGLONG before = GetTickCount64();
    Sleep(25);
    EXPECT_GE(GetTickCount64() - before, 25u);
}

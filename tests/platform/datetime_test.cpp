#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/syserr.h"
#include "scratch_dir.h"
#include "tz_guard.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr ULONGLONG kUnixEpochTicks = 116444736000000000ULL;
constexpr ULONGLONG kTicksPerSecond = 10000000ULL;

SYSTEMTIME Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return SYSTEMTIME{static_cast<WORD>(y), static_cast<WORD>(mo), 0,
                      static_cast<WORD>(d), static_cast<WORD>(h),  static_cast<WORD>(mi),
                      static_cast<WORD>(s), static_cast<WORD>(ms)};
}

void ExpectFields(const SYSTEMTIME& st, int y, int mo, int d, int h, int mi, int s, int ms,
                  int dayOfWeek) {
    EXPECT_EQ(st.wYear, y);
    EXPECT_EQ(st.wMonth, mo);
    EXPECT_EQ(st.wDay, d);
    EXPECT_EQ(st.wHour, h);
    EXPECT_EQ(st.wMinute, mi);
    EXPECT_EQ(st.wSecond, s);
    EXPECT_EQ(st.wMilliseconds, ms);
    EXPECT_EQ(st.wDayOfWeek, dayOfWeek);
}

} // namespace

TEST(DateTimeFileTimeTest, SystemTimeAndFileTimeBothWays) {
    struct Case {
        SYSTEMTIME st;
        ULONGLONG ticks;
        int dayOfWeek;
    };
    const Case cases[] = {
        {Make(1601, 1, 1), 0, 1},
        {Make(1970, 1, 1), kUnixEpochTicks, 4},
        {Make(1970, 1, 1, 0, 0, 1, 1), kUnixEpochTicks + kTicksPerSecond + 10000, 4},
        {Make(2000, 2, 29, 12), kUnixEpochTicks + (951782400ULL + 43200) * kTicksPerSecond, 2},
        {Make(30827, 12, 31, 23, 59, 59, 999), 0x7FFF35F4F06C58F0ULL, 5},
    };
    for (const Case& c : cases) {
        FILETIME ft{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft)) << c.st.wYear;
        EXPECT_EQ(FileTimeToTicks(ft), c.ticks) << c.st.wYear;
        SYSTEMTIME back{};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        ExpectFields(back, c.st.wYear, c.st.wMonth, c.st.wDay, c.st.wHour, c.st.wMinute,
                     c.st.wSecond, c.st.wMilliseconds, c.dayOfWeek);
    }
}

TEST(DateTimeFileTimeTest, OutOfRangeValuesAreRefused) {
    const SYSTEMTIME bad[] = {
        Make(1600, 12, 31),         Make(30828, 1, 1),
        Make(2025, 13, 1),          Make(2025, 2, 29),
        Make(2025, 1, 1, 24),       Make(2025, 1, 1, 0, 60),
        Make(2025, 1, 1, 0, 0, 60), Make(2025, 1, 1, 0, 0, 0, 1000),
        Make(2025, 1, 0),
    };
    for (const SYSTEMTIME& st : bad) {
        FILETIME ft{1, 2};
        SetLastError(0);
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    FILETIME tooLate = FileTimeFromTicks(0x8000000000000000ULL);
    SYSTEMTIME st{};
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &st));
    FILETIME local{};
    EXPECT_FALSE(FileTimeToLocalFileTime(&tooLate, &local));
}

TEST(DateTimeFileTimeTest, TimespecBothWays) {
    struct Case {
        struct timespec ts;
        ULONGLONG ticks;
    };
    const Case cases[] = {
        {{0, 0}, kUnixEpochTicks},
        {{1, 500}, kUnixEpochTicks + kTicksPerSecond + 5},
        {{-1, 999999900}, kUnixEpochTicks - 1},
        {{-11644473600, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTimeToTicks(FileTimeFromTimespec(c.ts)), c.ticks) << c.ts.tv_sec;
        struct timespec back = TimespecFromFileTime(FileTimeFromTicks(c.ticks));
        EXPECT_EQ(back.tv_sec, c.ts.tv_sec);
        EXPECT_EQ(back.tv_nsec, c.ts.tv_nsec / 100 * 100);
    }
    // Before 1601 there is no file time: the earliest one stands in.
    EXPECT_EQ(FileTimeToTicks(FileTimeFromTimespec({-11644473601, 0})), 0u);
}

// A file's modification time as the file system keeps it.
TEST(DateTimeFileTimeTest, FileModificationTimeReadsBack) {
    ScratchDir dir("datetime");
    std::string path = dir.Path("stamped");
    int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    struct timespec times[2] = {{1700000000, 0}, {1700000000, 123456789}};
    ASSERT_EQ(futimens(fd, times), 0);
    close(fd);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    SYSTEMTIME written{};
    FILETIME ft = FileTimeFromTimespec(st.st_mtim);
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &written));
    ExpectFields(written, 2023, 11, 14, 22, 13, 20, 123, 2);
}

TEST(DateTimeFileTimeTest, LocalFileTimeUsesTheOffsetOfThatInstant) {
    TimeZoneGuard tz(kEasternTz);
    struct Case {
        SYSTEMTIME utc;
        SYSTEMTIME local;
    };
    const Case cases[] = {
        {Make(2025, 1, 15, 12, 0, 0, 250), Make(2025, 1, 15, 7, 0, 0, 250)},
        {Make(2025, 7, 15, 12, 0, 0, 250), Make(2025, 7, 15, 8, 0, 0, 250)},
        {Make(2025, 1, 1, 3, 0, 0), Make(2024, 12, 31, 22, 0, 0)},
    };
    for (const Case& c : cases) {
        FILETIME utc{}, local{}, expected{}, back{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.utc, &utc));
        ASSERT_TRUE(SystemTimeToFileTime(&c.local, &expected));
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        EXPECT_EQ(FileTimeToTicks(local), FileTimeToTicks(expected)) << c.utc.wMonth;
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
        EXPECT_EQ(FileTimeToTicks(back), FileTimeToTicks(utc)) << c.utc.wMonth;
    }
}

TEST(DateTimeFileTimeTest, CurrentTimesFollowTheInstalledClock) {
    TimeZoneGuard tz(kEasternTz);
    // 2025-03-09 06:59:59.500 UTC, one second before daylight time begins.
    FixedClock fixed(1741503599LL * 1000000 + 500000);
    SetClockSource(&fixed);
    SYSTEMTIME utc{}, local{};
    FILETIME now{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    GetSystemTimeAsFileTime(&now);
    fixed.AdvanceMilliseconds(1000);
    SYSTEMTIME afterChange{};
    GetLocalTime(&afterChange);
    SetClockSource(nullptr);

    ExpectFields(utc, 2025, 3, 9, 6, 59, 59, 500, 0);
    ExpectFields(local, 2025, 3, 9, 1, 59, 59, 500, 0);
    ExpectFields(afterChange, 2025, 3, 9, 3, 0, 0, 500, 0);
    EXPECT_EQ(FileTimeToTicks(now), kUnixEpochTicks + 1741503599ULL * kTicksPerSecond + 5000000);
    FILETIME a = FileTimeFromTicks(5), b = FileTimeFromTicks(7);
    EXPECT_EQ(CompareFileTime(&a, &b), -1);
    EXPECT_EQ(CompareFileTime(&b, &a), 1);
    EXPECT_EQ(CompareFileTime(&a, &a), 0);
}

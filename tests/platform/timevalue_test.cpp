#include "platform/clock.h"
#include "platform/timevalue.h"
#include "tz_guard.h"

#include <gtest/gtest.h>

TEST(DateTimeCTimeTest, FieldsAndFormatInLocalTime) {
    TimeZoneGuard tz(kEasternTz);
    CTime summer(1752580800); // 2025-07-15 12:00 UTC
    EXPECT_EQ(summer.GetYear(), 2025);
    EXPECT_EQ(summer.GetMonth(), 7);
    EXPECT_EQ(summer.GetDay(), 15);
    EXPECT_EQ(summer.GetHour(), 8);
    EXPECT_EQ(summer.GetMinute(), 0);
    EXPECT_EQ(summer.GetSecond(), 0);
    EXPECT_EQ(summer.GetDayOfWeek(), 3); // Tuesday
    EXPECT_EQ(summer.Format("%Y-%m-%d %H:%M %Z").str(), "2025-07-15 08:00 EDT");
    EXPECT_EQ(summer.FormatGmt("%Y-%m-%d %H:%M").str(), "2025-07-15 12:00");
}

TEST(DateTimeCTimeTest, LocalWallTimeToInstant) {
    TimeZoneGuard tz(kEasternTz);
    struct Case {
        int y, mo, d, h, mi, s;
        std::time_t expected;
    };
    const Case cases[] = {
        {2025, 1, 15, 7, 0, 0, 1736942400}, {2025, 7, 15, 8, 0, 0, 1752580800},
        {1969, 12, 31, 18, 59, 59, -1}, // one second before the epoch, a real time
        {2025, 2, 30, 0, 0, 0, -1},     // no such day
        {2025, 1, 1, 24, 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTime(c.y, c.mo, c.d, c.h, c.mi, c.s).GetTime(), c.expected)
            << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_TRUE(CTime(2025, 1, 15, 7, 0, 0) < CTime(2025, 7, 15, 8, 0, 0));
}

TEST(DateTimeCTimeTest, CurrentTimeFollowsTheInstalledClock) {
    FixedClock fixed(1752580800LL * 1000000 + 999999);
    SetClockSource(&fixed);
    std::time_t now = CTime::GetCurrentTime().GetTime();
    SetClockSource(nullptr);
    EXPECT_EQ(now, 1752580800);
}

#include "platform/clock.h"
#include "platform/oledatetime.h"
#include "tz_guard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

struct Moment {
    int y, mo, d, h, mi, s;
};

// The day count of a date by the standard library's own calendar, an
// implementation independent of ours.
double SerialByChrono(int y, int mo, int d) {
    using namespace std::chrono;
    sys_days day{year{y} / month{static_cast<unsigned>(mo)} / d};
    sys_days zero{year{1899} / December / 30};
    return static_cast<double>((day - zero).count());
}

} // namespace

TEST(DateTimeOleTest, KnownSerialsBothWays) {
    struct Case {
        Moment m;
        double serial;
        int dayOfWeek; // 1 = Sunday
    };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0, 7},
        {{1900, 1, 1, 0, 0, 0}, 2.0, 2},
        {{2000, 1, 1, 0, 0, 0}, 36526.0, 7},
        {{1899, 12, 30, 12, 0, 0}, 0.5, 7},
        {{1899, 12, 29, 6, 0, 0}, -1.25, 6},
        {{1899, 12, 28, 18, 0, 0}, -2.75, 5},
        {{2021, 11, 1, 1, 0, 0}, 44501.0 + 1.0 / 24, 2},
        {{100, 1, 1, 0, 0, 0}, -657434.0, 6},
        {{9999, 12, 31, 23, 59, 59}, 2958465.0 + 86399.0 / 86400, 6},
    };
    for (const Case& c : cases) {
        COleDateTime built(c.m.y, c.m.mo, c.m.d, c.m.h, c.m.mi, c.m.s);
        ASSERT_EQ(built.GetStatus(), COleDateTime::valid) << c.serial;
        EXPECT_NEAR(built.m_dt, c.serial, 1e-9) << c.m.y << "-" << c.m.mo << "-" << c.m.d;

        COleDateTime read(c.serial);
        EXPECT_EQ(read.GetYear(), c.m.y) << c.serial;
        EXPECT_EQ(read.GetMonth(), c.m.mo) << c.serial;
        EXPECT_EQ(read.GetDay(), c.m.d) << c.serial;
        EXPECT_EQ(read.GetHour(), c.m.h) << c.serial;
        EXPECT_EQ(read.GetMinute(), c.m.mi) << c.serial;
        EXPECT_EQ(read.GetSecond(), c.m.s) << c.serial;
        EXPECT_EQ(read.GetDayOfWeek(), c.dayOfWeek) << c.serial;
    }
}

TEST(DateTimeOleTest, EveryFewDaysAgreesWithTheStandardCalendar) {
    for (double serial = -657434; serial <= 2958465; serial += 37) {
        COleDateTime d(serial);
        int y = d.GetYear(), mo = d.GetMonth(), day = d.GetDay();
        ASSERT_EQ(SerialByChrono(y, mo, day), serial) << y << "-" << mo << "-" << day;
        COleDateTime back;
        ASSERT_EQ(back.SetDate(y, mo, day), 0);
        ASSERT_EQ(back.m_dt, serial);
        using namespace std::chrono;
        weekday wd{sys_days{year{y} / month{static_cast<unsigned>(mo)} / day}};
        ASSERT_EQ(d.GetDayOfWeek(), static_cast<int>(wd.c_encoding()) + 1) << serial;
        auto jan1 = sys_days{year{y} / January / 1};
        auto today = sys_days{year{y} / month{static_cast<unsigned>(mo)} / day};
        ASSERT_EQ(d.GetDayOfYear(), (today - jan1).count() + 1) << serial;
    }
}

TEST(DateTimeOleTest, InvalidFieldsGiveInvalidStatus) {
    const Moment bad[] = {
        {2025, 13, 1, 0, 0, 0}, {2025, 0, 1, 0, 0, 0},  {2025, 2, 30, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0}, {2023, 2, 29, 0, 0, 0}, {99, 12, 31, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0}, {2025, 4, 31, 0, 0, 0}, {2025, 1, 1, 24, 0, 0},
        {2025, 1, 1, 0, 60, 0}, {2025, 1, 1, 0, 0, 60}, {2025, 1, 0, 0, 0, 0},
        {2025, 1, 1, -1, 0, 0},
    };
    for (const Moment& m : bad) {
        COleDateTime d;
        EXPECT_EQ(d.SetDateTime(m.y, m.mo, m.d, m.h, m.mi, m.s), 1)
            << m.y << "-" << m.mo << "-" << m.d << " " << m.h << ":" << m.mi << ":" << m.s;
        EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(d.GetYear(), -1);
        EXPECT_EQ(d.Format("%Y").str(), "Invalid DateTime");
        EXPECT_EQ(COleDateTime(m.y, m.mo, m.d, m.h, m.mi, m.s).GetStatus(), COleDateTime::invalid);
    }
    EXPECT_EQ(COleDateTime(2000, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::valid);
    EXPECT_EQ(COleDateTime(2024, 2, 29, 23, 59, 59).GetStatus(), COleDateTime::valid);

    // Values beyond the calendar read as errors, not as wrapped dates.
    EXPECT_EQ(COleDateTime(2958466.0).GetYear(), -1);
    EXPECT_EQ(COleDateTime(-657435.0).GetYear(), -1);
    EXPECT_EQ(COleDateTime(NAN).GetYear(), -1);
    COleDateTime nothing;
    nothing.SetStatus(COleDateTime::null);
    EXPECT_EQ(nothing.Format("%Y").str(), "");
}

// Before day 0 the fraction counts forward, so plain arithmetic on the
// doubles would be wrong there.
TEST(DateTimeOleTest, ArithmeticAndOrderAcrossDayZero) {
    COleDateTime morning(1899, 12, 29, 6, 0, 0);     // -1.25
    COleDateTime evening(1899, 12, 29, 18, 0, 0);    // -1.75
    COleDateTime nextMorning(1899, 12, 30, 6, 0, 0); // 0.25

    EXPECT_TRUE(morning < evening);
    EXPECT_TRUE(evening < nextMorning);
    EXPECT_FALSE(evening < morning);
    EXPECT_TRUE(evening >= morning);
    EXPECT_NEAR((evening - morning).GetTotalDays(), 0.5, 1e-12);
    EXPECT_NEAR((nextMorning - morning).GetTotalDays(), 1.0, 1e-12);

    COleDateTime sum = morning + COleDateTimeSpan(0.5);
    EXPECT_DOUBLE_EQ(sum.m_dt, -1.75);
    EXPECT_TRUE(sum == evening);
    EXPECT_DOUBLE_EQ((morning + COleDateTimeSpan(1.0)).m_dt, 0.25);
    EXPECT_DOUBLE_EQ((nextMorning - COleDateTimeSpan(0, 12, 0, 0)).m_dt, -1.75);

    COleDateTime late(9999, 12, 31, 12, 0, 0);
    EXPECT_EQ((late + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    COleDateTime invalid(2025, 2, 30, 0, 0, 0);
    EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((invalid - late).GetStatus(), COleDateTimeSpan::invalid);
}

TEST(DateTimeOleTest, SpanPartsAndTotals) {
    COleDateTimeSpan span(1, 12, 30, 15);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 12);
    EXPECT_EQ(span.GetMinutes(), 30);
    EXPECT_EQ(span.GetSeconds(), 15);
    EXPECT_DOUBLE_EQ(span.GetTotalSeconds(), 131415.0);
    EXPECT_DOUBLE_EQ(span.GetTotalMinutes(), 131415.0 / 60);

    COleDateTimeSpan back = -span;
    EXPECT_EQ(back.GetDays(), -1);
    EXPECT_EQ(back.GetHours(), -12);
    EXPECT_EQ(back.GetSeconds(), -15);
    EXPECT_TRUE(back < span);

    // One second between two times reads as exactly one second, though the
    // day fractions do not hold it exactly.
    COleDateTime a(2025, 3, 1, 10, 0, 0), b(2025, 3, 1, 10, 0, 1);
    EXPECT_EQ((b - a).GetTotalSeconds(), 1.0);
    EXPECT_EQ((b - a).GetSeconds(), 1);
    COleDateTime c(2025, 3, 1, 23, 59, 59);
    EXPECT_EQ((c - a).GetTotalSeconds(), 50399.0);
}

TEST(DateTimeOleTest, FormatWithStrftimeCodes) {
    COleDateTime d(2025, 3, 1, 14, 5, 9);
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"%Y/%m/%d", "2025/03/01"},
        {"%H:%M:%S", "14:05:09"},
        {"%A %d %B %Y", "Saturday 01 March 2025"},
        {"%a %b %j %I%p", "Sat Mar 060 02PM"},
        {"%%", "%"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.Format(c.format).str(), c.expected) << c.format;
    std::string longFormat;
    for (int i = 0; i < 2000; ++i)
        longFormat += "%Y-";
    EXPECT_EQ(d.Format(longFormat.c_str()).GetLength(), 2000 * 5);
    EXPECT_EQ(COleDateTime(0.0).Format("%Y/%m/%d %H:%M").str(), "1899/12/30 00:00");
    EXPECT_EQ(COleDateTime(-1.25).Format("%Y/%m/%d %H:%M").str(), "1899/12/29 06:00");
}

TEST(DateTimeOleTest, SystemTimeBothWaysKeepsMilliseconds) {
    SYSTEMTIME st{2024, 2, 0, 29, 23, 59, 58, 750};
    COleDateTime d(st);
    ASSERT_EQ(d.GetStatus(), COleDateTime::valid);
    SYSTEMTIME back{};
    ASSERT_TRUE(d.GetAsSystemTime(back));
    EXPECT_EQ(back.wYear, 2024);
    EXPECT_EQ(back.wMonth, 2);
    EXPECT_EQ(back.wDay, 29);
    EXPECT_EQ(back.wDayOfWeek, 4); // Thursday
    EXPECT_EQ(back.wHour, 23);
    EXPECT_EQ(back.wMinute, 59);
    EXPECT_EQ(back.wSecond, 58);
    EXPECT_EQ(back.wMilliseconds, 750);
    st.wMonth = 13;
    EXPECT_EQ(COleDateTime(st).GetStatus(), COleDateTime::invalid);
}

TEST(DateTimeOleTest, ParseCommonForms) {
    struct Case {
        const char* text;
        bool ok;
        Moment m;
    };
    const Case cases[] = {
        {"2025/03/01", true, {2025, 3, 1, 0, 0, 0}},
        {"2025-3-1", true, {2025, 3, 1, 0, 0, 0}},
        {"2025-03-01 14:05", true, {2025, 3, 1, 14, 5, 0}},
        {" 2025/03/01 14:05:09 ", true, {2025, 3, 1, 14, 5, 9}},
        {"14:05", true, {1899, 12, 30, 14, 5, 0}},
        {"2025/02/30", false, {}},
        {"2025/03-01", false, {}},
        {"2025/03/01 25:00", false, {}},
        {"2025/03/01 x", false, {}},
        {"March 1, 2025", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        COleDateTime d;
        EXPECT_EQ(d.ParseDateTime(c.text), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(d.GetStatus(), COleDateTime::invalid) << c.text;
            continue;
        }
        EXPECT_TRUE(d == COleDateTime(c.m.y, c.m.mo, c.m.d, c.m.h, c.m.mi, c.m.s)) << c.text;
    }
    EXPECT_FALSE(COleDateTime().ParseDateTime(nullptr));
}

TEST(DateTimeOleTest, CurrentTimeFollowsTheInstalledClock) {
    TimeZoneGuard tz(kEasternTz);
    // 2025-07-01 16:30:15.250 UTC is 12:30:15 daylight time in the east.
    FixedClock fixed(1751387415LL * 1000000 + 250000);
    SetClockSource(&fixed);
    COleDateTime local = COleDateTime::GetCurrentTime();
    COleDateTime utc = COleDateTime::GetCurrentTimeUtc();
    SetClockSource(nullptr);

    EXPECT_EQ(local.Format("%Y-%m-%d %H:%M:%S").str(), "2025-07-01 12:30:15");
    EXPECT_TRUE(local == COleDateTime(2025, 7, 1, 12, 30, 15)); // whole seconds
    SYSTEMTIME st{};
    ASSERT_TRUE(utc.GetAsSystemTime(st));
    EXPECT_EQ(utc.Format("%Y-%m-%d %H:%M:%S").str(), "2025-07-01 16:30:15");
    EXPECT_EQ(st.wMilliseconds, 250);
}

TEST(DateTimeOleTest, FileAndUnixTimesShowInLocalTime) {
    TimeZoneGuard tz(kEasternTz);
    struct Case {
        std::time_t unix;
        const char* local;
    };
    const Case cases[] = {
        {1736942400, "2025-01-15 07:00:00"}, // winter, UTC-5
        {1752580800, "2025-07-15 08:00:00"}, // summer, UTC-4
    };
    for (const Case& c : cases) {
        EXPECT_EQ(COleDateTime(c.unix).Format("%Y-%m-%d %H:%M:%S").str(), c.local);
        struct timespec ts {
            c.unix, 0
        };
        EXPECT_EQ(COleDateTime(FileTimeFromTimespec(ts)).Format("%Y-%m-%d %H:%M:%S").str(),
                  c.local);
    }
}

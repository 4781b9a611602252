/*
 * Checks the conversion between date and time fields and serial day numbers in both directions,
 * with the rounding of milliseconds and the small year and power helpers. Serial 1 is 1 January
 * 1900 and serial 60 is 29 February 1900, a day the calendar lacks. A test fills either the fields
 * or the serial of a CWBDateTime, calls a conversion and reads the other side from the same
 * object. Picked edge cases come first; then the serials from 1 to 2958465, the last day of 9999,
 * are walked both ways.
 */
#include "engine/core/framework/date_time.h"
#include "engine/core/numfmt/date_serial.h"
#include "numfmt_env.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {
// Takes values outside the calendar, such as month 13 or day 0, unchecked, so that they reach the
// conversion under test. They only have to fit a SHORT.
CWBDateTime Date(int year, int month, int day) {
    CWBDateTime d;
    d.year = static_cast<SHORT>(year);
    d.month = static_cast<SHORT>(month);
    d.day = static_cast<SHORT>(day);
    return d;
}
} // namespace

TEST(EngineDateSerialTest, DateEdgeCases) {
    struct Case {
        int year, month, day;
        bool ok;
        double serial;
    } cases[] = {
        {1900, 1, 1, true, 1},         {1900, 2, 29, true, 60},
        {1900, 3, 1, true, 61},        {2000, 1, 1, true, 36526},
        {9999, 12, 31, true, 2958465}, {1900, 1, 0, false, 0}, // day 0 of January 1900
        {2023, 3, 0, true, 44985},                             // 28 February 2023
        {2023, 13, 1, true, 45292},                            // January 2024
        {1900, 0, 1, false, 0},                                // month 0 falls before 1900
        {29, 1, 1, true, 47119},                               // 2029
        {30, 1, 1, true, 10959},                               // 1930
        {2023, 1, 32, true, 44958},                            // 1 February
    };
    for (const Case& c : cases) {
        CWBDateTime d = Date(c.year, c.month, c.day);
        EXPECT_EQ(d.DateToSerial(), c.ok) << c.year << "-" << c.month << "-" << c.day;
        // Checked for refused dates too: there the serial has to read 0.
        EXPECT_EQ(d.serial, c.serial) << c.year << "-" << c.month << "-" << c.day;
    }
    CWBDateTime tooLate = Date(10000, 1, 1);
    EXPECT_FALSE(tooLate.DateToSerial());
    // Month 13 carries into January 10000, so the upper limit has to hold for the date after the
    // carry, not just for the year passed in.
    CWBDateTime december = Date(9999, 13, 1);
    EXPECT_FALSE(december.DateToSerial());
    CWBDateTime none;
    EXPECT_FALSE(none.DateToSerial());
}

TEST(EngineDateSerialTest, ExpandYearAndLeapYears) {
    EXPECT_EQ(ExpandYear(0), 2000);
    EXPECT_EQ(ExpandYear(29), 2029);
    // Two-digit years split here: up to 29 they belong to 2000, from 30 to 1900. Values outside 0
    // to 99 come back unchanged.
    EXPECT_EQ(ExpandYear(30), 1930);
    EXPECT_EQ(ExpandYear(99), 1999);
    EXPECT_EQ(ExpandYear(100), 100);
    EXPECT_EQ(ExpandYear(-5), -5);
    // Not a leap year in the calendar, but it must be one here for serial 60 to exist. 2100
    // follows the usual rule.
    EXPECT_TRUE(CWBDateTime::IsLeapYear(1900));
    EXPECT_TRUE(CWBDateTime::IsLeapYear(2000));
    EXPECT_FALSE(CWBDateTime::IsLeapYear(2100));
    EXPECT_TRUE(CWBDateTime::IsLeapYear(2024));
    EXPECT_EQ(IntPower(3, 5), 243);
    // One half cut to a whole number is 0; a base of 1 stays 1 for any exponent.
    EXPECT_EQ(IntPower(2, -1), 0);
    EXPECT_EQ(IntPower(1, -4), 1);
}

TEST(EngineDateSerialTest, TimeConversions) {
    CWBDateTime t;
    t.serial = 0.5;
    EXPECT_TRUE(t.SerialToTime());
    EXPECT_EQ(t.hour, 12);
    EXPECT_EQ(t.hour12, 12);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.millisecond, 0);
    // Below 1 there is no day to convert. SetSerial refuses such a value too, though its time part
    // alone converts.
    EXPECT_FALSE(t.SerialToDate());
    EXPECT_FALSE(t.SetSerial(0.5));

    // Less than a millisecond before midnight. The time is cut off, not rounded, so it stays at
    // 999 and never shows hour 24.
    t.serial = 0.99999999;
    ASSERT_TRUE(t.SerialToTime());
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.millisecond, 999);

    CWBDateTime d;
    ASSERT_TRUE(d.SetSerial(45291.99999999)); // 2023-12-31 23:59:59.999
    EXPECT_EQ(d.dayOfWeek, 1);
    // 999 milliseconds round up to a full second, which carries through minute, hour, day and
    // month into the new year. The answer is true here and false for 949 below, where nothing
    // carries.
    EXPECT_TRUE(d.RoundMilliseconds(0));
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.hour, 0);
    EXPECT_EQ(d.hour12, 12);
    EXPECT_EQ(d.dayOfWeek, 1); // left as it was

    CWBDateTime leap;
    ASSERT_TRUE(leap.SetSerial(59.99999999)); // 1900-02-28 23:59:59.999
    // To one decimal, .999 also becomes a full second. The day after 28 February 1900 is the 29th,
    // in step with serial 60.
    leap.RoundMilliseconds(1);
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);

    CWBDateTime r;
    r.millisecond = 949;
    EXPECT_FALSE(r.RoundMilliseconds(1));
    EXPECT_EQ(r.millisecond, 900);
    r.millisecond = 945;
    r.RoundMilliseconds(2);
    // 945 lies halfway between 940 and 950 and goes up.
    EXPECT_EQ(r.millisecond, 950);
    r.millisecond = 945;
    r.RoundMilliseconds(3); // not a count of decimals: nothing
    EXPECT_EQ(r.millisecond, 945);
}

TEST(EngineDateSerialTest, TimeToSerialAndToSerial) {
    CWBDateTime t;
    t.hour = 25;
    EXPECT_TRUE(t.TimeToSerial(false));
    EXPECT_DOUBLE_EQ(t.serial, 25.0 / 24);
    t.minute = -1;
    EXPECT_FALSE(t.TimeToSerial(false));
    // A refused time leaves the earlier serial in place.
    EXPECT_DOUBLE_EQ(t.serial, 25.0 / 24);

    CWBDateTime dt = Date(2000, 1, 1);
    dt.hour = 18;
    EXPECT_TRUE(dt.ToSerial());
    EXPECT_DOUBLE_EQ(dt.serial, 36526.75);

    CWBDateTime timeOnly;
    timeOnly.hour = 6;
    EXPECT_TRUE(timeOnly.ToSerial());
    EXPECT_DOUBLE_EQ(timeOnly.serial, 0.25);
    EXPECT_EQ(timeOnly.TotalMinutes(), 360);

    CWBDateTime elapsed;
    ASSERT_TRUE(elapsed.SetSerial(1.5));
    // Whole days count as well: 1.5 days are 36 hours, so 2160 minutes.
    EXPECT_EQ(elapsed.TotalMinutes(), 36 * 60);
    EXPECT_DOUBLE_EQ(elapsed.TotalSeconds(), 36 * 3600);
}

TEST(EngineDateSerialTest, TheFirstSixtySerials) {
    for (int n = 1; n <= 60; ++n) {
        CWBDateTime d;
        d.serial = n;
        ASSERT_TRUE(d.SerialToDate());
        EXPECT_EQ(d.year, 1900);
        EXPECT_EQ(d.month, n <= 31 ? 1 : 2) << n;
        EXPECT_EQ(d.day, n <= 31 ? n : n - 31) << n;
        // Serial 1 counts as a Sunday, though 1 January 1900 was a Monday. The extra day at serial
        // 60 makes up the difference, so weekdays agree with the calendar from serial 61 on.
        EXPECT_EQ(d.dayOfWeek, (n - 1) % 7 + 1) << n;
        CWBDateTime back = Date(1900, d.month, d.day);
        EXPECT_TRUE(back.DateToSerial());
        EXPECT_EQ(back.serial, n);
    }
}

// Every day from 1 March 1900 to 31 December 9999 against the standard
// library's calendar, in both directions.
TEST(EngineDateSerialTest, EveryDayAgreesWithTheCalendar) {
    using namespace std::chrono;
    // 61 days after this date is 1 March 1900. Below 61 the extra leap day puts the two counts one
    // apart, which is why the loop starts there.
    const sys_days epoch = sys_days{1899y / December / 30};
    int failures = 0;
    // Gives up after ten failures, so a broken conversion does not print millions of lines.
    for (int n = 61; n <= 2958465 && failures < 10; ++n) {
        const year_month_day ymd{epoch + days{n}};
        CWBDateTime d;
        d.serial = n;
        if (!d.SerialToDate() || d.year != static_cast<int>(ymd.year()) ||
            d.month != static_cast<int>(static_cast<unsigned>(ymd.month())) ||
            d.day != static_cast<int>(static_cast<unsigned>(ymd.day()))) {
            ADD_FAILURE() << "serial " << n << " gives " << d.year << "-" << d.month << "-"
                          << d.day;
            ++failures;
            // With a wrong date, the weekday and the way back would only report the same fault
            // again.
            continue;
        }
        const unsigned sundayZero = std::chrono::weekday{epoch + days{n}}.c_encoding();
        // c_encoding counts from Sunday as 0, dayOfWeek from Sunday as 1.
        if (d.dayOfWeek != static_cast<int>(sundayZero) + 1) {
            ADD_FAILURE() << "serial " << n << " weekday " << d.dayOfWeek;
            ++failures;
        }
        CWBDateTime back = Date(d.year, d.month, d.day);
        if (!back.DateToSerial() || back.serial != n) {
            ADD_FAILURE() << "date of serial " << n << " gives " << back.serial;
            ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
}

/*
 * Converts between the fields of a CWBDateTime and its serial, which is whole days plus a fraction
 * of a day. ToSerial builds the date first and then adds the time to it; SetSerial goes the other
 * way and fills the fields. The totals and RoundMilliseconds read those fields, so they must be
 * filled first. Both directions treat 1900 as a leap year, which keeps them in step from serial 60
 * on.
 */
#include "engine/core/numfmt/date_serial.h"
#include "engine/core/framework/date_time.h"

#include <cmath>

namespace {
constexpr int kDaysBefore[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Half a millisecond, so that a serial a hair below a boundary reads as it.
constexpr double kHalfMillisecond = 1.0 / 172'800'000.0;
} // namespace

bool IsValidDateSerial(double serial) {
    return serial >= 1.0 && serial < kLastSerialEnd;
}
bool IsValidTimeSerial(double serial) {
    return serial >= 0.0 && serial < kLastSerialEnd;
}

int ExpandYear(int year) {
    if (year >= 0 && year < 30)
        return year + 2000;
    if (year >= 30 && year < 100)
        return year + 1900;
    return year;
}

bool CWBDateTime::IsLeapYear(int year) {
    if (year == 1900)
        return true;
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// month must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int year, int month) {
    if (month == 2 && CWBDateTime::IsLeapYear(year))
        return 29;
    return kDaysIn[month - 1];
}

long long IntPower(long long base, int exponent) {
    if (exponent < 0) {
        long long power = IntPower(base, -exponent);
        return power == 0 ? 0 : 1 / power;
    }
    long long result = 1;
    while (exponent > 0) {
        if (exponent & 1)
            result *= base;
        base *= base;
        exponent >>= 1;
    }
    return result;
}

bool CWBDateTime::DateToSerial() {
    if (year == 0 && month == 0 && day == 0) {
        serial = 0;
        return false;
    }
    int y = ExpandYear(year);
    int m = month;
    if (y < 1900 || y > 9999) {
        serial = 0;
        return false;
    }
    // Months outside 1 to 12 carry into the year: month 13 of 1999 becomes January 2000, month 0
    // of 2000 December 1999.
    while (m > 12) {
        if (++y > 9999) {
            serial = 0;
            return false;
        }
        m -= 12;
    }
    while (m <= 0) {
        if (--y < 1900) {
            serial = 0;
            return false;
        }
        m += 12;
    }
    const int c = y / 100;
    const int yy = y % 100;
    // day is not range-checked, so 30 February 2001 yields the serial of 2 March. (yy - 1) / 4
    // counts the leap years already past in the century; the corrections below settle 1900 and the
    // century years. 1 January 2000: 1 + 36524 + 1, plus 1, minus 1 = 36526.
    int n = kDaysBefore[m - 1] + day + 365 * yy + (yy - 1) / 4 + 36524 * (c - 19) + (c - 16) / 4;
    if (y > 1900)
        n += 1;
    if (yy == 0 && c % 4 == 0)
        n -= 1;
    if (IsLeapYear(y) && m > 2)
        n += 1;
    serial = n;
    return IsValidDateSerial(serial);
}

bool CWBDateTime::TimeToSerial(bool addToSerial) {
    if (hour < 0 || minute < 0 || second < 0 || millisecond < 0)
        return false;
    const double ms =
        ((static_cast<double>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    const double fraction = ms / kMillisecondsPerDay;
    // Hours past 23 carry into days: 36 hours alone give 1.5. serial changes only when the sum is
    // in range.
    const double candidate = addToSerial ? serial + fraction : fraction;
    if (!IsValidTimeSerial(candidate))
        return false;
    serial = candidate;
    return true;
}

bool CWBDateTime::ToSerial() {
    if (month != 0 || day != 0 || year != 0) {
        bool date = DateToSerial();
        // TimeToSerial stands first so that the time is added even when the date failed.
        return TimeToSerial(true) && date;
    }
    return TimeToSerial(false);
}

bool CWBDateTime::SerialToDate() {
    if (!IsValidDateSerial(serial))
        return false;
    long n = static_cast<long>(serial + kHalfMillisecond);
    dayOfWeek = static_cast<SHORT>((n - 1) % 7 + 1);
    const long c = n <= 36525 ? 19 : (4 * n - 146104) / 146097 + 20;
    // Turns n into the day within its century, so 36526 becomes 1.
    if (c > 19)
        n += 693955 - 36524 * c - (c - 17) / 4;
    const long leapCentury = (c % 4 == 0 || c == 19) ? 1 : 0;
    // Taking off the extra day of a leap century year keeps 31 December 2000 (n = 366) in year 0,
    // as 4 * 365 / 1461 is 0.
    const long y = 4 * (n - leapCentury) / 1461;
    const int fullYear = static_cast<int>(100 * c + y);
    if (y > 0)
        n -= 365 * y + (y - 1) / 4 + leapCentury;
    const bool leap = IsLeapYear(fullYear);
    int m = 11;
    int extra = 0;
    // Searches back from December for the last month that starts before day n. Serial 60 passes
    // March, as 59 + 1 is not below 60, and stops at February with day 29.
    for (; m >= 0; --m) {
        extra = (leap && m >= 2) ? 1 : 0;
        if (kDaysBefore[m] + extra < n)
            break;
    }
    year = static_cast<SHORT>(fullYear);
    month = static_cast<SHORT>(m + 1);
    day = static_cast<SHORT>(n - extra - kDaysBefore[m]);
    return true;
}

bool CWBDateTime::SerialToTime() {
    if (!IsValidTimeSerial(serial))
        return false;
    const double x = serial + kHalfMillisecond;
    const long total = static_cast<long>((x - std::floor(x)) * kMillisecondsPerDay);
    hour = static_cast<SHORT>(total / 3'600'000);
    hour12 = static_cast<SHORT>(hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour));
    minute = static_cast<SHORT>(total / 60'000 % 60);
    second = static_cast<SHORT>(total / 1000 % 60);
    millisecond = static_cast<SHORT>(total % 1000);
    return true;
}

bool CWBDateTime::SetSerial(double value) {
    serial = value;
    // Both run before the results are combined, as a serial below 1 has a time but no date.
    const bool date = SerialToDate();
    const bool time = SerialToTime();
    return date && time;
}

long long CWBDateTime::TotalMinutes() const {
    return static_cast<long long>(std::floor(serial)) * 1440 + hour * 60LL + minute;
}

double CWBDateTime::TotalSeconds() const {
    return static_cast<double>(TotalMinutes()) * 60 + second;
}

// Returns true only when the rounding carries past midnight.
bool CWBDateTime::RoundMilliseconds(int digits) {
    static constexpr int kUnits[3] = {1000, 100, 10};
    if (digits < 0 || digits > 2)
        return false;
    const int unit = kUnits[digits];
    // Rounds half up: 995 with two digits becomes 1000, which carries into the seconds.
    int ms = (millisecond + unit / 2) / unit * unit;
    if (ms < 1000) {
        millisecond = static_cast<SHORT>(ms);
        return false;
    }
    millisecond = 0;
    if (++second < 60)
        return false;
    second = 0;
    if (++minute < 60)
        return false;
    minute = 0;
    ++hour;
    hour12 = static_cast<SHORT>(hour12 == 12 ? 1 : hour12 + 1);
    if (hour < 24)
        return false;
    hour = 0;
    // Without a month there is no date to advance, and only the time wraps.
    if (month >= 1 && month <= 12 && ++day > DaysInMonth(year, month)) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return true;
}

// COleDateTime: a date and time as a count of days since 1899-12-30 00:00
// (a double; the fraction is the time of day), with a status. Before that
// day the whole part counts days back while the fraction still counts the
// time forward: -1.25 is 1899-12-29 06:00. Arithmetic and comparisons work
// on the continuous time line, so they are right on both sides of zero.
// Years 100 to 9999. Fields read from a value rounded to the millisecond.
#pragma once

#include "platform/cstring.h"
#include "platform/datetime.h"
#include "platform/export.h"
#include "platform/types.h"

#include <ctime>

using DATE = double;

class PLATFORM_API COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;
    // Parts of the span, each with the span's sign: 1.5 days is 1 day 12 hours.
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }
    bool operator==(const COleDateTimeSpan& other) const { return m_span == other.m_span; }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }

    double m_span = 0;
    DateTimeSpanStatus m_status = valid;
};

class PLATFORM_API COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE days) : m_dt(days) {}
    // Invalid status for a field out of range (month 13, 30 February, year
    // outside 100..9999, hour 24 ...).
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    COleDateTime(const SYSTEMTIME& time);
    // A UTC file time, shown in local time.
    COleDateTime(const FILETIME& time);
    // A unix time, shown in local time.
    COleDateTime(std::time_t time);

    // Now, local time, whole seconds, from the injectable clock.
    static COleDateTime GetCurrentTime();
    // Now in UTC, to the millisecond, from the injectable clock.
    static COleDateTime GetCurrentTimeUtc();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // 0 when set; otherwise 1 and the status becomes invalid.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);
    int SetTime(int hour, int minute, int second);

    // -1 when the value is not valid or out of range.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1 January
    bool GetAsSystemTime(SYSTEMTIME& time) const;

    // strftime codes (%Y/%m/%d ...); "Invalid DateTime" when not valid, ""
    // when null.
    CString Format(const char* format) const;
    // Reads "yyyy-mm-dd" or "yyyy/mm/dd", optionally followed by "hh:mm" or
    // "hh:mm:ss", or such a time alone. False and invalid status otherwise.
    bool ParseDateTime(const char* text);

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    bool operator==(const COleDateTime& other) const;
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};

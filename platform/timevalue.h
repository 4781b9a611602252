// CTime: a unix time (seconds, UTC) whose fields read in local time.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/types.h"

#include <ctime>

class PLATFORM_API CTime {
public:
    CTime() = default;
    CTime(std::time_t time) : m_time(time) {}
    // A local wall time; a time skipped by a clock change counts as after
    // it. Fields out of range give the time -1.
    CTime(int year, int month, int day, int hour, int minute, int second);

    // Now, from the injectable clock.
    static CTime GetCurrentTime();
    std::time_t GetTime() const { return m_time; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    // strftime codes, in local time and in UTC.
    CString Format(const char* format) const;
    CString FormatGmt(const char* format) const;

    auto operator<=>(const CTime&) const = default;

private:
    std::time_t m_time = 0;
};

#include "platform/timevalue.h"

#include "platform/calendar.h"
#include "platform/clock.h"

namespace {

std::tm Local(std::time_t t) {
    std::tm tm{};
    calendar::LocalBreakdown(t, tm);
    return tm;
}

} // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    std::int64_t seconds = -1;
    if (calendar::IsValidDate(year, month, day) && hour >= 0 && hour < 24 && minute >= 0 &&
        minute < 60 && second >= 0 && second < 60 &&
        calendar::UnixSecondsFromLocal(year, month, day, hour, minute, second, seconds))
        m_time = static_cast<std::time_t>(seconds);
    else
        m_time = -1;
}

CTime CTime::GetCurrentTime() {
    return CTime(
        static_cast<std::time_t>(calendar::FloorDiv(CurrentClock().UnixMicroseconds(), 1000000)));
}

int CTime::GetYear() const {
    return Local(m_time).tm_year + 1900;
}
int CTime::GetMonth() const {
    return Local(m_time).tm_mon + 1;
}
int CTime::GetDay() const {
    return Local(m_time).tm_mday;
}
int CTime::GetHour() const {
    return Local(m_time).tm_hour;
}
int CTime::GetMinute() const {
    return Local(m_time).tm_min;
}
int CTime::GetSecond() const {
    return Local(m_time).tm_sec;
}
int CTime::GetDayOfWeek() const {
    return Local(m_time).tm_wday + 1;
}

CString CTime::Format(const char* format) const {
    return calendar::FormatTm(format, Local(m_time));
}

CString CTime::FormatGmt(const char* format) const {
    std::tm tm{};
    gmtime_r(&m_time, &tm);
    return calendar::FormatTm(format, tm);
}

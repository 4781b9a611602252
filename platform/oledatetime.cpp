#include "platform/oledatetime.h"

#include "platform/calendar.h"
#include "platform/clock.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using namespace calendar;

// Day 0 is 1899-12-30; the valid range is 100-01-01 to 9999-12-31 23:59:59.999.
const std::int64_t kDayZero = DaysFromCivil(1899, 12, 30);
constexpr double kFirstValid = -657435.0; // exclusive
constexpr double kLastValid = 2958466.0;  // exclusive

// The continuous time line: minus one and a quarter days is a quarter day
// after the start of day -1, i.e. -0.75.
double LinearFromDate(DATE d) {
    if (d >= 0)
        return d;
    double whole = std::ceil(d);
    return whole - (d - whole);
}

DATE DateFromLinear(double linear) {
    if (linear >= 0)
        return linear;
    double whole = std::floor(linear);
    return whole + (whole - linear);
}

struct Fields {
    int year, month, day, hour, minute, second, millisecond, weekday;
    std::int64_t days; // since 1970
};

bool Split(DATE d, Fields& f) {
    if (!(d > kFirstValid && d < kLastValid))
        return false;
    std::int64_t ms = std::llround(LinearFromDate(d) * static_cast<double>(kMsPerDay));
    std::int64_t days = FloorDiv(ms, kMsPerDay);
    std::int64_t msOfDay = ms - days * kMsPerDay;
    f.days = days + kDayZero;
    Civil c = CivilFromDays(f.days);
    if (c.year < 100 || c.year > 9999)
        return false;
    f.year = c.year;
    f.month = c.month;
    f.day = c.day;
    f.hour = static_cast<int>(msOfDay / 3600000);
    f.minute = static_cast<int>(msOfDay / 60000 % 60);
    f.second = static_cast<int>(msOfDay / 1000 % 60);
    f.millisecond = static_cast<int>(msOfDay % 1000);
    f.weekday = WeekdayFromDays(f.days);
    return true;
}

bool Compose(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DATE& out) {
    if (year < 100 || year > 9999 || !IsValidDate(year, month, day) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    std::int64_t days = DaysFromCivil(year, month, day) - kDayZero;
    std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    out = DateFromLinear(static_cast<double>(days) + static_cast<double>(ms) / kMsPerDay);
    return true;
}

std::int64_t SpanMilliseconds(double days) {
    return std::llround(days * static_cast<double>(kMsPerDay));
}

COleDateTime FromUnixSecondsLocal(std::int64_t seconds) {
    std::tm local{};
    COleDateTime result;
    if (!LocalBreakdown(seconds, local)) {
        result.SetStatus(COleDateTime::invalid);
        return result;
    }
    result.SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec);
    return result;
}

} // namespace

// --- COleDateTimeSpan ---

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds) {
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds) {
    m_span = days + ((hours * 60.0 + minutes) * 60.0 + seconds) / 86400.0;
    m_status = valid;
}

double COleDateTimeSpan::GetTotalHours() const {
    return static_cast<double>(SpanMilliseconds(m_span)) / 3600000.0;
}
double COleDateTimeSpan::GetTotalMinutes() const {
    return static_cast<double>(SpanMilliseconds(m_span)) / 60000.0;
}
double COleDateTimeSpan::GetTotalSeconds() const {
    return static_cast<double>(SpanMilliseconds(m_span)) / 1000.0;
}
LONG COleDateTimeSpan::GetDays() const {
    return static_cast<LONG>(SpanMilliseconds(m_span) / kMsPerDay);
}
LONG COleDateTimeSpan::GetHours() const {
    return static_cast<LONG>(SpanMilliseconds(m_span) / 3600000 % 24);
}
LONG COleDateTimeSpan::GetMinutes() const {
    return static_cast<LONG>(SpanMilliseconds(m_span) / 60000 % 60);
}
LONG COleDateTimeSpan::GetSeconds() const {
    return static_cast<LONG>(SpanMilliseconds(m_span) / 1000 % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const {
    COleDateTimeSpan sum(m_span + other.m_span);
    if (m_status != valid || other.m_status != valid)
        sum.m_status = invalid;
    return sum;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const {
    return *this + (-other);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const {
    COleDateTimeSpan negated(-m_span);
    negated.m_status = m_status;
    return negated;
}

// --- COleDateTime ---

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& t) {
    if (!Compose(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, m_dt)) {
        m_dt = 0;
        m_status = invalid;
    }
}

COleDateTime::COleDateTime(const FILETIME& time) {
    FILETIME local;
    SYSTEMTIME wall;
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &wall)) {
        m_status = invalid;
        return;
    }
    *this = COleDateTime(wall);
}

COleDateTime::COleDateTime(std::time_t time) {
    *this = FromUnixSecondsLocal(time);
}

COleDateTime COleDateTime::GetCurrentTime() {
    return FromUnixSecondsLocal(FloorDiv(CurrentClock().UnixMicroseconds(), 1000000));
}

COleDateTime COleDateTime::GetCurrentTimeUtc() {
    std::int64_t ms = FloorDiv(CurrentClock().UnixMicroseconds(), 1000);
    std::int64_t days = FloorDiv(ms, kMsPerDay);
    COleDateTime result;
    result.m_dt = DateFromLinear(static_cast<double>(days - kDayZero) +
                                 static_cast<double>(ms - days * kMsPerDay) / kMsPerDay);
    return result;
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (Compose(year, month, day, hour, minute, second, 0, m_dt)) {
        m_status = valid;
        return 0;
    }
    m_dt = 0;
    m_status = invalid;
    return 1;
}

int COleDateTime::SetDate(int year, int month, int day) {
    return SetDateTime(year, month, day, 0, 0, 0);
}

int COleDateTime::SetTime(int hour, int minute, int second) {
    return SetDateTime(1899, 12, 30, hour, minute, second);
}

#define OLE_DATE_FIELD(name, field)                                                                \
    int COleDateTime::name() const {                                                               \
        Fields f;                                                                                  \
        return m_status == valid && Split(m_dt, f) ? f.field : -1;                                 \
    }
OLE_DATE_FIELD(GetYear, year)
OLE_DATE_FIELD(GetMonth, month)
OLE_DATE_FIELD(GetDay, day)
OLE_DATE_FIELD(GetHour, hour)
OLE_DATE_FIELD(GetMinute, minute)
OLE_DATE_FIELD(GetSecond, second)
#undef OLE_DATE_FIELD

int COleDateTime::GetDayOfWeek() const {
    Fields f;
    return m_status == valid && Split(m_dt, f) ? f.weekday + 1 : -1;
}

int COleDateTime::GetDayOfYear() const {
    Fields f;
    return m_status == valid && Split(m_dt, f) ? DayOfYear(f.year, f.month, f.day) : -1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const {
    Fields f;
    if (m_status != valid || !Split(m_dt, f))
        return false;
    time.wYear = static_cast<WORD>(f.year);
    time.wMonth = static_cast<WORD>(f.month);
    time.wDayOfWeek = static_cast<WORD>(f.weekday);
    time.wDay = static_cast<WORD>(f.day);
    time.wHour = static_cast<WORD>(f.hour);
    time.wMinute = static_cast<WORD>(f.minute);
    time.wSecond = static_cast<WORD>(f.second);
    time.wMilliseconds = static_cast<WORD>(f.millisecond);
    return true;
}

CString COleDateTime::Format(const char* format) const {
    if (m_status == null)
        return CString();
    Fields f;
    if (m_status != valid || !Split(m_dt, f))
        return CString("Invalid DateTime");
    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    tm.tm_wday = f.weekday;
    tm.tm_yday = DayOfYear(f.year, f.month, f.day) - 1;
    tm.tm_isdst = -1;
    return FormatTm(format, tm);
}

bool COleDateTime::ParseDateTime(const char* text) {
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
    int used = 0, n = 0;
    bool ok = false;
    if (text) {
        char sep1 = 0, sep2 = 0;
        int py = 0, pmo = 0, pd = 0;
        if (std::sscanf(text, " %4d%c%2d%c%2d%n", &py, &sep1, &pmo, &sep2, &pd, &used) == 5 &&
            sep1 == sep2 && (sep1 == '-' || sep1 == '/')) {
            y = py;
            mo = pmo;
            d = pd;
            ok = true;
            text += used;
        }
        // A time, after the date or alone.
        if (std::sscanf(text, " %2d:%2d%n", &h, &mi, &n) == 2) {
            text += n;
            if (std::sscanf(text, ":%2d%n", &s, &n) == 1)
                text += n;
            ok = true;
        }
        while (ok && *text == ' ')
            ++text;
        ok = ok && *text == '\0';
    }
    if (!ok || SetDateTime(y, mo, d, h, mi, s) != 0) {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    return true;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    COleDateTime sum(DateFromLinear(LinearFromDate(m_dt) + span.m_span));
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid ||
        !(sum.m_dt > kFirstValid && sum.m_dt < kLastValid))
        sum.m_status = invalid;
    return sum;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    COleDateTimeSpan difference(LinearFromDate(m_dt) - LinearFromDate(other.m_dt));
    if (m_status != valid || other.m_status != valid)
        difference.m_status = COleDateTimeSpan::invalid;
    return difference;
}

bool COleDateTime::operator==(const COleDateTime& other) const {
    return m_status == other.m_status && LinearFromDate(m_dt) == LinearFromDate(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const {
    return LinearFromDate(m_dt) < LinearFromDate(other.m_dt);
}

#include "platform/calendar.h"

#include <string>

namespace calendar {

int DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool IsValidDate(std::int64_t year, int month, int day) {
    return day >= 1 && day <= DaysInMonth(year, month);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Counting in 400-year eras that start on 1 March, so the leap day ends a year.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Civil CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

int WeekdayFromDays(std::int64_t days) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(days + 4 - FloorDiv(days + 4, 7) * 7);
}

int DayOfYear(std::int64_t year, int month, int day) {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

bool LocalBreakdown(std::int64_t unixSeconds, std::tm& local) {
    tzset();
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    return localtime_r(&t, &local) != nullptr;
}

bool UnixSecondsFromLocal(int year, int month, int day, int hour, int minute, int second,
                          std::int64_t& unixSeconds) {
    tzset();
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    std::time_t t = mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) {
        // -1 is also one second before the epoch; tell the two apart.
        std::tm check{};
        std::time_t minusOne = -1;
        if (!localtime_r(&minusOne, &check) || check.tm_year != year - 1900 ||
            check.tm_mon != month - 1 || check.tm_mday != day || check.tm_hour != hour ||
            check.tm_min != minute || check.tm_sec != second)
            return false;
    }
    unixSeconds = static_cast<std::int64_t>(t);
    return true;
}

CString FormatTm(const char* format, const std::tm& tm) {
    if (!format || !*format)
        return CString();
    // A format that yields nothing at all and one that needs more room look
    // the same to strftime; a growing buffer tells them apart.
    std::string buffer(64 + 4 * std::char_traits<char>::length(format), '\0');
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::size_t n = std::strftime(buffer.data(), buffer.size(), format, &tm);
        if (n > 0) {
            buffer.resize(n);
            return CString(std::move(buffer));
        }
        buffer.resize(buffer.size() * 4);
    }
    return CString();
}

} // namespace calendar

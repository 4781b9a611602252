// Calendar arithmetic shared by the date and time types (proleptic
// Gregorian, any year), and the bridge to the C library's local time.
// Internal to the platform library.
#pragma once

#include "platform/cstring.h"

#include <cstdint>
#include <ctime>

namespace calendar {

constexpr std::int64_t kMsPerDay = 86400000;
// FILETIME ticks (100 ns since 1601-01-01) at 1970-01-01 00:00 UTC.
constexpr std::uint64_t kUnixEpochTicks = 116444736000000000ULL;

struct Civil {
    int year;
    int month;
    int day;
};

constexpr bool IsLeapYear(std::int64_t y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}
int DaysInMonth(std::int64_t year, int month);
bool IsValidDate(std::int64_t year, int month, int day);
// Days since 1970-01-01 and back.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
Civil CivilFromDays(std::int64_t days);
// 0 = Sunday.
int WeekdayFromDays(std::int64_t days);
int DayOfYear(std::int64_t year, int month, int day);
// Floor division, for negative counts.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);

// Local time of the process's zone (TZ is read again at each call).
bool LocalBreakdown(std::int64_t unixSeconds, std::tm& local);
// The instant of a local wall time; a time skipped by a clock change moves
// on by the change. False when out of range.
bool UnixSecondsFromLocal(int year, int month, int day, int hour, int minute, int second,
                          std::int64_t& unixSeconds);

// strftime into a CString of any length; "" for an empty format.
CString FormatTm(const char* format, const std::tm& tm);

} // namespace calendar

#include "platform/datetime.h"

#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/syserr.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using namespace calendar;

constexpr std::int64_t kTicksPerMs = 10000;
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::uint64_t kLastTick =
    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
const std::int64_t kDays1601 = DaysFromCivil(1601, 1, 1);

SYSTEMTIME FromDaysAndMs(std::int64_t days, std::int64_t msOfDay) {
    Civil c = CivilFromDays(days);
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(c.year);
    st.wMonth = static_cast<WORD>(c.month);
    st.wDay = static_cast<WORD>(c.day);
    st.wDayOfWeek = static_cast<WORD>(WeekdayFromDays(days));
    st.wHour = static_cast<WORD>(msOfDay / 3600000);
    st.wMinute = static_cast<WORD>(msOfDay / 60000 % 60);
    st.wSecond = static_cast<WORD>(msOfDay / 1000 % 60);
    st.wMilliseconds = static_cast<WORD>(msOfDay % 1000);
    return st;
}

SYSTEMTIME FromTm(const std::tm& tm, int ms) {
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    st.wMilliseconds = static_cast<WORD>(ms);
    return st;
}

// Ticks of a unix time in seconds; false outside the file-time range.
bool TicksFromUnix(std::int64_t seconds, std::int64_t subTicks, std::uint64_t& ticks) {
    const std::int64_t minSeconds = -static_cast<std::int64_t>(kUnixEpochTicks / kTicksPerSecond);
    const std::int64_t maxSeconds =
        static_cast<std::int64_t>((kLastTick - kUnixEpochTicks) / kTicksPerSecond) - 1;
    if (seconds < minSeconds || seconds > maxSeconds)
        return false;
    ticks = static_cast<std::uint64_t>(static_cast<std::int64_t>(kUnixEpochTicks) +
                                       seconds * kTicksPerSecond + subTicks);
    return true;
}

std::int64_t UnixSecondsOfTicks(std::uint64_t ticks) {
    return FloorDiv(static_cast<std::int64_t>(ticks) - static_cast<std::int64_t>(kUnixEpochTicks),
                    kTicksPerSecond);
}

bool StoreTicks(std::uint64_t ticks, LPFILETIME out) {
    if (ticks > kLastTick) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    *out = FileTimeFromTicks(ticks);
    return true;
}

} // namespace

ULONGLONG FileTimeToTicks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FileTimeFromTicks(ULONGLONG ticks) {
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

void GetSystemTime(LPSYSTEMTIME time) {
    std::int64_t ms = FloorDiv(CurrentClock().UnixMicroseconds(), 1000);
    std::int64_t days = FloorDiv(ms, kMsPerDay);
    *time = FromDaysAndMs(days, ms - days * kMsPerDay);
}

void GetLocalTime(LPSYSTEMTIME time) {
    std::int64_t ms = FloorDiv(CurrentClock().UnixMicroseconds(), 1000);
    std::int64_t seconds = FloorDiv(ms, 1000);
    std::tm local{};
    if (!LocalBreakdown(seconds, local)) {
        GetSystemTime(time);
        return;
    }
    *time = FromTm(local, static_cast<int>(ms - seconds * 1000));
}

void GetSystemTimeAsFileTime(LPFILETIME time) {
    std::int64_t micros = CurrentClock().UnixMicroseconds();
    std::int64_t seconds = FloorDiv(micros, 1000000);
    std::uint64_t ticks = 0;
    TicksFromUnix(seconds, (micros - seconds * 1000000) * 10, ticks);
    *time = FileTimeFromTicks(ticks);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* system, LPFILETIME file) {
    if (!system || !file || system->wYear < 1601 || system->wYear > 30827 ||
        !IsValidDate(system->wYear, system->wMonth, system->wDay) || system->wHour > 23 ||
        system->wMinute > 59 || system->wSecond > 59 || system->wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::int64_t days = DaysFromCivil(system->wYear, system->wMonth, system->wDay) - kDays1601;
    std::int64_t ms = days * kMsPerDay + system->wHour * 3600000LL + system->wMinute * 60000LL +
                      system->wSecond * 1000LL + system->wMilliseconds;
    return StoreTicks(static_cast<std::uint64_t>(ms * kTicksPerMs), file);
}

BOOL FileTimeToSystemTime(const FILETIME* file, LPSYSTEMTIME system) {
    if (!file || !system || FileTimeToTicks(*file) > kLastTick) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::int64_t ms = static_cast<std::int64_t>(FileTimeToTicks(*file)) / kTicksPerMs;
    std::int64_t days = ms / kMsPerDay;
    *system = FromDaysAndMs(kDays1601 + days, ms - days * kMsPerDay);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local) {
    std::tm tm{};
    if (!utc || !local || FileTimeToTicks(*utc) > kLastTick ||
        !LocalBreakdown(UnixSecondsOfTicks(FileTimeToTicks(*utc)), tm)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::int64_t shifted =
        static_cast<std::int64_t>(FileTimeToTicks(*utc)) + tm.tm_gmtoff * kTicksPerSecond;
    if (shifted < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return StoreTicks(static_cast<std::uint64_t>(shifted), local);
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc) {
    SYSTEMTIME wall;
    if (!local || !utc || !FileTimeToSystemTime(local, &wall)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::int64_t seconds = 0;
    std::uint64_t ticks = 0;
    std::int64_t subTicks = static_cast<std::int64_t>(FileTimeToTicks(*local) % kTicksPerSecond);
    if (!UnixSecondsFromLocal(wall.wYear, wall.wMonth, wall.wDay, wall.wHour, wall.wMinute,
                              wall.wSecond, seconds) ||
        !TicksFromUnix(seconds, subTicks, ticks)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return StoreTicks(ticks, utc);
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
    ULONGLONG x = FileTimeToTicks(*a), y = FileTimeToTicks(*b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

FILETIME FileTimeFromTimespec(const struct timespec& time) {
    std::uint64_t ticks = 0;
    if (!TicksFromUnix(time.tv_sec, time.tv_nsec / 100, ticks))
        ticks = time.tv_sec < 0 ? 0 : kLastTick;
    return FileTimeFromTicks(ticks);
}

struct timespec TimespecFromFileTime(const FILETIME& time) {
    std::uint64_t ticks = std::min<std::uint64_t>(FileTimeToTicks(time), kLastTick);
    std::int64_t seconds = UnixSecondsOfTicks(ticks);
    std::int64_t rest = static_cast<std::int64_t>(ticks) -
                        static_cast<std::int64_t>(kUnixEpochTicks) - seconds * kTicksPerSecond;
    struct timespec ts;
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>(rest * 100);
    return ts;
}

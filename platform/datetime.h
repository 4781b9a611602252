// SYSTEMTIME and FILETIME with the conversions the program calls. File times
// count 100-ns ticks since 1601-01-01 00:00 UTC. The current time comes from
// the injectable clock (platform/clock.h); local time is the process's time
// zone (TZ), with the offset in force at the instant converted.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

#include <ctime>

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

PLATFORM_API void GetLocalTime(LPSYSTEMTIME time);
PLATFORM_API void GetSystemTime(LPSYSTEMTIME time);
PLATFORM_API void GetSystemTimeAsFileTime(LPFILETIME time);

// FALSE (ERROR_INVALID_PARAMETER) for a field out of range; the day of the
// week is ignored. Years 1601 to 30827.
PLATFORM_API BOOL SystemTimeToFileTime(const SYSTEMTIME* system, LPFILETIME file);
// FALSE for a time at or beyond 2^63 ticks; fills the day of the week.
PLATFORM_API BOOL FileTimeToSystemTime(const FILETIME* file, LPSYSTEMTIME system);
PLATFORM_API BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local);
// A local time skipped by a clock change counts as after the change.
PLATFORM_API BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc);
// -1, 0 or 1.
PLATFORM_API LONG CompareFileTime(const FILETIME* a, const FILETIME* b);

PLATFORM_API ULONGLONG FileTimeToTicks(const FILETIME& time);
PLATFORM_API FILETIME FileTimeFromTicks(ULONGLONG ticks);
// File-system times (stat's st_mtim and friends). Times before 1601 become
// 1601-01-01.
PLATFORM_API FILETIME FileTimeFromTimespec(const struct timespec& time);
PLATFORM_API struct timespec TimespecFromFileTime(const FILETIME& time);

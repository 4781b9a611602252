#include "engine/core/framework/date_time.h"

#include "platform/datetime.h"

CWBDateTime& SharedClock() {
    static CWBDateTime clock;
    return clock;
}

void CWBDateTime::SetCurrentDate() {
    CWBDateTime& shared = SharedClock();
    if (this == &shared) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        month = now.wMonth;
        day = now.wDay;
        year = now.wYear;
        dayOfWeek = now.wDayOfWeek;
        return;
    }
    month = shared.month;
    day = shared.day;
    year = shared.year;
    dayOfWeek = shared.dayOfWeek;
}

void CWBDateTime::SetCurrentTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    hour = now.wHour;
    hour12 = now.wHour == 0 ? 12 : (now.wHour > 12 ? static_cast<WORD>(now.wHour - 12) : now.wHour);
    minute = now.wMinute;
    second = now.wSecond;
    millisecond = now.wMilliseconds;
}

void CWBDateTime::SetCurrentDateTime() {
    SetCurrentDate();
    SetCurrentTime();
}

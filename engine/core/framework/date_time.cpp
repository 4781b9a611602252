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
        month = static_cast<SHORT>(now.wMonth);
        day = static_cast<SHORT>(now.wDay);
        year = static_cast<SHORT>(now.wYear);
        dayOfWeek = static_cast<SHORT>(now.wDayOfWeek + 1);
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
    hour = static_cast<SHORT>(now.wHour);
    hour12 =
        static_cast<SHORT>(now.wHour == 0 ? 12 : (now.wHour > 12 ? now.wHour - 12 : now.wHour));
    minute = static_cast<SHORT>(now.wMinute);
    second = static_cast<SHORT>(now.wSecond);
    millisecond = static_cast<SHORT>(now.wMilliseconds);
}

void CWBDateTime::SetCurrentDateTime() {
    SetCurrentDate();
    SetCurrentTime();
}

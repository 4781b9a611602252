// CWBDateTime: a broken-down date and time. One shared instance is the
// engine's clock: it reads the date when the engine starts and at each idle
// update, and the date functions copy it from there.
#pragma once

#include "platform/types.h"

struct CWBDateTime {
    WORD month = 0;
    WORD day = 0;
    WORD dayOfWeek = 0;  // 0 Sunday
    WORD year = 0;
    WORD hour = 0;    // 0 to 23
    WORD hour12 = 0;  // 1 to 12
    WORD minute = 0;
    WORD second = 0;
    WORD millisecond = 0;
    double serial = 0;  // day number in the 1900 date system

    // The shared clock reads the local date; any other copies the shared
    // clock's date.
    void SetCurrentDate();
    void SetCurrentTime();
    void SetCurrentDateTime();
};

CWBDateTime& SharedClock();

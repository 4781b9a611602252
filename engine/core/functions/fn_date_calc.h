// The arithmetic of TIME, WEEKDAY and DAYS360 on plain numbers and dates.
#pragma once

#include "engine/core/framework/date_time.h"

// ((hour x 60 + minute) x 60 + second) seconds, each part truncated, as a
// fraction of a day after whole days are dropped; -1 when a part is
// negative.
double TimeOfDayFraction(double hour, double minute, double second);
// A weekday (1 Sunday .. 7 Saturday) numbered by WEEKDAY's type: 1 as it
// is, 2 Monday 1 .. Sunday 7, 3 Monday 0 .. Sunday 6; -1 for other types.
int WeekdayOfType(int weekday, long type);
// Days between two dates counting 30-day months, by the US or the
// European rule for month ends.
double Days360(const CWBDateTime& start, const CWBDateTime& end, bool european);

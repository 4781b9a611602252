// The date and time functions over the 1900 serials of CWBDateTime. TODAY
// and NOW read the engine's current date, which the idle update refreshes
// from the clock.
#include "engine/core/framework/date_time.h"
#include "engine/core/functions/engine_context.h"
#include "engine/core/functions/fn_date_calc.h"
#include "engine/core/functions/func_bodies.h"

#include <cmath>

namespace {
// The date of serial argument i; false (the call ended) when it does not
// convert or is no valid date serial.
bool DateArg(const CWBArgs& a, int i, CWBDateTime* date) {
    double serial;
    if (!a.Number(i, &serial))
        return false;
    date->serial = serial;
    if (date->SerialToDate())
        return true;
    a.SetError(WBVAL_NUM);
    return false;
}

// The time of day of serial argument 0, rounded to the whole second.
bool TimeArg(const CWBArgs& a, CWBDateTime* time) {
    double serial;
    if (!a.Number(0, &serial))
        return false;
    time->serial = serial;
    if (!time->SerialToTime()) {
        a.SetError(WBVAL_NUM);
        return false;
    }
    time->RoundMilliseconds(0);
    return true;
}

template <SHORT CWBDateTime::*Field> void DatePart(const CWBArgs& a) {
    CWBDateTime date;
    if (DateArg(a, 0, &date))
        a.SetNumber(date.*Field);
}

template <SHORT CWBDateTime::*Field> void TimePart(const CWBArgs& a) {
    CWBDateTime time;
    if (TimeArg(a, &time))
        a.SetNumber(time.*Field);
}
} // namespace

void DateFn(const CWBArgs& a) {
    SHORT year, month, day;
    if (!a.Short(0, &year) || !a.Short(1, &month) || !a.Short(2, &day))
        return;
    CWBDateTime date;
    date.year = year;
    date.month = month;
    date.day = day;
    if (!date.DateToSerial())
        return a.SetError(WBVAL_NUM);
    a.SetNumber(date.serial);
}

void DateValueFn(const CWBArgs& a) {
    std::string text;
    if (!a.Text(0, &text))
        return;
    CWBDateTime date;
    if (!date.ParseText(text.c_str(), false))
        return a.SetError(WBVAL_VALUE);
    a.SetNumber(date.DateToSerial() ? date.serial : 0);
}

void TimeValueFn(const CWBArgs& a) {
    std::string text;
    if (!a.Text(0, &text))
        return;
    CWBDateTime time;
    if (!time.ParseText(text.c_str(), false) || !time.TimeToSerial(false))
        return a.SetError(WBVAL_VALUE);
    a.SetNumber(time.serial - std::floor(time.serial));
}

void DayFn(const CWBArgs& a) {
    DatePart<&CWBDateTime::day>(a);
}
void MonthFn(const CWBArgs& a) {
    DatePart<&CWBDateTime::month>(a);
}
void YearFn(const CWBArgs& a) {
    DatePart<&CWBDateTime::year>(a);
}
void HourFn(const CWBArgs& a) {
    TimePart<&CWBDateTime::hour>(a);
}
void MinuteFn(const CWBArgs& a) {
    TimePart<&CWBDateTime::minute>(a);
}
void SecondFn(const CWBArgs& a) {
    TimePart<&CWBDateTime::second>(a);
}

void TimeFn(const CWBArgs& a) {
    double hour, minute, second;
    if (!a.Number(0, &hour) || !a.Number(1, &minute) || !a.Number(2, &second))
        return;
    const double fraction = TimeOfDayFraction(hour, minute, second);
    if (fraction < 0)
        return a.SetError(WBVAL_NUM);
    a.SetNumber(fraction);
}

void WeekdayFn(const CWBArgs& a) {
    double serial;
    LONG type = 1;
    if (!a.Number(0, &serial) || (a.Given(1) && !a.Int32(1, &type)))
        return;
    CWBDateTime date;
    date.serial = serial;
    if (!date.SerialToDate())
        return a.SetError(WBVAL_NUM);
    const int weekday = WeekdayOfType(date.dayOfWeek, type);
    if (weekday < 0)
        return a.SetError(WBVAL_NUM);
    a.SetNumber(weekday);
}

void Days360Fn(const CWBArgs& a) {
    bool european = Days360DefaultMethod() != 0;
    double start, end;
    if (!a.Number(0, &start) || !a.Number(1, &end) || (a.Given(2) && !a.Bool(2, &european)))
        return;
    CWBDateTime from, to;
    from.serial = start;
    to.serial = end;
    if (!from.SerialToDate() || !to.SerialToDate())
        return a.SetError(WBVAL_NUM);
    a.SetNumber(Days360(from, to, european));
}

void TodayFn(const CWBArgs& a) {
    CWBDateTime today;
    today.SetCurrentDate();
    today.DateToSerial();
    a.SetNumber(today.serial);
}

void NowFn(const CWBArgs& a) {
    CWBDateTime now;
    now.SetCurrentDate();
    now.SetCurrentTime();
    now.ToSerial();
    a.SetNumber(now.serial);
}

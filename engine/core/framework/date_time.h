// CWBDateTime: a broken-down date and time with its day serial in the 1900
// date system. One shared instance is the engine's clock: it reads the date
// when the engine starts and at each idle update, and the date functions
// copy it from there. The conversions and the text recogniser live with the
// number formats (engine/core/numfmt/).
#pragma once

#include "platform/types.h"

struct CWBDateTime {
    SHORT month = 0;     // 1 to 12
    SHORT day = 0;       // 1 to 31
    SHORT dayOfWeek = 0; // 1 Sunday to 7 Saturday
    SHORT year = 0;      // 1900 to 9999
    SHORT hour = 0;      // 0 to 23 (more for elapsed time)
    SHORT hour12 = 0;    // 1 to 12
    SHORT minute = 0;
    SHORT second = 0;
    SHORT millisecond = 0;
    double serial = 0; // day number in the 1900 date system

    // The shared clock reads the local date; any other copies the shared
    // clock's date.
    void SetCurrentDate();
    void SetCurrentTime();
    void SetCurrentDateTime();

    // Year, month and day to the date part of the serial (time part zero);
    // true when the serial is a valid date.
    bool DateToSerial();
    // Hour, minute, second and millisecond to a day fraction, stored alone
    // or added to the serial held; the serial changes only on success.
    bool TimeToSerial(bool addToSerial);
    bool ToSerial();
    bool SerialToDate();
    bool SerialToTime();
    bool SetSerial(double value);
    long long TotalMinutes() const;
    double TotalSeconds() const;
    // Rounds the milliseconds to 0, 1 or 2 decimals of seconds, carrying
    // upward; the day of week is left as it was. True when the carry
    // stepped the day.
    bool RoundMilliseconds(int digits);
    // Date and time text typed by a user; see date_parse.cpp.
    bool ParseText(const char* text, bool dotDecimal, int* impliedFormat = nullptr);

    static bool IsLeapYear(int year);
};

CWBDateTime& SharedClock();

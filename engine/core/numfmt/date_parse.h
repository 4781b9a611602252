// The 26 patterns that CWBDateTime::ParseText tries in order. The regional
// date order and the AM/PM placement reorder them; tests build the table
// for any order, the product builds it once from the regional settings.
#pragma once

#include <array>
#include <cstdint>

struct CWBDateTime;

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

enum class DateStep : std::uint8_t {
    Month,
    MonthAbbr,
    MonthName,
    Day,
    Year,
    Hour,
    ElapsedHour,
    Minute,
    ElapsedMinute,
    Second,
    ElapsedSecond,
    AmPm,
    DateSep,
    TimeSep,
    Comma,
    End
};

struct DatePattern {
    std::array<DateStep, 12> steps; // ends with End
    int impliedFormat;
};

using DatePatternTable = std::array<DatePattern, 26>;

DatePatternTable BuildDatePatterns(DateOrder order, bool markerFirst);
// The table for the regional settings, built on first use.
const DatePatternTable& RegionalDatePatterns();

// Recognises text against a given table; see CWBDateTime::ParseText.
bool ParseDateText(CWBDateTime& dt, const DatePatternTable& patterns, const char* text,
                   bool dotDecimal, int* impliedFormat);

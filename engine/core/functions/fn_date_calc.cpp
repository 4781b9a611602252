#include "engine/core/functions/fn_date_calc.h"

#include <cmath>

namespace {
constexpr double kSecondsPerDay = 86'400;
constexpr double kOneSecond = 1.1574074074074073e-05; // the double nearest 1 / 86,400

double DayNumber360(int year, int month, int day) {
    return (static_cast<double>(year) - 1900) * 360 + (month - 1) * 30 + (day - 1);
}
} // namespace

double TimeOfDayFraction(double hour, double minute, double second) {
    if (hour < 0 || minute < 0 || second < 0)
        return -1;
    // Whole days drop out of each part first: the same total modulo one day
    // as the plain sum, without a product that could leave 64 bits.
    const double h = std::fmod(std::trunc(hour), 24);
    const double m = std::fmod(std::trunc(minute), 24 * 60);
    const double s = std::fmod(std::trunc(second), kSecondsPerDay);
    return std::fmod((h * 60 + m) * 60 + s, kSecondsPerDay) * kOneSecond;
}

int WeekdayOfType(int weekday, long type) {
    switch (type) {
    case 1:
        return weekday;
    case 2:
        return (weekday + 5) % 7 + 1;
    case 3:
        return (weekday + 5) % 7;
    default:
        return -1;
    }
}

double Days360(const CWBDateTime& start, const CWBDateTime& end, bool european) {
    int startDay = start.day;
    int endDay = end.day;
    int endMonth = end.month;
    int endYear = end.year;
    if (european) {
        if (startDay == 31)
            startDay = 30;
        if (endDay == 31)
            endDay = 30;
    } else {
        // February ends on the 29th in every fourth year, century or not.
        const int lastDay = start.month == 2 ? (start.year % 4 == 0 ? 29 : 28) : 31;
        if (startDay == lastDay)
            startDay = 30;
        if (endDay == 31) {
            if (startDay >= 30) {
                endDay = 30;
            } else {
                endDay = 1;
                if (++endMonth > 12) {
                    endMonth = 1;
                    ++endYear;
                }
            }
        }
    }
    return DayNumber360(endYear, endMonth, endDay) -
           DayNumber360(start.year, start.month, startDay);
}

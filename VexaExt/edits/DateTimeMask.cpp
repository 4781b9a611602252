/*
 * Translates between date values and text laid out by a mask, where a run of one field letter is a
 * number and any other character stands for itself. Formatting and parsing both walk the mask from
 * left to right and go through DateTimeParts, whose parts may be out of range until ToDateTime
 * checks them. Numbers read from text are clamped to their field first, so a wrong digit gives the
 * nearest allowed value; only missing numbers, misplaced literals or impossible dates give an
 * invalid result.
 */
#include "VexaExt/edits/DateTimeMask.h"

#include "VexaExt/edits/EditChars.h"

#include <algorithm>
#include <cstring>

namespace vexaext {

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2050;
// Far beyond every field's range; a longer run of digits stays here.
constexpr long kNumberCap = 1000000000L;

int RunLength(const CString& mask, int start) {
    int end = start;
    while (end < mask.GetLength() && mask[end] == mask[start])
        ++end;
    return end - start;
}

// Day and month from 1, the year within its span, times from 0.
int Clamp(char letter, long value) {
    // The default branch serves both minutes and seconds. Under 'M' a 19 becomes 12 and a 0
    // becomes 1.
    switch (letter) {
    case 'D':
        return static_cast<int>(std::clamp(value, 1L, 31L));
    case 'M':
        return static_cast<int>(std::clamp(value, 1L, 12L));
    case 'Y':
        return static_cast<int>(std::clamp(value, long{kFirstYear}, long{kLastYear}));
    case 'h':
        return static_cast<int>(std::clamp(value, 0L, 23L));
    default:
        return static_cast<int>(std::clamp(value, 0L, 59L));
    }
}

// Blanks dropped, then an optional sign and at least one digit.
bool ReadNumber(const CString& piece, long* value) {
    CString digits = piece;
    digits.Remove(' ');
    int i = 0;
    bool negative = false;
    if (i < digits.GetLength() && (digits[i] == '-' || digits[i] == '+'))
        negative = digits[i++] == '-';
    // An empty piece, blanks alone or a lone sign is no number, which makes the whole parse fail.
    if (i == digits.GetLength())
        return false;
    long number = 0;
    for (; i < digits.GetLength(); ++i) {
        if (!IsDigitChar(static_cast<unsigned char>(digits[i])))
            return false;
        number = std::min(number * 10 + (digits[i] - '0'), kNumberCap);
    }
    *value = negative ? -number : number;
    return true;
}

COleDateTime InvalidZero() {
    COleDateTime value(0.0);
    value.SetStatus(COleDateTime::invalid);
    return value;
}

// What a field writes for the value's part: an unreadable part (-1) counts
// as the lowest the field writes.
int WrittenPart(char letter, int part) {
    // Unlike Clamp, this lets day 0 through, so an invalid value shows "00" for its day.
    switch (letter) {
    case 'D':
        return std::clamp(part, 0, 31);
    case 'M':
        return std::clamp(part, 1, 12);
    case 'Y':
        return std::clamp(part, kFirstYear, kLastYear);
    case 'h':
        return std::clamp(part, 0, 23);
    default:
        return std::clamp(part, 0, 59);
    }
}

} // namespace

bool IsDateTimeFieldLetter(char ch) {
    // strchr also finds the terminating zero of its string, so '\0' has to be ruled out first.
    return ch != '\0' && std::strchr("DMYhms", ch) != nullptr;
}

DateTimeParts DateTimeParts::From(const COleDateTime& value) {
    return {value.GetYear(), value.GetMonth(),  value.GetDay(),
            value.GetHour(), value.GetMinute(), value.GetSecond()};
}

// Returns a reference so that callers can set or step a part in place. An unknown letter lands on
// the seconds, so callers check it with IsDateTimeFieldLetter first.
int& DateTimeParts::Field(char letter) {
    switch (letter) {
    case 'Y':
        return year;
    case 'M':
        return month;
    case 'D':
        return day;
    case 'h':
        return hour;
    case 'm':
        return minute;
    default:
        return second;
    }
}

COleDateTime DateTimeParts::ToDateTime() const {
    return COleDateTime(year, month, day, hour, minute, second);
}

CString FormatDateTimeUnderMask(const CString& mask, const COleDateTime& value) {
    DateTimeParts parts{kFirstYear, 1, 0, 0, 0, 0};
    if (value.GetStatus() == COleDateTime::valid)
        parts = DateTimeParts::From(value);
    CString text;
    for (int i = 0; i < mask.GetLength();) {
        const char letter = mask[i];
        if (!IsDateTimeFieldLetter(letter)) {
            text += letter;
            ++i;
            continue;
        }
        const int width = RunLength(mask, i);
        CString field;
        // The width is a minimum: day 5 under "DD" gives "05", but 2024 under "YY" still takes
        // four characters and shifts what follows off the mask. Runs must be wide enough for their
        // values.
        field.Format("%0*d", width, WrittenPart(letter, parts.Field(letter)));
        text += field;
        i += width;
    }
    return text;
}

COleDateTime ParseDateTimeUnderMask(const CString& mask, const CString& text, int defaultYear) {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Parts the mask lacks keep the current date and time: "MM/DD" takes this year unless a
    // default year is given, and "YYYY/MM" takes today's day.
    DateTimeParts parts = DateTimeParts::From(now);
    if (defaultYear >= 1)
        parts.year = defaultYear;
    int at = 0;
    for (int i = 0; i < mask.GetLength();) {
        const char letter = mask[i];
        if (!IsDateTimeFieldLetter(letter)) {
            if (at >= text.GetLength() || text[at] != letter)
                return InvalidZero();
            ++at;
            ++i;
            continue;
        }
        const int width = RunLength(mask, i);
        // Near the end of the text Mid gives a shorter or empty piece. A short one is still read,
        // an empty one fails, and text left over after the mask is ignored.
        const CString piece = text.Mid(at, width);
        at += piece.GetLength();
        i += width;
        long number = 0;
        if (!ReadNumber(piece, &number))
            return InvalidZero();
        parts.Field(letter) = Clamp(letter, number);
    }
    // 31 February 2023 takes three steps back to reach the 28th. Every month has a day 28, so a
    // date still invalid there has another cause and the loop ends.
    for (;;) {
        const COleDateTime value = parts.ToDateTime();
        if (value.GetStatus() == COleDateTime::valid)
            return value;
        // 31 April becomes 30 April: the day steps back while it lies
        // beyond the month's end.
        if (parts.day <= 28)
            return InvalidZero();
        --parts.day;
    }
}

CString EmptyDateTimeText(const CString& mask) {
    if (mask == "MM/DD")
        return "00/00";
    if (mask == "YYYY/MM")
        return "0000/00";
    if (mask == "hh:mm:ss")
        return "00:00:00";
    if (mask == "hh:mm")
        return "00:00";
    // Also the answer for masks of another shape, the default one included, so the result need not
    // fit the mask; GetDateTime recognises this text before parsing.
    return "0000/00/00";
}

bool IsDateTimeTextValid(const CString& text) {
    if (text == "00/00" || text == "0000/00" || text == "0000/00/00")
        return true;
    // A zero after a slash, as in "2024/00/15", or a zero year marks an unfinished date. Zero
    // times such as "00:00:00" pass, since they are real values.
    return text.Find("/00") < 0 && text.Find("0000") < 0;
}

} // namespace vexaext

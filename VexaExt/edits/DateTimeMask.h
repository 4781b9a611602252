// Dates and times written through a mask of the letters D (day), M (month),
// Y (year), h (hour), m (minute) and s (second): each run of one letter is a
// field as wide as the run, every other character a literal. Years lie in
// 1900 to 2050.
#pragma once

#include "platform/cstring.h"
#include "platform/oledatetime.h"

namespace vexaext {

bool IsDateTimeFieldLetter(char ch);

// A value's parts, reached by their field letters.
struct DateTimeParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;

    // -1 for a part the value cannot give (a value out of range).
    static DateTimeParts From(const COleDateTime& value);
    int& Field(char letter);
    // Invalid status for a part out of its range (30 February, hour 24 ...).
    COleDateTime ToDateTime() const;
};

// The value written through the mask: each field zero-padded to its width
// and held within its range; a value that is not valid writes day 0,
// month 1, year 1900 and a zero time.
CString FormatDateTimeUnderMask(const CString& mask, const COleDateTime& value);

// The text read through the mask, from the current local date and time (the
// year is defaultYear when it is 1 or more): each field is clamped to its
// range, and a day beyond its month becomes the month's last. An empty or
// non-numeric field, or a literal the text does not match, gives the value
// 0 with invalid status.
COleDateTime ParseDateTimeUnderMask(const CString& mask, const CString& text, int defaultYear);

// The text of an empty value under the masks the program uses.
CString EmptyDateTimeText(const CString& mask);

// False for a text with a zero month or day ("/00") or year ("0000"),
// except the wholly empty "00/00", "0000/00" and "0000/00/00".
bool IsDateTimeTextValid(const CString& text);

} // namespace vexaext

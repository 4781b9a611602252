// What the "New T2 Tax Return" dialog decides, without its window: the
// period this version supports, the end date it proposes from a start, the
// checks OK makes of the typed dates and the chosen jurisdiction, and the
// answers it hands to the new return. The dates come as the fields show
// them ("YYYY/MM/DD", "0000/00/00" when empty). CNewReturnDlg
// (NewReturnDlg.h) hosts it; FillNewReturn (NewReturnFill.h) takes its
// answers.
#pragma once

#include "platform/cstring.h"
#include "platform/oledatetime.h"
#include "platform/types.h"

// The days of the first and last supported period dates (2023-01-01 and
// 2026-05-31).
inline constexpr DATE kFirstSupportedDay = 44927;
inline constexpr DATE kLastSupportedDay = 46173;
// The text of an empty date field.
inline constexpr const char* kEmptyDateText = "0000/00/00";
inline constexpr const char* kDateFieldMask = "YYYY/MM/DD";

// What the user gave, as OK reads it.
struct NewReturnEntry {
    CString startText;
    CString endText;
    // The chosen item of the jurisdiction list, -1 when none.
    int jurisdictionIndex = -1;
    CString jurisdictionItem;
};

// The answers a new return is filled with.
struct NewReturnAnswers {
    COleDateTime start;
    COleDateTime end;
    CString jurisdiction; // "ON"
    CString naicsCode;    // empty when none was chosen
};

// The outcome of OK.
struct NewReturnCheck {
    enum class Field { None, Start, End, Jurisdiction };
    // Refused: focus field, show message (none when empty) with icon.
    // Ask: the period is short; question asks whether to go on. Accept:
    // the answers are complete.
    enum class Outcome { Refused, Ask, Accept };
    Outcome outcome = Outcome::Refused;
    Field focus = Field::None;
    CString message;
    UINT icon = 0;
    NewReturnAnswers answers;
};

// The period line: the short program title, " supports Taxation Period: ",
// the first and last supported dates.
CString NewReturnPeriodText();
// The refusal of a period outside the supported one (string 588).
CString UnsupportedPeriodMessage();
// The end date the end field proposes when it receives the focus: start +
// GetDaysInTaxYear(start) - 1 as "YYYY/MM/DD"; empty (nothing to propose)
// when the start is empty or not a date, or the end field was touched.
CString ProposedTaxYearEnd(const CString& startText, const CString& endText);
// The jurisdiction code of a list item: its text up to the first ":".
CString JurisdictionCode(const CString& item);
// The checks of OK in their order. naicsCode rides along into the answers.
NewReturnCheck CheckNewReturnEntry(const NewReturnEntry& entry, const CString& naicsCode);

// The client letter's merge fields and the merge of one template line. A
// template line names fields in braces ("{Client Business Name}"); most
// become worksheet formulas over the return's cells, so the letter follows
// the return as it changes; four are worked out when the letter is built
// (the two due dates, the provincial amount, the refund-or-balance word).
#pragma once

#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/oledatetime.h"

#include <functional>

namespace cells {
struct Address;
}

// The 25 field names, in the order the merge tries them and the custom
// letter dialog offers them.
const CStringArray& ClientLetterFieldNames();

// What the letter needs that it works out once per build.
struct ClientLetterFacts {
    COleDateTime yearEnd;         // "Ref" B6
    bool payInThreeMonths = false; // T2 line 896 and "Ref" B19 both 1
    double provincialAmount = 0;  // T2 line 760, plus AT1 line 90 when held
    bool alberta = false;         // T2 line 750 reads "AB"
    double refundOrBalance = 0;   // "Ref" B116: negative is a refund
    bool submitted = false;       // SUMMARY E6 holds a confirmation number
};

// One template line made ready for its row.
struct ClientLetterLine {
    bool dropped = false; // takes no row
    bool formula = false; // store text as the cell's formula
    CString text;
};

// The formula of each field, "" for the ones worked out at build time; a
// cell is named in it by its sheet (as sheetOf names it: "REF", "T2_1")
// and reference.
using LetterSheetNamer = std::function<CString(const cells::Address&)>;
CStringArray ClientLetterFormulas(const LetterSheetNamer& sheetOf);

// The date moved by the months, written "%b %d, %Y" ("Mar 31, 2026").
CString LetterDueDate(const COleDateTime& yearEnd, int months);

// Merges one line: quotes doubled, line ends removed; a line that is just
// the "Submitted Electronically" field or its continuation is dropped while
// the return is not submitted; fields replaced in table order. A line with a
// formula field becomes a formula: its text in quotes joined to the fields'
// formulas with "&".
ClientLetterLine MergeClientLetterLine(CString line, const ClientLetterFacts& facts,
                                       const CStringArray& formulas);

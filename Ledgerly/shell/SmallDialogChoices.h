// The choices behind the worksheet pane's small dialogs, without windows:
// the CCA classes with several rates, the document control number as typed,
// the related forms of a line, and the template list after a deletion.
#pragma once

#include "platform/cstring.h"

#include <vector>

// The rates a CCA class offers, in order, and its default; a class of none
// offers nothing and keeps "4".
struct CcaRateChoice {
    std::vector<CString> rates;
    CString defaultRate = "4";
};
CcaRateChoice CcaRatesFor(double ccaClass);
// The entry the dialog opens on: the first whose text begins with the
// previous rate, else (or without one) the first; -1 for an empty list.
int InitialCcaRateIndex(const std::vector<CString>& rates, const CString& previousRate);

// The number as atoi reads it (blanks, a sign, then the leading digits; 0
// without any), held to the int range instead of overflowing.
int ParseDocumentControlNumber(const CString& text);

// One form a line is transferred from: the sheet's name and the cell.
struct RelatedForm {
    CString sheet;
    CString cell;
};
// "S8!A10;T2_1!B5": items at ";", each a sheet before its first "!" and a
// cell after it; an item without "!" takes the sheet and cell of the one
// before (empty ones for the first).
std::vector<RelatedForm> ParseRelatedForms(const CString& list);

// The entry selected after deleting entry deleted from a list that now
// holds count entries: the same position, or the first when the deleted one
// was the last; -1 when the list is empty.
int SelectionAfterDelete(int deleted, int count);

// The order of GIFI statement lines on a page: lines sorted by their code's
// number, equal codes in the order they stood. Plain rules; the details view
// reads the rows and writes the lines back (DetailsViewGifiSort.cpp).
#pragma once

#include "platform/cstring.h"

#include <vector>

namespace gifi {

// One line as the sort moves it: description and code as their texts, the
// amount and the column after it as the texts of their numbers (a shown
// "1,234" moves as 1234), empty when the cell is empty.
struct GifiSortRow {
    CString description;
    CString code;
    CString amount;
    CString next;
};

// Sorts the lines ascending by CodeNumber of their codes, keeping the order
// of equal codes; false (and the lines untouched) when they stood in order.
bool SortByCode(std::vector<GifiSortRow>* rows);

// The text a cell's number is written back as: the shortest text in fixed
// notation that reads back as the same number ("1234", "0.5", "-12.34").
CString NumberText(double value);

} // namespace gifi

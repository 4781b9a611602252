#include "engine/core/book/sorted_search.h"

#include "engine/core/book/lookup_lines.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/value.h"

#include <cmath>

namespace {
// Values whose comparisons with one another and with a search value order
// them consistently: the comparison is a total order among them (kinds
// first, then numbers, texts without regard to case, truth values or
// error codes), and for any search value the cells that compare below it
// come before those that do not. A cell without a value compares like 0
// with numbers and like "" with texts, so it breaks that order.
bool IsOrderedKind(const CWBValue& value) {
    switch (value.GetType()) {
    case WBV_NUMBER:
        return std::isfinite(value.GetNumber());
    case WBV_SHORT_TEXT:
    case WBV_LONG_TEXT:
    case WBV_BOOL:
    case WBV_ERROR:
        return true;
    default:
        return false;
    }
}

// The order a line must have to be searched by halves. Numbers are ordered
// exactly: the lookups' comparison holds numbers within a relative
// tolerance equal, which is no order, but it is monotone along exactly
// ordered numbers.
int OrderOf(const CWBValue& a, const CWBValue& b) {
    if (a.IsNumber() && b.IsNumber()) {
        const double x = a.GetNumber();
        const double y = b.GetNumber();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.Compare(b, true);
}

void ReadOrder(CWBLookupLine& line) {
    line.orderRead = true;
    if (line.hasFormulas)
        return; // neither ascending nor descending
    for (const CWBValue* value : line.values)
        if (!IsOrderedKind(*value))
            return;
    line.ascending = line.descending = true;
    for (size_t i = 1; i < line.values.size(); ++i) {
        const int order = OrderOf(*line.values[i - 1], *line.values[i]);
        if (order > 0)
            line.ascending = false;
        if (order < 0)
            line.descending = false;
    }
}
} // namespace

bool CanSearchSortedLine(const CWBValue& search, int match) {
    return match >= kFindDescending && match <= kFindAscending && IsOrderedKind(search) &&
           !search.IsError();
}

bool FindInSortedLine(CWBLookupLine& line, const CWBValue& search, int match, LONG* found) {
    if (!CanSearchSortedLine(search, match))
        return false;
    if (!line.orderRead)
        ReadOrder(line);
    // The cell-by-cell walk stops at the first stored cell that compares
    // equal to the search value or beyond it in the match's direction.
    const bool ascending = match == kFindAscending || (match == kFindExact && line.ascending);
    if (ascending ? !line.ascending : !line.descending)
        return false;
    auto stops = [&](const CWBValue* value) {
        const int order = value->Compare(search, true);
        return ascending ? order >= 0 : order <= 0;
    };
    size_t low = 0;
    size_t high = line.values.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (stops(line.values[mid]))
            high = mid;
        else
            low = mid + 1;
    }
    if (low == line.values.size()) {
        *found = match == kFindExact ? 0 : line.length;
        return true;
    }
    const LONG step = line.steps[low];
    if (line.values[low]->Compare(search, true) == 0)
        *found = step + 1;
    else
        *found = match == kFindExact ? 0 : step; // one position back
    return true;
}

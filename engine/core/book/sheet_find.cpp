// FindValue: the search of the lookup functions along a range's first
// column or first row: cell by cell, or, in a line that a recalculation's
// lookups search again (lookup_lines.h), by halves where it is sorted
// (sorted_search.h) or through an index of its values for an exact match
// (lookup_index.h).
#include "engine/core/book/lookup_index.h"
#include "engine/core/book/lookup_lines.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/sorted_search.h"
#include "engine/core/framework/wildcard.h"
#include "engine/core/model/cell.h"

namespace {
struct Walk {
    bool vertical;
    LONG first; // the row (vertical) or column where the walk starts
    LONG last;
    LONG fixed; // the column (vertical) or row it stays on
};

Walk MakeWalk(const CWBRange& range, int direction) {
    if (direction == kFindByShape)
        direction = (range.row2 - range.row1) < (range.col2 - range.col1) ? kFindRight : kFindDown;
    if (direction == kFindRight)
        return {false, range.col1, range.col2, range.row1};
    return {true, range.row1, range.row2, range.col1};
}

std::string AsText(const CWBValue& value) {
    CWBValue copy;
    copy.CopyFrom(value);
    return copy.ToText() ? copy.GetText() : std::string();
}

// The 1-based position the search stops at, cell by cell; 0 for none.
LONG WalkCells(const CWBSheet& sheet, const Walk& walk, const CWBValue& search, int match) {
    const std::string pattern = match == kFindWildcard ? AsText(search) : std::string();
    const LONG count = walk.last - walk.first + 1;
    for (LONG step = 0; step < count; ++step) {
        const LONG along = walk.first + step;
        const CWBCell* c =
            walk.vertical ? sheet.GetCell(along, walk.fixed) : sheet.GetCell(walk.fixed, along);
        if (c == nullptr)
            continue;
        const CWBValue& value = c->Value();
        if (match == kFindWildcard) {
            if (value.IsText() && StrMatchWildcard(pattern.c_str(), value.GetText()) != 0)
                return step + 1;
            continue;
        }
        int order = value.Compare(search, true);
        if (order == 0)
            return step + 1;
        if (match == kFindExact)
            continue;
        if (match == kFindDescending)
            order = -order;
        if (order > 0)
            return step; // one position back; 0 when that is before the first
    }
    return match == kFindAscending || match == kFindDescending ? count : 0;
}

// The search through what a recalculation remembers of the line; false
// when the walk cell by cell must run.
bool FindInRememberedLine(const CWBSheet& sheet, const Walk& walk, const CWBValue& search,
                          int match, LONG* found) {
    const bool sorted = CanSearchSortedLine(search, match);
    if (!sorted && !CanSearchLineIndex(search, match))
        return false;
    CWBLookupLine* line =
        RememberedLookupLine(sheet, walk.vertical, walk.fixed, walk.first, walk.last);
    if (line == nullptr)
        return false;
    return (sorted && FindInSortedLine(*line, search, match, found)) ||
           FindInLineIndex(*line, search, match, found);
}
} // namespace

WBError CWBSheet::FindValue(const CWBValue& search, const CWBRange& range,
                            const CWBRange* resultRange, int match, int direction, LONG offset,
                            LONG* index, CWBCell** cell) {
    const Walk walk = MakeWalk(range, direction);
    LONG found = 0;
    if (!FindInRememberedLine(*this, walk, search, match, &found))
        found = WalkCells(*this, walk, search, match);
    if (found <= 0)
        return WBERR_CELL_REFERENCE;

    const CWBRange& results = resultRange != nullptr ? *resultRange : range;
    CWBCellPos at;
    if (walk.vertical) {
        at.row = results.row1 + found - 1;
        at.col = offset < 0 ? results.col2 : range.col1 + offset;
    } else {
        at.col = results.col1 + found - 1;
        at.row = offset < 0 ? results.row2 : range.row1 + offset;
    }
    if (!at.IsValid())
        return WBERR_CELL_REFERENCE;
    *index = found;
    *cell = GetCell(at.row, at.col);
    return WBERR_NONE;
}

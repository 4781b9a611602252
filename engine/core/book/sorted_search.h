// Searching a sorted row or column by halves, for the lookups of one
// recalculation.
//
// While a recalculation walks its chain no constant cell changes: only
// formula cells take new results. A lookup that searches the same row or
// column of constants a second time in one walk has the line read once:
// its stored cells, and whether they stand in ascending or descending
// order. A sorted line is then searched by halves, with the answer the
// walk cell by cell gives: the first stored cell that stops that walk is
// the first one past a boundary, and in a sorted line everything before
// the boundary lies on one side of the search value and everything after
// on the other.
#pragma once

#include "platform/types.h"

class CWBSheet;
class CWBValue;

// Open while a recalculation walks: lines are remembered from the first
// scope's opening to its end (scopes nest).
class CWBSortedSearchScope {
public:
    CWBSortedSearchScope();
    ~CWBSortedSearchScope();
    CWBSortedSearchScope(const CWBSortedSearchScope&) = delete;
    CWBSortedSearchScope& operator=(const CWBSortedSearchScope&) = delete;
};

// FindValue's search of the line from `first` to `last` (rows down column
// `fixed` when vertical, else columns along row `fixed`) for match -1, 0
// or 1 (WBFindMatch). True when it was searched by halves: *found is then
// the 1-based position the cell-by-cell walk finds (0 for none, the line's
// length when that walk runs off its end). False when that walk must run:
// no scope is open, the line is met for the first time, holds formula
// cells, cells without a value or values other than finite numbers, texts,
// truth values and errors, is not in the order the match needs, or the
// search value is not a finite number, a text or a truth value.
bool FindInSortedLine(const CWBSheet& sheet, bool vertical, LONG fixed, LONG first, LONG last,
                      const CWBValue& search, int match, LONG* found);

// Searching a sorted row or column by halves, for the lookups of one
// recalculation.
//
// While a recalculation walks its chain no constant cell changes: only
// formula cells take new results. A line of constants that the lookups of
// one walk read (lookup_lines.h) is searched by halves where its stored
// cells stand in ascending or descending order, with the answer the walk
// cell by cell gives: the first stored cell that stops that walk is the
// first one past a boundary, and in a sorted line everything before the
// boundary lies on one side of the search value and everything after on
// the other.
#pragma once

#include "platform/types.h"

class CWBValue;
struct CWBLookupLine;

// FindValue's search of a remembered line for match -1, 0 or 1
// (WBFindMatch). True when it was searched by halves: *found is then the
// 1-based position the cell-by-cell walk finds (0 for none, the line's
// length when that walk runs off its end). False when that walk must run:
// the line holds formula cells, cells without a value or values other than
// finite numbers, texts, truth values and errors, is not in the order the
// match needs, or the search value is not a finite number, a text or a
// truth value.
bool FindInSortedLine(CWBLookupLine& line, const CWBValue& search, int match, LONG* found);

// Whether the search value is one a sorted line can be searched for.
bool CanSearchSortedLine(const CWBValue& search, int match);

// The lines that the lookups of one recalculation search more than once,
// read once: the stored cells of a row or column, whether they stand in
// order (sorted_search.h) and, made when an exact match first asks, an
// index of their values (lookup_index.h).
//
// A line is read on its second search in a walk: a line searched once
// costs no more than the search cell by cell. What a line holds is dropped
// when the recalculation ends, and sooner when a formula cell in it takes
// a new result (the walk says so through NoteLookupCellChanged): nothing
// else changes a cell while a recalculation walks its chain.
#pragma once

#include "platform/types.h"

#include <memory>
#include <vector>

class CWBSheet;
class CWBValue;
struct CWBLookupIndex;

// Open while a recalculation walks: lines are remembered from the first
// scope's opening to its end (scopes nest).
class CWBLookupScope {
public:
    CWBLookupScope();
    ~CWBLookupScope();
    CWBLookupScope(const CWBLookupScope&) = delete;
    CWBLookupScope& operator=(const CWBLookupScope&) = delete;
};

struct CWBLookupLine {
    CWBLookupLine();
    ~CWBLookupLine();
    CWBLookupLine(CWBLookupLine&&) noexcept;
    CWBLookupLine& operator=(CWBLookupLine&&) noexcept;

    LONG length = 0;                     // positions from the first to the last
    std::vector<LONG> steps;             // 0-based positions of the stored cells
    std::vector<const CWBValue*> values; // their values, in the same order
    bool hasFormulas = false;            // some cell holds a formula
    // Read by the first search by halves (sorted_search.cpp): whether each
    // value is <= (ascending) or >= (descending) the next, in a line
    // without formula cells whose values the comparison orders.
    bool orderRead = false;
    bool ascending = false;
    bool descending = false;
    std::unique_ptr<CWBLookupIndex> index; // made by the first exact search
};

// The line from `first` to `last` (rows down column `fixed` when vertical,
// else columns along row `fixed`) as read for this recalculation, counting
// this search; null when it is to be searched cell by cell: no scope is
// open, this is its first search, or the lines of this recalculation hold
// as many lines or cells as they may.
CWBLookupLine* RememberedLookupLine(const CWBSheet& sheet, bool vertical, LONG fixed, LONG first,
                                    LONG last);

// The walk stored a new result in this cell: a line that holds it is read
// again at its next search. Inline: the walk tells every result it stores,
// and while no line read holds a formula cell there is nothing to look at.
void ForgetLookupLinesHolding(const CWBSheet* sheet, LONG row, LONG col);
extern int g_lookupLinesWithFormulas;
inline void NoteLookupCellChanged(const CWBSheet* sheet, LONG row, LONG col) {
    if (g_lookupLinesWithFormulas != 0)
        ForgetLookupLinesHolding(sheet, row, col);
}

// Lines and cells one recalculation may remember: the cells cost 12 bytes
// each and their index (lookup_index.cpp) 16 more.
constexpr size_t kMaxLookupLines = 256;
constexpr size_t kMaxLookupCells = 1 << 20;

// An index of a remembered line's values (lookup_lines.h) for the exact
// matches of VLOOKUP, HLOOKUP and MATCH: a line in no order is not walked
// cell by cell for every search but looked up by the search value's key.
//
// The index finds what the walk cell by cell finds, the first stored cell
// that compares equal (CWBValue::Compare, case ignored; for MATCH's text
// patterns without wildcards, the pattern match), because every cell the
// comparison can hold equal is under the search value's key or among the
// few cells tried one by one, and each candidate is compared as the walk
// compares it:
// - a number's key is its place among all doubles; the comparison holds
//   equal only numbers a few places apart, so the keys near the search's
//   are tried;
// - a text's key is the hash of its collation key (StrOps().SortKeyNoCase,
//   equal exactly when the texts compare equal), or for a pattern the hash
//   of its letters in upper case;
// - a truth value's key is the value;
// - the first cell without a value and the first infinite number are tried
//   one by one (they compare equal to some numbers and texts); errors and
//   other kinds compare equal to none of the search values indexed;
// - the first cell equal to an empty search value is found as the line is
//   indexed.
// A text and a number never share a key, as they never compare equal.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <vector>

class CWBValue;
struct CWBLookupLine;

struct CWBLookupIndex {
    struct Entry {
        std::uint64_t key;
        std::uint32_t ordinal; // into the line's steps and values
        bool operator<(const Entry& other) const {
            return key != other.key ? key < other.key : ordinal < other.ordinal;
        }
    };
    static constexpr std::uint32_t kNone = UINT32_MAX;

    std::vector<Entry> numbers; // finite numbers by place
    std::vector<Entry> texts;   // by the hash of the collation key
    std::vector<Entry> truths;  // by value
    std::vector<std::uint32_t> oneByOne;
    std::uint32_t firstEqualToEmpty = kNone;
    bool patternsRead = false;
    std::vector<Entry> patterns; // texts by the hash of their upper case
};

// FindValue's search of a remembered line for an exact match (kFindExact),
// or a wildcard match (kFindWildcard) whose pattern has no wildcard. True
// with *found the 1-based position the walk cell by cell finds (0 for
// none); false when that walk must run: another match, a pattern with '?'
// or '*', or a search value other than a finite number, a text, a truth
// value or an empty value.
bool FindInLineIndex(CWBLookupLine& line, const CWBValue& search, int match, LONG* found);

// Whether the search value and match are ones an index answers.
bool CanSearchLineIndex(const CWBValue& search, int match);

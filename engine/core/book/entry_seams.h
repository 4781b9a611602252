// What typed entry needs from the evaluator and the formula writer for a
// cell's rule. The defaults answer as an engine without an evaluator: every
// entry is accepted and a rule formula has no text.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

class CWBSheet;

struct CWBEntrySeams {
    // Whether the rule formula comes out true for the cell at (row, col).
    bool (*ruleAccepts)(CWBSheet& sheet, LONG row, LONG col, const std::vector<BYTE>& tokens);
    // The rule formula's text as the cell at (row, col) reads it.
    std::string (*ruleText)(CWBSheet& sheet, LONG row, LONG col, const std::vector<BYTE>& tokens);
};

const CWBEntrySeams& EntrySeams();
// A null member keeps the one in force. Answers the previous set.
CWBEntrySeams SetEntrySeams(const CWBEntrySeams& seams);

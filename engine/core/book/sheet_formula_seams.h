// What the sheet needs from the formula language, the evaluator and the
// defined names, which later parts of the engine provide. Until they
// install themselves the defaults answer as an engine without formulas:
// compiling is not supported, formulas have no text, evaluation gives
// nothing and no sheet has print ranges. Tests install stand-ins.
#pragma once

#include "engine/core/framework/errors.h"
#include "engine/core/model/ranges.h"
#include "platform/types.h"

#include <string>
#include <vector>

class CWBSheet;
class CWBFmlaCell;
class CWBValue;

struct CWBSheetFormulaSeams {
    // Compiles text for the position into tokens; 0 or the parser's error.
    // option is the caller's flag inverted.
    WBError (*compile)(CWBSheet& sheet, LONG row, LONG col, const char* text, int option, std::vector<BYTE>& tokens);
    // The formula's text, the edit form unless displayForm.
    std::string (*formulaText)(const CWBFmlaCell& cell, bool displayForm);
    // Evaluates one formula cell into result.
    void (*evaluate)(CWBFmlaCell& cell, CWBValue& result);
    // The ranges of the sheet's built-in name ("Print_Area",
    // "Print_Titles"); false when the name does not exist.
    bool (*builtinNameRanges)(CWBSheet& sheet, const char* name, std::vector<CWBRange>& ranges);
};

const CWBSheetFormulaSeams& SheetFormulaSeams();
// A null member keeps the one in force. Answers the previous set.
CWBSheetFormulaSeams SetSheetFormulaSeams(const CWBSheetFormulaSeams& seams);

// Name indexes inside one formula: whether it uses a name, marking the
// names it uses, and renumbering after names were dropped. A ptgNameX
// counts when its external-sheet entry is the book's own (the evaluator's
// external-sheet link says so). The book walks every formula it holds
// with these (CWBBook::DeleteName, CWBBook::RenumberNameRefs); the
// dropping of unused entries calls them for each formula.
#pragma once

#include "platform/types.h"

class CWBBook;

// Whether the tokens refer to the book's 1-based name `index`.
bool FormulaUsesName(CWBBook& book, const BYTE* tokens, int length, int index);
// Gives each name the tokens refer to the in-use mark (CWBTable::kInUseMark)
// in the book's name table.
void MarkNamesInUse(CWBBook& book, const BYTE* tokens, int length);
// After the name table's Renumber: every name reference takes its name's
// new position + 1. References to names without a new position stay.
void RenumberNames(CWBBook& book, BYTE* tokens, int length);

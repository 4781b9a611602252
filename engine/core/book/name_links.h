// Puts the book's defined names where the evaluator and the recalculation
// chain look them up (SetEvalLinks, SetChainLinks): name formulas, finding
// a name from a sheet, and the names' changed marks.
#pragma once

void InstallNameLinks();

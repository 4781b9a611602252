// The function catalogue: every built-in function's row (func_table.cpp),
// found by number for the evaluator, the chain, the file reader and the
// text writer, and by name for the compiler. Rows never change; only
// their localized names are loaded at start-up.
#pragma once

#include "engine/core/functions/func.h"

#include <span>
#include <string_view>

// Every row, in the table's order.
std::span<const CWBFunc> AllFunctions();

// Null for a number without a row and numbers outside 0..346.
const CWBFunc* FuncByNumber(int number);
// The first row whose localized (or, in English mode, English) name
// equals name, ignoring case; null when none.
const CWBFunc* FuncByName(std::string_view name, bool english);

// Start-up step: each row but those with their own name takes its
// localized name from the engine's strings (the English name when there
// is none); with those of TRUE and FALSE, the words of the truth values
// (truth_words.h).
bool LoadFuncNames();

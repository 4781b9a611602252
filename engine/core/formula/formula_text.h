// The text of a compiled formula, as a user edits it behind "=". The
// writer walks the tokens once with a stack of at most 50 pieces; what it
// cannot show ("!FUNC %x", "!UNPRS %x") replaces the whole text.
#pragma once

#include "engine/core/formula/formula_env.h"
#include "platform/types.h"

#include <string>

struct CWBFormulaTextContext {
    CWBFormulaEnv* env = nullptr; // names and 3-D references; none: "!REF"
    LONG baseRow = 0;             // the cell relative tokens count from
    LONG baseCol = 0;
    bool english = false; // English function names and ","
};

constexpr int kFormulaTextPieces = 50;

std::string FormulaText(const CWBFormulaTextContext& context, const BYTE* tokens, int length);
// The same into out (size bytes with the terminator), cut to fit; answers
// the length written.
int FormulaText(const CWBFormulaTextContext& context, const BYTE* tokens, int length, char* out,
                int size);

// A sheet or book part of a reference is quoted when it holds anything but
// letters, digits, "_" and "."; a quote inside is doubled.
bool NeedsQuotes(const std::string& text);
std::string Quoted(const std::string& text);

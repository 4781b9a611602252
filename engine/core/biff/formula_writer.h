// Formulas as files hold them: the engine's token stream with its string
// tokens in the file's form.
#pragma once

#include "platform/types.h"

#include <string>

class CWBView;

// The longest converted formula a record takes.
constexpr int kMaxFileFormulaLength = 8'192;

// A formula in the file's form: its tokens, and the data of its array
// constants and memory areas, which a record holds right after the tokens.
struct CWBFileFormula {
    std::string tokens;
    std::string extra;
};

// The tokens in the file's form. When they do not convert or the result is
// longer than kMaxFileFormulaLength, the view (when given) shows the "Long
// formula." warning and the engine's file exception ends the write.
CWBFileFormula FormulaForFile(const BYTE* tokens, int length, CWBView* view);

// Formulas as files hold them: the engine's token stream with its string
// tokens in the file's form.
#pragma once

#include "platform/types.h"

#include <string>

class CWBView;

// The longest converted formula a record takes.
constexpr int kMaxFileFormulaLength = 8'192;

// The tokens in the file's form. When they do not convert or the result is
// longer than kMaxFileFormulaLength, the view (when given) shows the "Long
// formula." warning and the engine's file exception ends the write.
std::string FormulaForFile(const BYTE* tokens, int length, CWBView* view);

// The numbers of the functions that the engine treats by name: IF and
// CHOOSE jump, a one-argument SUM is an attribute and an add-in call names
// its function in its first argument (the compiler, the evaluator and the
// text writer), and the names of TRUE and FALSE are the words of the
// truth values (truth_words.h, in the model, which is why these live here).
// The catalogue's rows use them.
#pragma once

#include "platform/types.h"

constexpr WORD kFuncIf = 1;
constexpr WORD kFuncSum = 4;
constexpr WORD kFuncTrue = 34;
constexpr WORD kFuncFalse = 35;
constexpr WORD kFuncChoose = 100;
constexpr WORD kFuncAddIn = 255;

// The localized name of function n is engine string kWBFuncNameBase + n.
constexpr UINT kWBFuncNameBase = 13'000;

// The numbers of the functions that the compiler, the evaluator and the
// text writer treat by name: IF and CHOOSE jump, a one-argument SUM is an
// attribute, TRUE and FALSE are also constants, and an add-in call names
// its function in its first argument. The catalogue's rows use them.
#pragma once

#include "platform/types.h"

constexpr WORD kFuncIf = 1;
constexpr WORD kFuncSum = 4;
constexpr WORD kFuncTrue = 34;
constexpr WORD kFuncFalse = 35;
constexpr WORD kFuncChoose = 100;
constexpr WORD kFuncAddIn = 255;

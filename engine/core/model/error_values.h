// The engine's error values: codes 1 to 8, their workbook-file codes and
// their display texts.
#pragma once

#include "platform/types.h"

enum WBErrorValue : int {
    WBVAL_NULL = 1,    // null intersection
    WBVAL_DIV0 = 2,    // division by zero
    WBVAL_VALUE = 3,   // wrong value type
    WBVAL_REF = 4,     // invalid reference
    WBVAL_NAME = 5,    // name not defined
    WBVAL_NUM = 6,     // invalid number
    WBVAL_NA = 7,      // value not available
    WBVAL_FORMULA = 8, // the evaluator met something it cannot run
};

// "" for 0, "!NUL" .. "!NA" for 1 to 7, "!FMULA" for 8; "" outside.
const char* ErrorValueText(int code);
// The code stored in workbook files (8 is stored as 7's code).
BYTE ErrorValueToFileCode(int code);
// 0 -> 1, 7 -> 2, 15 -> 3, 23 -> 4, 29 -> 5, 36 -> 6, anything else -> 7.
int ErrorValueFromFileCode(int fileCode);
// When text starts, ignoring case, with the display text of error 1 to 7:
// that code and the position behind it; otherwise 0 and null.
int RecognizeErrorText(const char* text, const char** behind);

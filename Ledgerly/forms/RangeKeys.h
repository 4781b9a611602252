// The keys of the details view's comment and override marks: the upper-cased
// sheet name, the first and last row and the first and last column of a
// range, as "SHEET,row1-row2,col1-col2".
#pragma once

#include "platform/cstring.h"

CString MakeRangeKey(const CString& upperSheet, long row1, long row2, long col1, long col2);

// Splits a key at its first ",", "-", "," and "-" (numbers read as atol
// reads them). row1, col1 and col2 start at -1 and stay so when their part
// is missing; row2 is written only when its part is present.
void ParseRangeKey(const CString& key, CString* sheet, int* row1, int* row2, int* col1,
                   int* col2);

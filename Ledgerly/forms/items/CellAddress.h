// Cell addresses as the form code writes them: column letters, then a row.
// The rows and columns a form cell may have are those of the program's
// workbooks: rows 1 to 65535, columns 1 to 255.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

namespace form_items {

inline constexpr int kLastRow = 65535;
inline constexpr int kLastColumn = 255;

// The column of letters (A = 1, AA = 27, either case), -1 for a text that
// is empty or holds anything but letters, or names no column the engine
// could have.
int ColumnOfLetters(const CString& letters);
// The number at the start of a text as atoi reads it (blanks skipped, a
// sign, the digits), saturating instead of overflowing; 0 when none.
int LeadingInteger(const CString& text);

} // namespace form_items

// ParseCellAddress: the column is the text before the first digit 1 to 9 (a
// "0" is no digit here), the row the number after it; FALSE for a row
// outside 1..65535 or a column outside 1..255. A text without a digit 1 to
// 9 is a column alone: row -1, TRUE whatever the column.
BOOL ParseCellAddress(const CString& ref, int* row, int* col);
// The column before the first digit 0 to 9, the row after it; no range
// test; a text without digits gives row -1.
void SplitCellAddress(const CString& ref, int* row, int* col);
// "Sheet!B5" or "B5" (the sheet then emptied), the cell as ParseCellAddress.
BOOL ParseSheetCellAddress(const CString& text, CString* sheet, int* row, int* col);

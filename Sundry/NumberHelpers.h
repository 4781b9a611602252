// Column letters, cell references, amounts with thousands separators,
// rounding and dates typed in other orders. All pure: no state, no files.
// Text-to-number conversions read as the C library's atof/_atoi64 do in the
// C locale (leading blanks skipped, stop at the first character that cannot
// continue the number, 0 when there is none), whatever the user's locale.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

#include <cstdint>

namespace sundry {

// Column number of letters A..Z in bijective base 26 (A = 1, AA = 27),
// without regard to case; -1 when any character is not a letter, 0 for "".
// More than six letters exceed 32 bits: the value is then undefined.
SUNDRY_API long ConvertLettersToLong(const char* letters);

// Upper-case letters of a column number; "" for 0 or less.
SUNDRY_API CString ColumnLetter(int column);

// Column letters followed by the row number: (12, 2) gives "B12".
SUNDRY_API CString GetCellRefFromRowCol(int row, int column);

// The first cell reference in a formula: "=SUM(B3:C4)" gives "B3",
// "=T2_9!A5" gives "A5".
SUNDRY_API CString GetFirstSelectionFromFormula(CString formula);

SUNDRY_API CString GetStringFromNumber(int number);
SUNDRY_API CString ConvertInt64ToString(std::int64_t number);

// Amount text: "-1,234,567.89", or "-1,234,568" without cents. The comma
// appears only when |value| is 1000 or more before rounding (999.996 gives
// "1000.00"); a negative value that rounds to zero has no "-".
SUNDRY_API CString FormatCurrency(double value, bool noCents);
// The same for a text with its commas removed, read as atof reads it.
SUNDRY_API CString FormatCurrency(CString text, bool noCents);

// Integer amount text with thousands separators, for any 64-bit value.
SUNDRY_API CString FormatCurrency64(std::int64_t value);
// The same for a text with its commas removed, read as _atoi64 reads it.
SUNDRY_API CString FormatCurrency64(CString text);

// Cleans an amount typed by the user in place: blanks, tabs and line breaks
// trimmed at both ends, then every ",", "$" and blank removed.
SUNDRY_API void AmountField(CString& text);

// The text with its commas removed, read as atof reads it.
SUNDRY_API double GetDouble(CString text);

// Half away from zero: 2.5 gives 3, -2.5 gives -3. Values beyond the 64-bit
// range give the nearest 64-bit value, NaN gives 0.
SUNDRY_API std::int64_t round(double value);

// Rounds to the given decimal places (negative: tens, hundreds ...), half
// away from zero, by the double's own value: 2.675 to two places is 2.67
// because the double lies just below 2.675.
SUNDRY_API double roundToNDP(double value, int places);

// The digits 0-9 of a text in their order.
SUNDRY_API CString GetNumberFromString(CString text);

// A date typed as DD/MM/YYYY (order 0) or MM/DD/YYYY (order 1) as
// YYYY/MM/DD. Order 2, "" and a YYYY/MM/DD text come back unchanged;
// anything else gives "".
SUNDRY_API CString ConvertToStandardDate(CString date, int order);

} // namespace sundry

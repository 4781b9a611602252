// Text search, splitting, comma-separated lines and sorting. Comparisons
// "without regard to case" map both sides with the platform's Windows-1252
// lower-casing, accented letters included.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/collections.h"
#include "platform/cstring.h"

namespace sundry {

// The text between a begin marker and the next end marker after it, taken
// from the text in its own case; the markers are matched in lower case
// unless caseSensitive is non-zero. The search starts at *position unless
// position is null or *position is -1.
// On success *position becomes the position of the BEGIN marker, not the
// position after the piece: a caller that loops must step past the marker
// itself. When the begin marker is absent the result is "" and *position
// -1; when only the end marker is absent the result is everything behind
// the begin marker if rest is non-zero, else "", and *position -1.
SUNDRY_API CString GetSubString(CString& text, CString beginMarker, CString endMarker,
                                int* position = nullptr, int rest = 0, int caseSensitive = 0);

// Position of part in text at or after start, both compared in lower case;
// -1 when absent or when start is negative or beyond the end.
SUNDRY_API int FindWithNoCase(CString text, CString part, int start = 0);

// 1 when the text holds the part, compared in lower case (an empty part is
// always held), else 0.
SUNDRY_API int FindInString(CString text, CString part);

// The smallest position at or after start of any of the characters; -1 when
// none occurs, the characters are empty or start is negative.
SUNDRY_API int FindOneofChar(CString& text, CString characters, int start = 0);
// For each character c in order, the position of prefix + c at or after
// start; the first that is found wins (the order decides, not the smallest
// position). -1 when none is found or the characters are empty.
SUNDRY_API int FindOneofChar(CString& text, CString characters, CString prefix, int start = 0);

// Index of the first element equal to the text (exactly when caseSensitive
// is non-zero, else without regard to case); -1 when none.
SUNDRY_API int IsInStringArray(CStringArray& items, CString text, int caseSensitive);

// Splits at every delimiter: "a,,b" gives a, "" and b; a trailing delimiter
// adds no empty last piece; "" gives no piece. An empty delimiter gives the
// whole text as one piece.
SUNDRY_API void GetArrayFromString(CString text, CStringArray& items, CString delimiter);

// Pieces of the given width, the last one shorter; a width of 0 or less
// gives the whole text as one piece.
SUNDRY_API void SplitStringToArray(CString text, CStringArray& items, int width);

// Splits a delimited line whose fields may be double-quoted. A quoted field
// loses its quotes and the white space at its edges, and text around the
// quotes is dropped; a doubled quote is not an escape; the last field keeps
// its quotes. An empty delimiter gives the whole line as one field.
SUNDRY_API void GetArrayFromCSVString(CString line, CStringArray& fields, CString delimiter);

// Appends the separator (when the text is not empty) and the addition;
// nothing when the addition is empty.
SUNDRY_API void AppendString(CString& text, CString addition, CString separator);

// Sorts in place without regard to case, ascending when ascending is
// non-zero, else descending. Stable: equal elements keep their order.
SUNDRY_API void bubbleSort(CStringArray& items, int ascending);

// The name of a control character 0-31 ("Horizontal Tab"); any other
// character as a one-character text.
SUNDRY_API CString GetCharacterName(char c);

} // namespace sundry

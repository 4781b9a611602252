// Language-aware ordering of texts: the one weight table over the 256
// Windows-1252 bytes that CString::Collate and the worksheet engine's text
// comparisons share, so a sorted list and a sorted worksheet agree.
//
// Primary order: white space, punctuation, symbols, currency, digits, then
// letters. Accented letters sort with their base letter and differ at the
// secondary level; case differs at the tertiary level, lower case first.
// The sharp s, ae and oe count as two letters. The case-insensitive forms
// stop at the secondary level; the case-sensitive forms go on to the
// tertiary level and finally break ties by the raw bytes (or units).
// Control characters and the soft hyphen weigh nothing.
#pragma once

#include "platform/export.h"

#include <string>
#include <string_view>

// -1, 0 or 1.
PLATFORM_API int CollateCompare(std::string_view a, std::string_view b);
PLATFORM_API int CollateCompareNoCase(std::string_view a, std::string_view b);

// UTF-16 texts: units inside Windows-1252 take that code page's weights;
// any other unit sorts after every letter by its case-folded value.
PLATFORM_API int CollateCompareWide(std::u16string_view a, std::u16string_view b);
PLATFORM_API int CollateCompareWideNoCase(std::u16string_view a, std::u16string_view b);

// A key of the text whose bytes order as CollateCompareNoCase orders the
// texts (compared byte by byte, a key that is the start of another first):
// two texts compare equal exactly when their keys are equal. For indexes
// that find a text by its key rather than comparing it with every other.
PLATFORM_API std::string CollateSortKeyNoCase(std::string_view text);

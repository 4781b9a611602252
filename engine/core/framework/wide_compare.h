// Comparisons, folding and character types of wide (UTF-16) texts, for the
// matching of names and keywords.
#pragma once

#include "platform/types.h"

// Both texts folded (full-width forms and all decimal digits to ASCII),
// then compared ignoring case.
int WStrCompareNoCase(const WCHAR* a, const WCHAR* b);
// Ignoring case, without folding.
int WStrCompareNoCaseUnfolded(const WCHAR* a, const WCHAR* b);
// Ordinal: the difference of the first differing units.
int WStrCompare(const WCHAR* a, const WCHAR* b);

WCHAR FoldWideChar(WCHAR unit);
// True when the unit's CT_CTYPE1 bits share one with mask.
bool IsWideCharType(WCHAR unit, WORD mask);

// Narrow (code page) and wide (UTF-16) text: whole-text conversions into
// caller buffers, single characters, positions across the two forms, and
// the double-byte helpers of the CHAR and CODE worksheet functions.
#pragma once

#include "platform/types.h"

// Both cut the result to size units (bytes) with its terminator.
WCHAR* ToWide(UINT codePage, WCHAR* buffer, int size, const char* text);
char* ToNarrow(UINT codePage, char* buffer, int size, const WCHAR* text);

// A character of one byte (or two: lead byte high) of the ANSI code page.
WCHAR CharToWide(unsigned ch);
// The ANSI bytes of one unit (one here; two in a double-byte code page).
int WideToChar(WCHAR unit, char out[2]);

// The narrow position that lies as many characters behind narrowStart as
// widePos lies behind wideStart, and the other way.
const char* NarrowPosFromWide(const char* narrowStart, const WCHAR* wideStart,
                              const WCHAR* widePos);
const WCHAR* WidePosFromNarrow(const WCHAR* wideStart, const char* narrowStart,
                               const char* narrowPos);

// CHAR and CODE: codes below 256 stay; in a single-byte ANSI code page the
// double-byte and single-byte forms of a larger code are the code itself.
UINT ToSingleByteForm(UINT code);
UINT ToDoubleByteForm(UINT code);
bool IsSingleByteCode(UINT code);
// Always false with this engine's tables.
bool IsDbcsLeadAt(const char* p);

// Texts with inserts: "%1" and "%2" take the inserts given, "%%" is one
// "%"; any other "%" sequence, and "%1" or "%2" without its insert, stays
// as written.
#pragma once

#include "platform/types.h"

// Fills dest (size bytes) and answers the length written, without the
// terminator; with no destination only counts it. -1 as soon as the next
// piece (a run of plain text, or what one "%" sequence gives) would not
// fit with its terminator: the pieces that fitted stay, terminated.
int FormatStringInserts(char* dest, int size, const char* text, const char* insert1,
                        const char* insert2);
// The same with the text of engine string `stringId`.
int FormatResString(char* dest, int size, UINT stringId, const char* insert1, const char* insert2);

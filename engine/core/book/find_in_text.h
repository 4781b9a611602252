// The text search of the find command.
#pragma once

// Flags: 0x01 with case, 0x02 the whole text must equal the pattern,
// 0x04 accepted and ignored. Whole-text: 1 when equal, else 0. Otherwise
// the offset of the first match at or after `start`, or -1.
int FindInText(const char* pattern, const char* text, int start, int flags);

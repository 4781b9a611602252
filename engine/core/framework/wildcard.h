// Wildcard matching of a whole text: '?' is exactly one character, '*' any
// run; characters compare through the upper-case map.
#pragma once

// 1 when the whole text matches, else 0.
int StrMatchWildcard(const char* pattern, const char* text);

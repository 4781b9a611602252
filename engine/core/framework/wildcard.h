// Wildcard matching of a whole text: '?' is exactly one character, '*' any
// run; characters compare through the upper-case map.
#pragma once

// 1 when the whole text matches, else 0.
int StrMatchWildcard(const char* pattern, const char* text);
// 1 when the pattern matches the text's beginning (the rest of the text is
// free), else 0. Here '~' makes the next pattern character literal; a '~'
// at the pattern's end stands for itself.
int StrMatchWildcardPrefix(const char* pattern, const char* text);

// The text work of the text functions on plain engine text (Windows-1252
// bytes, one byte a character), apart from the argument handling.
#pragma once

#include <string>

// 1-based position of the first occurrence of find in within at or after
// start (1-based), case-sensitive; 0 when there is none. An empty find is
// found at start. The caller checks start against the length.
int TextFind(const std::string& find, const std::string& within, int start);
// As TextFind, with find as a pattern: '?' one character, '*' any run, '~'
// makes the next character literal; letters compare ignoring case.
int TextSearch(const std::string& pattern, const std::string& within, int start);
// Every (instance 0) or only the instance-th occurrence of old replaced by
// replacement, scanning without overlaps; an empty old changes nothing.
// False when the result would pass the longest text a value holds.
bool TextSubstitute(const std::string& text, const std::string& old, const std::string& replacement,
                    int instance, std::string* out);
// Leading and trailing blanks dropped, inner runs of blanks made one.
std::string TextTrim(const std::string& text);
// Upper case after a character that is not a letter, lower case otherwise.
std::string TextProper(const std::string& text);
std::string TextUpper(const std::string& text);
std::string TextLower(const std::string& text);
// Only letters, digits, white space and punctuation are kept.
std::string TextClean(const std::string& text);
// text repeated count times, stopping once the result holds the longest
// text a value holds or more.
std::string TextRepeat(const std::string& text, int count);

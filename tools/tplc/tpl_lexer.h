// The source format's tokens. A source is UTF-8 text, one statement a line;
// each line becomes words, quoted texts and formulas with their columns.
// Every text is turned into Windows-1252 here: a character the code page
// lacks is an error at its own column, never replaced.
#pragma once

#include "tools/tplc/tpl_diag.h"

#include <string>
#include <string_view>
#include <vector>

namespace tpl {

struct Token {
    enum Kind {
        kWord,    // a run of characters up to a blank: keyword, A1, number, @style, key=value
        kString,  // "..." with \n, \t and \" standing for a line feed, a tab and a quote
        kFormula, // = up to a blank outside parentheses and texts; text without the "="
        kOpen,    // a lone {
        kClose,   // a lone }
    };
    Kind kind = kWord;
    std::string text; // Windows-1252
    int column = 0;   // 1-based
    // A word "key=value": the value with its quotes taken off.
    bool hasValue = false;
    std::string key;
    std::string value;
    bool quoted = false;
};

struct SourceLine {
    int number = 0;
    std::vector<Token> tokens;
};

// Lines that hold tokens (blank and comment lines are left out). False
// when any error was reported; the lines read so far stay.
bool Tokenize(const std::string& file, std::string_view utf8, std::vector<SourceLine>& lines,
              Diagnostics& diag);

// One line as code points; false when its bytes are not UTF-8 (the
// column of the first bad byte's character in *badColumn).
bool DecodeLine(std::string_view bytes, std::u32string& out, int* badColumn);
// "U+0100".
std::string CodePointName(char32_t cp);

// Takes the first line off a text (LF or CR LF ends it) and returns it.
std::string_view TakeLine(std::string_view& text);
// The fields of a line of a tab-separated list (one more than its tabs).
std::vector<std::string_view> SplitTabs(std::string_view line);

// Writes a text back as a quoted source text (Windows-1252 in, UTF-8 out).
std::string QuoteText(std::string_view cp1252);

} // namespace tpl

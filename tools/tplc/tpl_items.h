// The texts of a page's two line columns. The "N" column maps cells to the
// tax authority's line codes, one item per mapping ("D,100#**+B30"); the
// "R" column holds a row's directives and the formulas the program sets
// once the page is in a return ("B,=S1!A1+2"). Items are separated by "|".
#pragma once

#include "tools/tplc/tpl_model.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tpl {

// Rows whose "N" cell the program reads.
inline constexpr int kFirstMappedRow = 2;
inline constexpr int kLastMappedRow = 259;

// A directive of the "R" column begins with one of these.
inline constexpr std::string_view kDirectiveMarks = "~<?%&^!*/{";
// Other "R" items that may be written raw: pictures, carry-forward links,
// formulas over a second return.
inline constexpr std::string_view kRawItemMarks = "$}[";

// The flags that qualify a `line` attribute: the word the source writes and
// the mark the item carries. "decimals K" (K times "*") and "occurrence A1"
// ("+A1") take a value and stand apart.
struct LineModifier {
    bool LineAttr::*flag;
    char mark;
    const char* word;
};
inline constexpr LineModifier kLineModifiers[] = {
    {&LineAttr::zero, '#', "zero"},
    {&LineAttr::text, '@', "text"},
    {&LineAttr::asis, '^', "asis"},
    {&LineAttr::multiline, '~', "multiline"},
};

// The modifier a source word names; null when none.
const LineModifier* FindLineModifier(std::string_view word);

// "" when the code has the form's digits and nothing else.
std::string CheckLineCode(std::string_view code, int digits);

// The item a `line` attribute adds for a cell in column `col`.
std::string LineItem(int col, const LineAttr& line);

// What a mapping item may name: the form's line digits and the sheets a
// prefix may name.
struct ItemRules {
    int digits = 3;
    std::set<std::string> sheets;
};
// "" when the item follows the mapping grammar, else why not.
std::string CheckMapItem(std::string_view item, const ItemRules& rules);

// "" when a row's "R" text is the row's printed line number (optional, with
// the form's digits), its directives, then raw items, with no formula item
// (those come from `applied`).
std::string CheckRowText(std::string_view text, int digits);
// Whether an "R" text begins with the row's line number: the program would
// take that for a formula item, so such a row holds no applied formula.
bool BeginsWithLineNumber(std::string_view text);

// The sheet names a formula's references carry ("S8_2!A1", "'A b'!A1",
// both ends of "S1:S3!A1"); *otherBook when it names another workbook.
std::vector<std::string> FormulaSheets(std::string_view formula, bool* otherBook);

} // namespace tpl

// The two line columns of a form page as the program reads them: the "N"
// column's mapping items (cell, ",", line code with the e-file's marks) and
// the "R" column's row text (a printed line number, the row directives,
// then pictures, carry-forward links, formulas over a second return and
// formulas the program sets). Items are read through the program's own
// readers (Ledgerly/forms/items: the cells and lines its lookups find, the
// items ApplyFormulaItems applies); what only the e-file and the editing
// code read (marks, sheet prefixes, the directives) is the checker's own
// reading until their code exists, kept apart from the compiler's so the
// two can disagree. Syntax only: what a text names is judged against the
// book by the lints.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace template_items {

// Column letters and an optional row; row 0 is the item's own row.
struct ItemCell {
    std::string sheet; // before "!", empty when none
    int col = 0;       // 1-based
    int row = 0;
};

// "A".."IV" and beyond in either case, A = 1; 0 when the text holds
// anything but letters or is empty.
int ColumnOfLetters(std::string_view letters);

// Letters, then a row from the first of "123456789" (or none), as the
// program splits a reference; false for anything else.
bool ParseItemCell(std::string_view text, ItemCell* cell);

// One item of a mapping cell.
struct MapItem {
    ItemCell cell;
    bool lineIsCell = false;
    ItemCell lineCell;      // when lineIsCell
    std::string code;       // otherwise: the line code, its marks dropped
    std::string occurrence; // the reference after "+", empty when none
    bool zero = false;      // #
    bool text = false;      // @
    bool asis = false;      // ^
    bool multiline = false; // ~
    int decimals = 0;       // *
};

struct MapEntry {
    std::string text;
    MapItem item;
    std::string error; // why the item does not parse; empty when it does
};

// The items of a mapping cell, "|" apart; an item without "," (which the
// program passes over) and an empty one are errors too.
std::vector<MapEntry> ParseMappingCell(std::string_view text);

enum class DirectiveKind {
    kCheckBoxes, // ~
    kFormatCode, // %
    kAddForms,   // !
    kStar,       // *
    kHideRow,    // /
    kLimit,      // <
    kOneOf,      // ^
    kAddress,    // ?&
    kKeyPick,    // ??
    kGoTo,       // {
};

struct Directive {
    DirectiveKind kind = DirectiveKind::kStar;
    std::string text;
    std::vector<ItemCell> cells;    // ~ boxes; < a limit cell; ?& columns
    std::vector<std::string> forms; // ! form codes; { target sheets
    std::string error;
};

enum class RowItemKind {
    kFormula,     // COLUMN,formula
    kOtherReturn, // [COLUMN,formula, "]" standing for the other return
    kCarry,       // }source,target
    kPicture,     // $NAME,x1-y1-x2-y2
};

struct RowItem {
    RowItemKind kind = RowItemKind::kFormula;
    std::string text;
    int col = 0;         // formula items: the cell's column
    std::string formula; // without "="
    ItemCell target;     // carry-forward links
    std::string picture; // pictures: the name
    std::string error;
};

struct RowText {
    std::string lineNumber; // a printed line number standing first
    std::vector<Directive> directives;
    std::vector<RowItem> items;
    std::vector<std::string> errors; // of the text's layout
};

// A row's "R" text: an optional line number, the leading directives, then
// items with ",".
RowText ParseRowText(std::string_view text);

// How many characters of the text after "%" the format code takes; 0 when
// it names no editor format.
int FormatCodeLength(std::string_view afterPercent);

} // namespace template_items

// The mapping column of a form page (headed "N", right of the line-number
// column "R"), as the program's line lookups read it: the main frame's line
// search, GetLineValues and FindLineCellOnPage, and the template checker.
// A cell text is a list of items separated by "|"; an item is a cell part,
// "," and a line part, which tie a tax line to the cell that holds its
// value. The e-file builder reads the same items with more meanings (marks,
// sheet prefixes); these readers need only what the lookups use.
#pragma once

#include "platform/cstring.h"

#include <vector>

namespace form_items {

// The rows of a page whose mapping cells the lookups read.
inline constexpr int kFirstMappedRow = 2;
inline constexpr int kLastMappedRow = 259;

// A cell as an item names it: column letters, then an optional row number.
// col is -1 when the text begins with no column's letters; row 0 means the
// item's own row.
struct ItemCell {
    int col = -1;
    int row = 0;
};
// Reads the leading letters and the number right after them; what follows
// (a "+" and an occurrence, for one) is not read.
ItemCell ReadItemCell(const CString& text);

struct MappingItem {
    CString text;     // the item as written
    bool mapped;      // it holds ","; the lookups pass over an item without one
    CString cellPart; // before the first ","
    CString linePart; // after it, as written
    ItemCell cell;    // the cell that holds the line's value
    // The line part before its first "*", with the e-file's marks "#", "@"
    // and "~" dropped, in capitals.
    CString line;
    // A line beginning with a letter is a cell of the same sheet whose
    // displayed text starts with the line number; otherwise the line number
    // is the number at the start of the line.
    bool lineIsCell;
    ItemCell lineCell;
    int lineNumber; // when the line is no cell; 0 matches no line
    // GetLineValues' column filter: when the cell text from this item to its
    // end holds a "+", the column of the letters right after that "+" (0
    // when none follow); -1 without a "+".
    int filterCol;
};

// The items of a mapping cell, in order, those without "," included.
std::vector<MappingItem> ReadMappingItems(const CString& cellText);

// The line number a cell's displayed text gives: the number at its start.
int LineNumberOfText(const CString& shown);

} // namespace form_items

// The line-number column of a form page (headed "R"), as the program
// applies it when a page joins a return (ApplyFormulaItems), and as the
// template checker models that. A cell text is a list of items separated
// by "|"; a text without "," holds none (a printed line number alone, or
// directives only). A text that begins with a row directive (one of
// "~<?%&^!*/{") has its leading run of directives skipped: the editing
// code and the row markers read those. The rest are items, in order.
#pragma once

#include "Ledgerly/forms/items/MappingItems.h"
#include "platform/cstring.h"

#include <vector>

namespace form_items {

enum class RowItemKind {
    kFormula,      // COLUMN,formula: set on the item's row
    kOtherReturn,  // [COLUMN,formula: "]" stands for the other open return's book
    kNeverApplied, // [[...
    kGoTo,         // {...: read by the cell action, not applied here
    kCarry,        // }source,target: a carry-forward link
    kPicture,      // $NAME,...: a form picture
};

struct RowItem {
    RowItemKind kind;
    CString text; // as written
    // Formula items (kFormula, kOtherReturn): the column letters before the
    // first "," and its column (-1 when they name none; the whole item when
    // it holds no ","), and the formula after it.
    CString columnPart;
    int col;
    CString formula;
    // Carry-forward links: whether the item holds "," (one without is
    // passed over); the source, a column of the row (row 0) or the cell
    // after the first "-" of any text; the target, a cell perhaps after a
    // sheet name and "!" (no sheet: this one; row 0: this row).
    bool carryComplete;
    ItemCell source;
    CString targetSheet;
    ItemCell target;
};

// The characters that start a row directive.
inline constexpr const char* kRowDirectiveMarks = "~<?%&^!*/{";
// Whether the character starts a row directive.
bool IsRowDirectiveMark(char c);
// One item after the directives.
RowItem ReadRowItem(const CString& item);
// The items a row text holds, in order; none for a text without ",".
std::vector<RowItem> ReadRowItems(const CString& text);

// The hide marker of a row text: the first "/" of the text, when it starts
// the text or follows a "|" (a "/" after a digit is division, no marker).
// TRUE with the column letters after it, up to the next "|" (possibly
// none: the row is always hidden).
bool FindHideMarker(const CString& text, CString* letters);

} // namespace form_items

// What the form code reads out of formulas and writes into them, as text:
// the cell a calculated cell takes its value from (the cell action goes
// there), the cell an argument names, and the extension of a formula that
// adds up every copy of a form when a copy joins the return.
#pragma once

#include "platform/cstring.h"

#include <functional>

namespace form_items {

// The cell a formula takes its value from, for going from a calculated cell
// to where its value is entered. The formula is read in capitals without
// "COUNTIF", "SUMIF" and "$"; *hasBracket tells whether it holds "[". Its
// references (SHEET!CELL) are taken in turn, past "IF(" conditions and up
// to a "+0" that ends a sum of copies; the first whose sheet isHeldForm
// accepts is the answer, else the first found. 0 with *sheet and *cell set,
// 1 when the formula names no sheet. Every pass works on a shorter text, so
// the search always ends.
int FindSourceCellInFormula(const CString& formula,
                            const std::function<bool(const CString& sheet)>& isHeldForm,
                            CString* sheet, CString* cell, bool* hasBracket);

// The cell named by an argument of a function call: "$" dropped, then the
// text after the first ")," (or else the first ","), up to the next ","; a
// number there is passed for the argument after it (up to "," or ")").
// row and col are -1 when nothing is found.
void ParseArgumentCell(const CString& formula, int* row, int* col);

// A formula whose text would grow past this is extended through a parked
// formula instead.
inline constexpr int kMaxCopyFormulaLength = 800;

// A formula that adds up the copies of a form, extended by a new copy's
// sheet. Without "+0": the term after the first `skip` terms gives the cell
// (and the page part "_N" of its sheet, added to copySheet), and
// "+COPYSHEET!CELL" is appended; a formula whose term names no cell is
// returned unchanged. With "+0": the text before the first "+0" with
// oldSheet replaced by copySheet is appended after "+"; when the result
// would pass kMaxCopyFormulaLength, park(newPart) stores the part and
// answers the reference appended in its place. A formula that holds the
// addition already is returned unchanged.
CString AppendCopyReference(const CString& formula, const CString& copySheet, int skip,
                            const CString& oldSheet,
                            const std::function<CString(const CString& part)>& park);

} // namespace form_items

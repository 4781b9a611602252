// The rules of the GIFI input forms (S100, S101 and the S125 copies)
// without a worksheet: which column of each page flags its rows, where each
// code column keeps its lowest and highest code and where its descriptions
// go, how a bound and a picked description are read, and the texts of the
// code check and of the notice on total codes. The details view applies
// them (DetailsViewGifi.cpp).
#pragma once

#include "Ledgerly/forms/FormCodes.h"
#include "T2Data/ContractCells.h"
#include "platform/cstring.h"

#include <optional>

namespace gifi_input {

// The flag of a row: 0 hides it, 2 offers it as the next row to fill, any
// other value shows it (in use).
inline constexpr int kRowNotNeeded = 0;
inline constexpr int kRowOfferedNext = 2;

enum class GifiForm {
    None,
    BalanceSheet,    // S100 and S101 (S101 is laid out as S100's pages 1 to 3)
    IncomeStatement, // any copy of S125
};
GifiForm GifiFormOf(FORM_TYPE form);

// The flag column and the rows it flags on a page; null for a page without.
const cells::Address* RowFlagsOf(GifiForm form, int page);

// One code column of a page: the cells of its lowest and highest code (on
// the page they name: page 3 of the balance sheets reads page 1's), the
// lowest code that holds whatever the form says (-1: none), and the column
// of its descriptions (null: the column left of the code column).
struct CodeBlock {
    const cells::Address* lowest;
    const cells::Address* highest;
    int fixedLowest;
    const cells::Address* descriptions;
};
int CodeColumnOf(const CodeBlock& block);
int DescriptionColumnOf(const CodeBlock& block);
// The block of a page whose code column, or whose description column, is
// col; null when none is.
const CodeBlock* BlockByCodeColumn(GifiForm form, int page, int col);
const CodeBlock* BlockByDescriptionColumn(GifiForm form, int page, int col);

// A row's flag: the integer part of the flag cell's value, toward zero and
// held within int (a huge value is in use, never undefined).
int RowFlagOf(double value);
// The lowest code: the integer part of the bound cell's value; -1 when the
// cell is empty.
int ReadLowestCode(const CString& text, double value);
// The highest code: the number of the bound cell's text once every "*" is
// removed and the rest trimmed; -1 when that holds no number.
int ReadHighestCode(CString text);
// A typed code as a number: its leading digits (0 for none), held within
// int.
int CodeNumberOf(const CString& text);
// A description as it is written back: up to its last blank (a picked item
// reads description, two blanks and code), trimmed; a text without a blank
// stays whole.
CString CutLastWord(const CString& text);

// The code check's messages: the range of the section, or text 682, each
// followed by the hint to the section's code list.
CString CodeRangeMessage(int lowest, int highest);
CString WithCodeListHint(const CString& message);

// The notice on a total code committed in a code column: the balance-sheet
// totals on S100 and S101, the income totals on any form; none for other
// codes. The guide's address is part of its text.
std::optional<CString> TotalCodeNotice(GifiForm form, int code, const CString& guideAddress);
// The same notice for a key typed into a calculated line of these forms:
// it names the form's totals by example and ends with the guide's address;
// none for other forms.
std::optional<CString> CalculatedLineNotice(GifiForm form, const CString& guideAddress);

} // namespace gifi_input

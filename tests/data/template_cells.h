// What the program sees of a form page's cells: the line columns found by
// their row-1 headers, the page-end mark, a cell's look as the in-cell
// editor's selection reads it, and that selection's test of whether a cell
// takes typing. Positions are 1-based here, as the program counts them.
#pragma once

#include <set>
#include <string>
#include <vector>

class CWBBook;
class CWBSheet;

namespace template_check {

// Font colours that refuse typing: calculated lines and values entered in
// another place (COLORREF, 0x00BBGGRR).
inline constexpr unsigned kRefusingColours[] = {0xFF0000, 0xF96F2A, 0x008000, 0x808000};
// The fills that mark a commented and an overridden range.
inline constexpr unsigned kCommentFill = 0xE0FFE0;
inline constexpr unsigned kOverrideFill = 0xFFFF00;
inline constexpr unsigned kWhite = 0xFFFFFF;
inline constexpr unsigned kNoFill = 0xFFFFFFFF; // a cell without a pattern
// The "R" column is searched in columns 2 to 99 of row 1.
inline constexpr int kFirstHeaderColumn = 2;
inline constexpr int kLastHeaderColumn = 99;
// The rows whose line items the program maps (1-based).
inline constexpr int kFirstMappedRow = 2;
inline constexpr int kLastMappedRow = 259;

// A text in capitals, by the code page's letters.
std::string UpperCp1252(std::string text);

// A cell's displayed text ("" for none).
std::string DisplayText(CWBSheet& sheet, int row, int col);
bool HasFormula(CWBSheet& sheet, int row, int col);
std::string FormulaText(CWBSheet& sheet, int row, int col);

struct CellLook {
    unsigned fontColour = 0; // COLORREF
    unsigned fill = kNoFill; // the pattern's foreground, COLORREF
    int pattern = 0;
    bool topBorder = false;
    bool bottomBorder = false;
    bool locked = false;
    bool hidden = false; // the protection flag, not a hidden row
};
CellLook LookOf(CWBSheet& sheet, int row, int col);

// The columns of row 1 whose text reads the header, in any case.
std::vector<int> HeaderColumns(CWBSheet& sheet, const char* header);
// The "R" column as the program finds it for a given sheet (columns 2 to
// 99 from the left); 0 when none.
int LineColumn(CWBSheet& sheet);
// The row marked "R" in column A, searched upward from the last used row;
// 0 when none.
int PageEndRow(CWBSheet& sheet);
int FrozenRows(CWBSheet& sheet);
int FrozenCols(CWBSheet& sheet);
bool RowHidden(CWBSheet& sheet, int row);
bool ColHidden(CWBSheet& sheet, int col);

// The sheets on which a cell takes typing without a top or bottom border.
class FreeEntrySheets {
public:
    // Sheet names by the forms list's page counts.
    explicit FreeEntrySheets(std::set<std::string> names) : m_names(std::move(names)) {}
    bool Contains(const std::string& sheet) const { return m_names.count(sheet) != 0; }

private:
    std::set<std::string> m_names;
};

// The in-cell editor's test for a cell that takes typing: below and right
// of the frozen panes; a white fill (or frozen panes); a top or bottom
// border (or a free-entry sheet); left of the "R" column when the page has
// one; and a displayed text that is none of % + - $ = x.
bool TakesTyping(CWBSheet& sheet, int row, int col, const FreeEntrySheets& free);
// The same test without the place: what looks like an input cell.
bool LooksLikeInput(CWBSheet& sheet, int row, int col, const FreeEntrySheets& free);

// The last used row and column (0 for an empty sheet).
int LastRow(CWBSheet& sheet);
int LastCol(CWBSheet& sheet);

// "B12" from 1-based coordinates.
std::string CellName(int row, int col);
std::string ColumnName(int col);

} // namespace template_check

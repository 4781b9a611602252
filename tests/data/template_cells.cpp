#include "template_cells.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/palette.h"
#include "engine/core/model/cell.h"
#include "platform/cp1252.h"

#include <algorithm>

namespace template_check {

std::string UpperCp1252(std::string text) {
    for (char& c : text)
        c = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(c)));
    return text;
}

namespace {

constexpr WORD kFrozenWindow = 0x0010;

bool SameNoCase(const std::string& a, const char* b) {
    const std::string_view other(b);
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return cp1252::ToUpper(static_cast<unsigned char>(x)) ==
                      cp1252::ToUpper(static_cast<unsigned char>(y));
           });
}

unsigned Colour(CWBSheet& sheet, int index) {
    return sheet.GetBook()->GetPalette().GetColor(index) & 0xFFFFFF;
}

} // namespace

std::string DisplayText(CWBSheet& sheet, int row, int col) {
    if (sheet.GetCell(row - 1, col - 1) == nullptr)
        return "";
    return sheet.GetCellDisplayText(row - 1, col - 1);
}

bool HasFormula(CWBSheet& sheet, int row, int col) {
    const CWBCell* cell = sheet.GetCell(row - 1, col - 1);
    return cell != nullptr && cell->IsFormula();
}

std::string FormulaText(CWBSheet& sheet, int row, int col) {
    return HasFormula(sheet, row, col) ? sheet.GetCellFormulaText(row - 1, col - 1, false) : "";
}

CellLook LookOf(CWBSheet& sheet, int row, int col) {
    CellLook look;
    const CWBCellFormat* format = sheet.GetCellFormatAt(row - 1, col - 1);
    if (format == nullptr)
        return look;
    if (const CWBFont* font = sheet.GetBook()->GetFont(format->GetFont()))
        look.fontColour =
            font->GetColour() == CWBFont::kNoColour ? 0 : Colour(sheet, font->GetColour());
    look.pattern = format->GetPattern();
    if (look.pattern != 0)
        look.fill = Colour(sheet, format->GetForeground());
    look.topBorder = format->Borders().GetSide(CWBBorders::kTop).style != 0;
    look.bottomBorder = format->Borders().GetSide(CWBBorders::kBottom).style != 0;
    look.locked = format->IsLocked();
    look.hidden = format->IsHidden();
    return look;
}

std::vector<int> HeaderColumns(CWBSheet& sheet, const char* header) {
    std::vector<int> cols;
    const CWBRow* row = sheet.GetRow(0);
    if (row == nullptr)
        return cols;
    for (int col = 1; col <= row->GetSize(); ++col)
        if (SameNoCase(DisplayText(sheet, 1, col), header))
            cols.push_back(col);
    return cols;
}

int LineColumn(CWBSheet& sheet) {
    for (int col = kFirstHeaderColumn; col <= kLastHeaderColumn; ++col)
        if (SameNoCase(DisplayText(sheet, 1, col), "R"))
            return col;
    return 0;
}

int PageEndRow(CWBSheet& sheet) {
    for (int row = LastRow(sheet); row >= 1; --row)
        if (SameNoCase(DisplayText(sheet, row, 1), "R"))
            return row;
    return 0;
}

int FrozenRows(CWBSheet& sheet) {
    const CWBSheetWindow& w = sheet.GetSheetWindow();
    return (w.optionsA & kFrozenWindow) != 0 ? w.frozenRows : 0;
}

int FrozenCols(CWBSheet& sheet) {
    const CWBSheetWindow& w = sheet.GetSheetWindow();
    return (w.optionsA & kFrozenWindow) != 0 ? w.frozenCols : 0;
}

bool RowHidden(CWBSheet& sheet, int row) {
    return sheet.GetRowInfo().IsHidden(row - 1);
}

bool ColHidden(CWBSheet& sheet, int col) {
    return sheet.GetColInfo().IsHidden(col - 1);
}

bool LooksLikeInput(CWBSheet& sheet, int row, int col, const FreeEntrySheets& free) {
    const CellLook look = LookOf(sheet, row, col);
    const bool frozen = FrozenRows(sheet) > 0 || FrozenCols(sheet) > 0;
    if (!frozen && look.fill != kWhite && look.fill != kCommentFill && look.fill != kOverrideFill)
        return false;
    if (!look.topBorder && !look.bottomBorder && !free.Contains(sheet.GetName()))
        return false;
    const std::string text = DisplayText(sheet, row, col);
    return text.size() != 1 || std::string_view("%+-$=x").find(text[0]) == std::string_view::npos;
}

bool TakesTyping(CWBSheet& sheet, int row, int col, const FreeEntrySheets& free) {
    if (row <= FrozenRows(sheet) || col <= FrozenCols(sheet))
        return false;
    const int lineCol = LineColumn(sheet);
    if (lineCol != 0 && col >= lineCol)
        return false;
    return LooksLikeInput(sheet, row, col, free);
}

int LastRow(CWBSheet& sheet) {
    const CWBRange used = sheet.GetUsedRange();
    return used.row2 < 0 ? 0 : used.row2 + 1;
}

int LastCol(CWBSheet& sheet) {
    const CWBRange used = sheet.GetUsedRange();
    return used.col2 < 0 ? 0 : used.col2 + 1;
}

std::string ColumnName(int col) {
    std::string name;
    for (; col > 0; col = (col - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (col - 1) % 26));
    return name;
}

std::string CellName(int row, int col) {
    return ColumnName(col) + std::to_string(row);
}

} // namespace template_check

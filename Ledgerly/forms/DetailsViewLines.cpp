// The details view's tax lines: the line table of "Ref", the main frame's
// line search for a form, and the two lookups that walk the mapping column
// of a form's pages themselves.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/forms/items/MappingItems.h"
#include "Ledgerly/res/ResourceIds.h"
#include "T2Data/ContractCells.h"
#include "platform/message_format.h"
#include "platform/responder.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A value cut to its whole part, kept inside int.
int WholePart(double value) {
    const double whole = std::trunc(value);
    if (!(whole > INT_MIN))
        return INT_MIN;
    return whole < INT_MAX ? static_cast<int>(whole) : INT_MAX;
}

} // namespace

int DetailsViewCore::LineOfMappingItem(int sheet, int ownRow, const form_items::MappingItem& item,
                                       int* lineRow, int* lineCol) const {
    if (!item.lineIsCell) {
        *lineRow = ownRow;
        *lineCol = -1;
        return item.lineNumber;
    }
    *lineRow = item.lineCell.row != 0 ? item.lineCell.row : ownRow;
    *lineCol = item.lineCell.col;
    return form_items::LineNumberOfText(m_sheet.GetCellText(sheet, *lineRow, *lineCol));
}

void DetailsViewCore::ReportMissingLine(int line) const {
    AfxMessageBox(FormatMessageText(IDS_LINE_NOT_FOUND, {line}), MB_OK);
}

std::optional<double> DetailsViewCore::RefLineTableValue(int line) const {
    constexpr const cells::Address& numbers = cells::RefLineNumbers;
    constexpr const cells::Address& values = cells::RefLineValues;
    const int ref = SheetIndexOf(numbers.sheet);
    if (IsSheetInWorkbook(ref)) {
        for (int row = numbers.firstRow; row <= form_items::kLastRow; ++row) {
            const double number = m_sheet.GetCellValue(ref, row, numbers.firstCol);
            if (number == 0)
                break;
            if (number == line)
                return m_sheet.GetCellValue(ref, row, values.firstCol);
        }
    }
    ReportMissingLine(line);
    return std::nullopt;
}

int DetailsViewCore::MappingColumn(int sheet) {
    if (!IsSheetInWorkbook(sheet))
        return -1;
    const int col = FindHeaderColumn(sheet, "N");
    if (col < 1 || m_sheet.GetCellText(sheet, 1, col).CompareNoCase("n") != 0)
        return -1;
    return col;
}

double DetailsViewCore::GetLineValue(int line, FORM_TYPE form, bool bRound, CString* pText) {
    if (form == FORM_TYPE(-1))
        return RefLineTableValue(line).value_or(0);
    if (!m_host || !m_host->HasForm(form))
        return 0;
    int page = 0, row = 0, col = 0;
    if (m_host->FindLineCell(line, form, &page, &row, &col, nullptr, nullptr).IsEmpty())
        return 0;
    const int first = SheetIndexOf(form, 1);
    if (first < 1)
        return 0;
    const int sheet = first + page;
    if (pText)
        *pText = GetCellText(sheet, row, col);
    const double value = GetCellValue(sheet, row, col);
    return bRound ? RoundTo(value, 0) : value;
}

CString DetailsViewCore::GetLineText(int line, FORM_TYPE form) {
    CString text;
    GetLineValue(line, form, false, &text);
    return text;
}

int DetailsViewCore::GetLineValues(int line, FORM_TYPE form, BOOL rounding, CStringArray* texts,
                                   CArray<double, double>* values, int filter) {
    if (form == FORM_TYPE(-1)) {
        const std::optional<double> value = RefLineTableValue(line);
        return value ? WholePart(*value) : 0;
    }
    if (!m_host || !m_host->HasForm(form))
        return 0;
    int count = 0;
    bool matched = false;
    const int pages = GetPageCount(form);
    for (int page = 1; page <= pages; ++page) {
        const int sheet = SheetIndexOf(form, page);
        const int mapCol = MappingColumn(sheet);
        if (mapCol < 1)
            continue;
        for (int row = form_items::kFirstMappedRow; row <= form_items::kLastMappedRow; ++row) {
            const CString text = m_sheet.GetCellText(sheet, row, mapCol);
            if (text.IsEmpty())
                continue;
            for (const form_items::MappingItem& item : form_items::ReadMappingItems(text)) {
                if (!item.mapped)
                    continue;
                int lineRow = 0, lineCol = 0;
                const int number = LineOfMappingItem(sheet, row, item, &lineRow, &lineCol);
                if (number == 0 || number != line || (filter != -1 && filter != item.filterCol))
                    continue;
                matched = true;
                const int valueRow = item.cell.row != 0 ? item.cell.row : row;
                const double value = m_sheet.GetCellValue(sheet, valueRow, item.cell.col);
                if (texts) {
                    const CString shown = m_sheet.GetCellText(sheet, valueRow, item.cell.col);
                    if (!shown.IsEmpty())
                        ++count;
                    texts->Add(shown);
                } else if (value != 0) {
                    ++count;
                }
                if (values)
                    values->Add(rounding ? RoundTo(value, 0) : value);
            }
        }
    }
    if (!matched)
        ReportMissingLine(line);
    return count;
}

BOOL DetailsViewCore::FindLineCellOnPage(FORM_TYPE form, int page, int line, int* row, int* col) {
    *row = -1;
    *col = -1;
    const int sheet = SheetIndexOf(SheetNameOf(form, page));
    const int mapCol = MappingColumn(sheet);
    if (mapCol < 1)
        return FALSE;
    for (int r = form_items::kFirstMappedRow; r <= form_items::kLastMappedRow; ++r) {
        const CString text = m_sheet.GetCellText(sheet, r, mapCol);
        if (text.IsEmpty())
            continue;
        for (const form_items::MappingItem& item : form_items::ReadMappingItems(text)) {
            if (!item.mapped)
                continue;
            int lineRow = 0, lineCol = 0;
            const int number = LineOfMappingItem(sheet, r, item, &lineRow, &lineCol);
            if (number == 0 || number != line)
                continue;
            // The value cell, whether the line came from a cell or a number.
            *row = item.cell.row != 0 ? item.cell.row : r;
            *col = item.cell.col;
            return TRUE;
        }
    }
    return FALSE;
}

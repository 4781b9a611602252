#include "Ledgerly/forms/RowHighlight.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/DetailsViewCore.h"

#include <cstdlib>

namespace {

// Rows of a form's heading; never highlighted.
constexpr long kLastHeadingRow = 5;
// The columns that may hold the row's line number.
constexpr long kLastLineColumn = 3;
// S8's classes highlight two columns.
constexpr long kS8Column = 2;
// A number below the cell above this is an amount, not a line number.
constexpr int kLargestLineNumber = 1000;

// A number other than 0 whose text does not begin with "0".
bool HoldsNumber(const CSheet_main& sheet, long row, long col, bool aboveZero) {
    const double value = sheet.GetCellValue(0, row, col);
    if (aboveZero ? value <= 0 : value == 0)
        return false;
    return sheet.GetCellText(0, row, col).Left(1) != "0";
}

struct SheetSelection {
    long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
};

SheetSelection CurrentSelection(const CSheet_main& sheet) {
    SheetSelection s;
    sheet.GetSel(0, &s.row1, &s.col1, &s.row2, &s.col2);
    return s;
}

} // namespace

long CRowHighlight::HighlightColumn(const CSheet_main& sheet, long row) const {
    if (m_view->GetSelectedFormId() == forms::S8)
        return kS8Column;
    long column = 0;
    for (long c = 1; c <= kLastLineColumn && column == 0; ++c) {
        if (HoldsNumber(sheet, row, c, false) &&
            (HoldsNumber(sheet, row - 1, c, true) || HoldsNumber(sheet, row + 1, c, true)))
            column = c;
    }
    if (column == 0)
        return 0;
    if (std::atoi(sheet.GetCellText(0, row + 1, column).GetString()) > kLargestLineNumber)
        --column;
    return column;
}

void CRowHighlight::Show(DetailsViewCore* view) {
    m_view = view;
    m_sheet = view ? view->GetSheet() : nullptr;
    m_row = m_column = 0;
    m_saved.clear();
    if (!m_view)
        return;
    const FORM_TYPE form = m_view->GetSelectedFormId();
    if (form == forms::T2 || form == forms::S100 || FormNumberOf(form) == forms::S125)
        return;
    const SheetSelection selection = CurrentSelection(*m_sheet);
    const long row = selection.row2;
    if (row <= kLastHeadingRow)
        return;
    const long column = HighlightColumn(*m_sheet, row);
    if (column <= 0)
        return;
    CTempValue quiet(*m_view->GetEventFlag(), 0);
    for (long c = 1; c <= column; ++c) {
        Fill fill;
        m_sheet->SetSel(row, c, row, c);
        m_sheet->GetPatStyle(&fill.pattern, &fill.fg, &fill.bg);
        m_saved.push_back(fill);
    }
    m_sheet->SetSel(row, 1, row, column);
    m_sheet->SetPatStyle(1, kHighlight, kHighlight);
    m_sheet->SetSel(selection.row1, selection.col1, selection.row2, selection.col2);
    m_row = row;
    m_column = column;
}

void CRowHighlight::Clear() {
    if (!m_view || !m_sheet || m_row == 0 || m_column == 0)
        return;
    {
        CTempValue quiet(*m_view->GetEventFlag(), 0);
        const SheetSelection selection = CurrentSelection(*m_sheet);
        for (long c = 1; c <= m_column && c <= static_cast<long>(m_saved.size()); ++c) {
            const Fill& fill = m_saved[static_cast<size_t>(c - 1)];
            m_sheet->SetSel(m_row, c, m_row, c);
            m_sheet->SetPatStyle(fill.pattern, fill.fg, fill.bg);
        }
        m_sheet->SetSel(selection.row1, selection.col1, selection.row2, selection.col2);
    }
    *m_view->GetEventFlag() = 1;
    m_row = m_column = 0;
    m_saved.clear();
}

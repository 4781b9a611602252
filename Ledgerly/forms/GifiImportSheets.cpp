/*
 * Each call turns the planner's page number into the view's sheet index and passes the row and
 * column on unchanged to the view's cell calls. A negative index means the form lacks that page,
 * and HasPage alone tests for it, so a caller must ask HasPage before using the other methods.
 */
#include "Ledgerly/forms/GifiImportSheets.h"

#include <cinttypes>

bool GifiImportSheets::HasPage(int page) const {
    return SheetOf(page) >= 0;
}

CString GifiImportSheets::GetCellText(int page, int row, int col) const {
    return m_view.GetCellText(SheetOf(page), row, col);
}

double GifiImportSheets::GetCellValue(int page, int row, int col) const {
    return m_view.GetCellValue(SheetOf(page), row, col);
}

void GifiImportSheets::EnterText(int page, int row, int col, const CString& text) {
    m_view.EnterCellText(SheetOf(page), row, col, text, TRUE);
}

void GifiImportSheets::EnterAmount(int page, int row, int col, double value) {
    m_view.EnterCellAmount(SheetOf(page), row, col, value, TRUE, FALSE);
}

void GifiImportSheets::EnterWhole(int page, int row, int col, std::int64_t value) {
    // The text of a 64-bit number: balance sheet amounts pass 2^31.
    CString text;
    // PRId64 supplies the length modifier that matches std::int64_t on the platform being built.
    text.Format("%" PRId64, value);
    m_view.EnterCellValue(SheetOf(page), row, col, text, DetailsViewCore::kEntryNumber);
}

void GifiImportSheets::CheckCode(int page, int row, int col, const CString& code) {
    // As a freshly typed code, with no form given.
    m_view.CheckGifiCode(code, SheetOf(page), row, col, FORM_TYPE(-1), 0);
}

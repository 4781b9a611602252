// The details view's cell access: sheets by index, by name and reference and
// by form page, the copies a return holds, and the keys of entered values.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/forms/SmallHelpers.h"

#include <cstdlib>

bool DetailsViewCore::IsSheetInWorkbook(int index) const {
    return index >= 1 && index <= m_sheet.GetCount();
}

int DetailsViewCore::GetSheetPageNumber(int index) const {
    if (!IsSheetInWorkbook(index))
        return -1;
    int page = -1;
    GetFormTypeFromName(m_sheet.GetWSName(index), &page);
    return page;
}

int DetailsViewCore::GetCopyCount(FORM_TYPE form) const {
    if (!m_host)
        return 0;
    const int last = m_host->GetMaxCopyNumber();
    int count = 0;
    for (int copy = 0; copy <= last; ++copy)
        if (m_host->HasForm(MakeFormCopy(form, copy)))
            ++count;
    return count;
}

BOOL DetailsViewCore::HasSeveralCopies(FORM_TYPE form) const {
    return GetCopyCount(form) > 1;
}

BOOL DetailsViewCore::IsFlaggedForm(FORM_TYPE form) {
    return form == forms::S5 || form == forms::S7 || form == forms::S53;
}

double DetailsViewCore::GetCellValue(int index, int row, int col) const {
    return IsSheetInWorkbook(index) ? m_sheet.GetCellValue(index, row, col) : 0.0;
}

CString DetailsViewCore::GetCellText(int index, int row, int col) const {
    return IsSheetInWorkbook(index) ? m_sheet.GetCellText(index, row, col) : CString();
}

int DetailsViewCore::SetCellValue(int index, int row, int col, double value) {
    if (IsSheetInWorkbook(index))
        m_sheet.SetCellValue(index, row, col, value);
    return 0;
}

bool DetailsViewCore::ResolveNamed(const CString& sheet, const CString& ref, int* index, int* row,
                                   int* col) const {
    // A column alone (row -1) names no cell: the engine would take it for
    // a whole column or, worse, the displayed sheet's cell.
    if (!ParseCellAddress(ref, row, col) || *row < 1)
        return false;
    *index = SheetIndexOf(sheet);
    return IsSheetInWorkbook(*index);
}

bool DetailsViewCore::ResolveFormPage(FORM_TYPE form, int page, const CString& ref, int* index,
                                      int* row, int* col) const {
    return ResolveNamed(SheetNameOf(form, page), ref, index, row, col);
}

double DetailsViewCore::GetCellValue(const CString& sheet, const CString& ref) const {
    int index = 0, row = 0, col = 0;
    return ResolveNamed(sheet, ref, &index, &row, &col) ? m_sheet.GetCellValue(index, row, col)
                                                        : 0.0;
}

CString DetailsViewCore::GetCellText(const CString& sheet, const CString& ref) const {
    int index = 0, row = 0, col = 0;
    return ResolveNamed(sheet, ref, &index, &row, &col) ? m_sheet.GetCellText(index, row, col)
                                                        : CString();
}

CString DetailsViewCore::GetCellFormula(const CString& sheet, const CString& ref) const {
    int index = 0, row = 0, col = 0;
    return ResolveNamed(sheet, ref, &index, &row, &col) ? m_sheet.GetCellFormula(index, row, col)
                                                        : CString();
}

int DetailsViewCore::SetCellValue(const CString& sheet, const CString& ref, double value) {
    int index = 0, row = 0, col = 0;
    if (!ResolveNamed(sheet, ref, &index, &row, &col))
        return 1;
    m_sheet.SetCellValue(index, row, col, value);
    return 0;
}

int DetailsViewCore::SetCellText(const CString& sheet, const CString& ref, const CString& text) {
    int index = 0, row = 0, col = 0;
    if (!ResolveNamed(sheet, ref, &index, &row, &col))
        return 1;
    m_sheet.SetCellText(index, row, col, text);
    return 0;
}

double DetailsViewCore::GetFormValue(FORM_TYPE form, int page, const CString& ref) const {
    int index = 0, row = 0, col = 0;
    return ResolveFormPage(form, page, ref, &index, &row, &col)
               ? m_sheet.GetCellValue(index, row, col)
               : 0.0;
}

CString DetailsViewCore::GetFormText(FORM_TYPE form, int page, const CString& ref) const {
    int index = 0, row = 0, col = 0;
    return ResolveFormPage(form, page, ref, &index, &row, &col)
               ? m_sheet.GetCellText(index, row, col)
               : CString();
}

int DetailsViewCore::SetFormValue(FORM_TYPE form, int page, const CString& ref, double value) {
    int index = 0, row = 0, col = 0;
    if (!ResolveFormPage(form, page, ref, &index, &row, &col))
        return 1;
    m_sheet.SetCellValue(index, row, col, value);
    return 0;
}

int DetailsViewCore::SetFormText(FORM_TYPE form, int page, const CString& ref,
                                 const CString& text) {
    int index = 0, row = 0, col = 0;
    if (!ResolveFormPage(form, page, ref, &index, &row, &col))
        return 1;
    m_sheet.SetCellText(index, row, col, text);
    return 0;
}

CString DetailsViewCore::MakeCellKey(int index, int row, int col) const {
    CString key;
    key.Format("S=%s,R=%d,C=%d", m_sheet.GetWSName(index).GetString(), row, col);
    return key;
}

CString DetailsViewCore::GetCellEntry(int index, int row, int col, int* pKind) const {
    *pKind = -1;
    const auto found = m_mapEntries.find(MakeCellKey(index, row, col));
    if (found == m_mapEntries.end())
        return CString();
    const int semicolon = found->second.Find(';');
    if (semicolon < 0)
        return CString();
    *pKind = std::atoi(found->second.Left(semicolon));
    return found->second.Mid(semicolon + 1);
}

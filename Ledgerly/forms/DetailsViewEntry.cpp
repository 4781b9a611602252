// Entering values as a user would (the one operation that records them for
// the return file), its shortcuts, the header columns of a form sheet and
// the EFILE block of "Ref".
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/AppOptions.h"
#include "T2Data/ContractCells.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <iterator>

namespace {

// Clear type of ClrRge that clears values only.
constexpr long kClearValues = 3;
// The columns FindHeaderColumn searches on a sheet other than the
// displayed one.
constexpr int kFirstHeaderColumn = 2;
constexpr int kLastHeaderColumn = 99;

// The text of a refusal: the sheet, row, column and value.
CString RefusedPosition(const char* what, const CString& sheet, int row, int col,
                        const CString& value) {
    CString text;
    text.Format("%s%s-%d-%d>%s", what, sheet.GetString(), row, col, value.GetString());
    return text;
}

} // namespace

FORM_TYPE DetailsViewCore::FormToAddFor(int sheet) const {
    if (!m_host || !IsSheetInWorkbook(sheet))
        return FORM_TYPE(-1);
    const FORM_TYPE form = GetFormTypeFromName(m_sheet.GetWSName(sheet));
    if (form == FORM_TYPE(-1) || m_host->HasForm(form))
        return FORM_TYPE(-1);
    return form;
}

void DetailsViewCore::ClearCellValues(int sheet, int row, int col) {
    m_sheet.SetIndex(sheet);
    // The engine's range clear reaches every selected sheet: this one alone
    // must be.
    const long count = m_sheet.GetCount();
    for (long other = 1; other <= count; ++other)
        if (other != sheet && m_sheet.GetSelectedWS(other))
            m_sheet.SetSelectedWS(other, 0);
    m_sheet.ClrRge(row, col, row, col, kClearValues);
}

int DetailsViewCore::EnterCellValue(int sheet, int row, int col, const CString& value, int kind,
                                    BOOL apply, BOOL removeWhenEmpty, BOOL keepOriginal,
                                    BOOL force) {
    // The engine takes a sheet below 1 for the displayed one.
    if (!IsSheetInWorkbook(sheet) || row < 1 || row > form_items::kLastRow || col < 1 ||
        col > form_items::kLastColumn)
        return -1;
    const CString name = m_sheet.GetWSName(sheet);
    if (IsWindowVisible(m_sheet.GetSafeHwnd())) {
        if (!force && kind != kEntryFormula && !m_sheet.GetCellFormula(sheet, row, col).IsEmpty()) {
            AfxMessageBox(RefusedPosition("Invalid position: ", name, row, col, value), MB_OK);
            return -1;
        }
        const int lineCol = FindHeaderColumn(sheet, "R");
        if (lineCol != -1 && col >= lineCol) {
            AfxMessageBox(RefusedPosition("Position outboundry: ", name, row, col, value), MB_OK);
            return -1;
        }
    }
    // A form the return lacks joins it through the forms tree, which asks
    // FormToAddFor; that step comes with the tree.

    const CString key = MakeCellKey(sheet, row, col);
    bool removed = false;
    if (removeWhenEmpty && (value.IsEmpty() || value == "0.00")) {
        if (keepOriginal) {
            const auto current = m_mapEntries.find(key);
            m_mapOriginals[key] = current == m_mapEntries.end() ? CString() : current->second;
        }
        m_mapEntries.erase(key);
        removed = true;
    } else {
        CString entry;
        entry.Format("%d;%s", kind, value.GetString());
        m_mapEntries[key] = entry;
    }

    if (apply) {
        if (kind == kEntryText)
            m_sheet.SetCellText(sheet, row, col, value);
        else if (kind == kEntryNumber && removed)
            ClearCellValues(sheet, row, col);
        else if (kind == kEntryNumber)
            m_sheet.SetCellValue(sheet, row, col, AtofC(value));
        else
            m_sheet.SetCellFormula(sheet, row, col, value);
        m_sheet.Recal();
    }
    if (m_host)
        m_host->SetModifiedFlag(TRUE);
    RepaintMergedCells(sheet);
    return 0;
}

int DetailsViewCore::FindHeaderColumn(int sheet, const CString& header,
                                      const CSheet_main* worksheet) {
    // The cache holds the view's own workbook only: another window's sheet
    // indexes name other sheets.
    const bool own = worksheet == nullptr || worksheet == &m_sheet;
    const CSheet_main& book = own ? m_sheet : *worksheet;
    if (own) {
        const auto found = m_mapLineColumn.find(sheet);
        if (found != m_mapLineColumn.end()) {
            if (header.CompareNoCase("R") == 0)
                return found->second;
            if (header.CompareNoCase("N") == 0)
                return book.GetCellText(sheet, 1, found->second + 1).CompareNoCase("N") == 0
                           ? found->second + 1
                           : -1;
        }
    }
    int match = -1;
    if (sheet == -1 || sheet == book.GetIndex()) {
        for (long col = book.GetEndCol(); col >= 1 && match == -1; --col)
            if (book.GetCellText(0, 1, col).CompareNoCase(header) == 0)
                match = static_cast<int>(col);
    } else {
        for (int col = kFirstHeaderColumn; col <= kLastHeaderColumn && match == -1; ++col)
            if (book.GetCellText(sheet, 1, col).CompareNoCase(header) == 0)
                match = col;
    }
    if (own && match != -1 && sheet != -1 && header.CompareNoCase("R") == 0)
        m_mapLineColumn[sheet] = match;
    return match;
}

int DetailsViewCore::EnterCellInt(int sheet, int row, int col, int value, BOOL apply) {
    CString text;
    text.Format("%d", value);
    return EnterCellValue(sheet, row, col, text, kEntryNumber, apply, FALSE, FALSE, FALSE);
}

int DetailsViewCore::EnterCellAmount(int sheet, int row, int col, double value, BOOL apply,
                                     BOOL force) {
    return EnterCellValue(sheet, row, col, FormatFixedC(value, 2), kEntryNumber, apply, FALSE,
                          FALSE, force);
}

int DetailsViewCore::EnterCellText(int sheet, int row, int col, const CString& text, BOOL apply) {
    return EnterCellValue(sheet, row, col, text, kEntryText, apply, FALSE, FALSE, FALSE);
}

int DetailsViewCore::EnterFormValue(FORM_TYPE form, int page, const CString& ref,
                                    const CString& value, int kind, BOOL apply) {
    int index = 0, row = 0, col = 0;
    // A page without a sheet is answered like a reference that does not
    // parse: nothing may reach another sheet.
    if (!ResolveFormPage(form, page, ref, &index, &row, &col))
        return 1;
    return EnterCellValue(index, row, col, value, kind, apply, FALSE, FALSE, FALSE);
}

int DetailsViewCore::EnterFormInt(FORM_TYPE form, int page, const CString& ref, int value,
                                  BOOL apply) {
    int index = 0, row = 0, col = 0;
    if (!ResolveFormPage(form, page, ref, &index, &row, &col))
        return 1;
    return EnterCellInt(index, row, col, value, apply);
}

int DetailsViewCore::EnterFormText(FORM_TYPE form, int page, const CString& ref,
                                   const CString& text, BOOL apply) {
    return EnterFormValue(form, page, ref, text, kEntryText, apply);
}

int DetailsViewCore::EnterFormAmount(FORM_TYPE form, int page, const CString& ref, double value,
                                     BOOL apply) {
    int index = 0, row = 0, col = 0;
    if (!ResolveFormPage(form, page, ref, &index, &row, &col))
        return 1;
    return EnterCellAmount(index, row, col, value, apply, FALSE);
}

void DetailsViewCore::SetFormFlag(FORM_TYPE form, BOOL present) {
    const cells::Address* flag = nullptr;
    if (form == forms::S5)
        flag = &cells::S5PresenceFlag;
    else if (form == forms::S7)
        flag = &cells::S7PresenceFlag;
    else if (form == forms::S53)
        flag = &cells::S53PresenceFlag;
    if (flag)
        EnterFormInt(form, flag->page, flag->a1, present ? 1 : 0, TRUE);
}

void DetailsViewCore::AfterCommitS552Code(int sheet, int row, const CString& choice) {
    const int colon = choice.Find(':');
    CString description = colon < 0 ? CString() : choice.Mid(colon + 1);
    description.Trim();
    EnterCellText(sheet, row, cells::S552CodeDescriptions.firstCol, description, TRUE);
}

void DetailsViewCore::WriteEfileInfoToRefSheet() {
    const EfileInfo& info = m_options.efileInfo;
    const struct {
        const cells::Address& cell;
        const CString& value;
    } block[] = {
        {cells::RefEfileFirstName, info.firstName},
        {cells::RefEfileLastName, info.lastName},
        {cells::RefEfileBusinessName, info.businessName},
        {cells::RefEfileNumber, info.efileNumber},
        {cells::RefEfilePoBox, info.poBox},
        {cells::RefEfileAddress, info.address},
        {cells::RefEfileCity, info.city},
        {cells::RefEfileProvince, info.province},
        {cells::RefEfilePostalCode, info.postalCode},
        {cells::RefEfilePhone, info.phone},
        {cells::RefEfileRepId, info.repId},
        {cells::RefEfileGroupId, info.groupId},
        {cells::RefEfileGroupName, info.groupName},
        {cells::RefEfileBusinessNumber, info.businessNumber},
    };
    static_assert(std::size(block) == 14, "the block's fourteen cells; H2 and H12 stay empty");
    for (const auto& field : block)
        SetCellText(field.cell.sheet, field.cell.a1, field.value);
    constexpr const cells::Address& number = cells::T2EfileNumber;
    const bool neverSaved = m_host && m_host->GetPathName().IsEmpty();
    if (neverSaved && !info.efileNumber.IsEmpty() &&
        GetFormText(number.form, number.page, number.a1).IsEmpty())
        EnterFormValue(number.form, number.page, number.a1, info.efileNumber, kEntryText, TRUE);
}

#include "Ledgerly/shell/VexaDocCore.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/ChildFrameCore.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/MainFrameCore.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"
#include "platform/responder.h"

#include <cmath>

namespace {

// The T2 line that carries the corporation type's amount.
constexpr int kCorporationTypeLine = 40;

// The corporation type codes of an amalgamation or a wind-up.
bool IsAmalgamationCode(const CString& code) {
    return code == "02" || code == "03" || code == "04";
}

} // namespace

VexaDocCore::VexaDocCore(AppState& app, MainFrameCore* mainFrame)
    : m_app(app), m_mainFrame(mainFrame) {
    if (m_mainFrame)
        m_mainFrame->AddReturn(this);
}

VexaDocCore::~VexaDocCore() {
    if (m_mainFrame)
        m_mainFrame->RemoveReturn(this);
}

void VexaDocCore::AttachPanes(FormsPane* forms, DetailsViewCore* details) {
    m_forms = forms;
    m_details = details;
}

CSheet_main* VexaDocCore::GetSheet() const {
    return m_details ? m_details->GetSheet() : nullptr;
}

sundry::FORM_TYPE VexaDocCore::GetSelectedFormId(int* page) const {
    if (m_forms)
        return m_forms->GetSelectedFormId(page);
    // Nothing selected: the federal folder.
    return sundry::FORM_TYPE(2);
}

BOOL VexaDocCore::HasForm(sundry::FORM_TYPE form) const {
    return m_forms && m_forms->HasForm(form);
}

int VexaDocCore::GetFormCopies(int formNumber, CUIntArray& copies) const {
    if (!m_forms)
        return 0;
    int count = 0;
    for (sundry::FORM_TYPE form : m_forms->GetFormMap()) {
        if (FormNumberOf(form) != formNumber || sundry::IsFormTitle(form) ||
            FindNumberedCopyForm(form) == -1)
            continue;
        copies.Add(UINT(++count));
    }
    return count;
}

BOOL VexaDocCore::HasFormType(int formNumber) const {
    return CountFormCopies(formNumber) > 0;
}

int VexaDocCore::CountFormCopies(int formNumber) const {
    CUIntArray copies;
    return GetFormCopies(formNumber, copies);
}

CString VexaDocCore::GetBusinessName() const {
    if (!m_details)
        return CString();
    constexpr const cells::Address& name = cells::RefBusinessName;
    return m_details->GetCellText(name.sheet, name.a1);
}

CString VexaDocCore::GetBusinessNumber(BOOL fromRef) const {
    if (!m_details)
        return CString();
    CString number;
    if (fromRef) {
        constexpr const cells::Address& ref = cells::RefBusinessNumber;
        number = m_details->GetCellText(ref.sheet, ref.a1);
    } else {
        constexpr const cells::Address& t2 = cells::T2BusinessNumber;
        number = m_details->GetFormText(t2.form, t2.page, t2.a1);
    }
    number.Remove(' ');
    return number;
}

COleDateTime VexaDocCore::GetTaxYearStart() const {
    constexpr const cells::Address& start = cells::T2TaxYearStart;
    COleDateTime date(m_details ? m_details->GetFormValue(start.form, start.page, start.a1) : 0.0);
    date.SetStatus(COleDateTime::valid);
    return date;
}

COleDateTime VexaDocCore::GetTaxYearEnd() const {
    constexpr const cells::Address& end = cells::T2TaxYearEnd;
    COleDateTime date(m_details ? m_details->GetFormValue(end.form, end.page, end.a1) : 0.0);
    date.SetStatus(COleDateTime::valid);
    return date;
}

CString VexaDocCore::GetFormDisplayTitle(sundry::FORM_TYPE form, CString* subtitle) const {
    CString title = GetFormTitle(form, subtitle, -1);
    // A numbered copy's position is known only to the tree.
    if (m_forms && FindNumberedCopyForm(form) != -1)
        title.AppendFormat("-#%d", m_forms->GetCopyPosition(form) + 1);
    return title;
}

BOOL VexaDocCore::IsAmalgamationOrWindUp() const {
    if (!m_details)
        return FALSE;
    // Schedule 24 first; a return without it reads an empty cell there.
    constexpr const cells::Address& s24 = cells::S24CorporationType;
    constexpr const cells::Address& info = cells::InfoCorporationType;
    return IsAmalgamationCode(m_details->GetFormText(s24.form, s24.page, s24.a1)) ||
           IsAmalgamationCode(m_details->GetFormText(info.form, info.page, info.a1));
}

double VexaDocCore::GetCorporationTypeCodes(CString& code) const {
    code.Empty();
    if (!m_details)
        return 0.0;
    // Schedule 24 holds the type when the return has it; else the INFO form.
    if (HasForm(forms::S24)) {
        constexpr const cells::Address& s24 = cells::S24CorporationType;
        code = m_details->GetFormText(s24.form, s24.page, s24.a1);
    } else {
        constexpr const cells::Address& info = cells::InfoCorporationType;
        code = m_details->GetFormText(info.form, info.page, info.a1);
    }
    return m_details->GetLineValue(kCorporationTypeLine, forms::T2, true);
}

CString VexaDocCore::GetWebAccessCode() const {
    if (!m_details)
        return CString();
    constexpr const cells::Address& code = cells::RefWebAccessCode;
    return m_details->GetCellText(code.sheet, code.a1);
}

int VexaDocCore::ClearWebAccessCode() {
    // With an EFILE number the code stays where the filing reads it.
    if (!m_details || !m_app.options.efileInfo.efileNumber.IsEmpty())
        return 0;
    constexpr const cells::Address& code = cells::RefWebAccessCode;
    constexpr const cells::Address& filed = cells::RefFiledWebAccessCode;
    const int sheet = m_details->SheetIndexOf(CString(code.sheet));
    const CString text = GetWebAccessCode();
    m_details->EnterCellValue(sheet, filed.firstRow, filed.firstCol, text,
                              DetailsViewCore::kEntryText);
    return m_details->EnterCellValue(sheet, code.firstRow, code.firstCol, CString(),
                                     DetailsViewCore::kEntryText);
}

VexaDocCore* VexaDocCore::GetOtherReturn() const {
    if (!m_mainFrame)
        return nullptr;
    const std::vector<OpenReturn*>& returns = m_mainFrame->Returns();
    if (returns.size() < 2)
        return nullptr;
    OpenReturn* other = returns[0] != this ? returns[0] : returns[1];
    return dynamic_cast<VexaDocCore*>(other);
}

BOOL VexaDocCore::AddForm(sundry::FORM_TYPE form) {
    return m_forms ? m_forms->AddForm(form, TRUE, TRUE, FALSE) : FALSE;
}

BOOL VexaDocCore::IsImportedOrOld() const {
    return m_bImported || m_nFileVersion < kCurrentFileVersion;
}

void VexaDocCore::CloseOpeningDialog() {
    if (!m_bOpeningDialog)
        return;
    DestroyOpeningDialog();
    m_bOpeningDialog = false;
}

int VexaDocCore::AddHistoryEntry(sundry::FORM_TYPE form, int page) {
    // Forms shown while the history moves, or while the program starts, are
    // not visits.
    if (m_bNavigating || !m_app.started)
        return 1;
    const int count = int(m_history.size());
    if (m_nHistoryPos + 1 < count)
        m_history.resize(size_t(m_nHistoryPos + 1));
    if (int(m_history.size()) >= kMaxHistoryEntries)
        m_history.erase(m_history.begin());
    m_history.push_back({form, page});
    m_nHistoryPos = int(m_history.size()) - 1;
    return 0;
}

CString VexaDocCore::GetRefCellText(long row, long col) const {
    return m_details ? m_details->GetCellText(1, int(row), int(col)) : CString();
}

double VexaDocCore::GetRefCellValue(long row, long col) const {
    return m_details ? m_details->GetCellValue(1, int(row), int(col)) : 0.0;
}

BOOL VexaDocCore::SaveModifiedPrompt() {
    return m_frame ? m_frame->SaveModifiedPrompt() : TRUE;
}

void VexaDocCore::Activate() {
    if (m_frame)
        m_frame->Activate();
}

void VexaDocCore::HideArrow() {
    if (m_frame)
        m_frame->HideArrow();
}

void VexaDocCore::ShowArrow() {
    if (m_frame)
        m_frame->ShowArrow(nullptr);
}

void VexaDocCore::PlaceArrowAgain() {
    if (m_frame)
        m_frame->PlaceArrowAgain();
}

int VexaDocCore::GetWindowNumber() const {
    return m_frame ? m_frame->GetWindowNumber() : -1;
}

void VexaDocCore::SetWindowNumber(int number) {
    if (m_frame)
        m_frame->SetWindowNumber(number);
}

BOOL VexaDocCore::IsBusy() const {
    return m_frame ? m_frame->IsBusy() : FALSE;
}

bool VexaDocCore::IsTreeUpdating() const {
    return m_forms && m_forms->IsUpdating();
}

void VexaDocCore::UpdateTitles() {
    if (m_frame)
        m_frame->UpdateTitles(ChildFrameCore::kSizeMaximized);
}

void VexaDocCore::AddReturnToWindowMenu() {
    // Once per return; a return without a name has no text for its item
    // (the toolkit refuses an empty one), so it waits for a name.
    if (m_mainFrame && GetWindowNumber() < 0 && !GetBusinessName().IsEmpty())
        m_mainFrame->AddReturnToWindowMenu(this);
}

void VexaDocCore::RememberBarVisibility() {
    if (m_mainFrame)
        m_mainFrame->RememberBarVisibility();
}

void VexaDocCore::UpdateStatusBar() {
    if (m_mainFrame)
        m_mainFrame->UpdateStatusBar(-1);
}

bool VexaDocCore::IsLayoutRequested() const {
    return m_frame && m_frame->m_bLayout != 0;
}

void VexaDocCore::SetBusy(bool busy) {
    if (m_mainFrame)
        m_mainFrame->SetBusy(busy);
}

bool VexaDocCore::IsMainFrameBusy() const {
    return m_mainFrame && m_mainFrame->IsBusy();
}

DetailsViewCore* VexaDocCore::SwitchToOtherReturn() {
    // With this return alone there is no other to go to.
    if (!m_mainFrame || GetOpenReturnCount() < 2)
        return nullptr;
    OpenReturn* other = m_mainFrame->SwitchToOtherReturn();
    return other && other != this ? other->GetDetailsView() : nullptr;
}

int VexaDocCore::GetOpenReturnCount() const {
    return m_mainFrame ? int(m_mainFrame->Returns().size()) : 1;
}

const CSheet_main* VexaDocCore::GetOtherReturnWorksheet() const {
    const VexaDocCore* other = GetOtherReturn();
    return other ? other->GetSheet() : nullptr;
}

CSheet_main* VexaDocCore::GetTemplateWorksheet() {
    return m_mainFrame ? m_mainFrame->HiddenWorksheet() : nullptr;
}

CString VexaDocCore::FindLineCell(int line, sundry::FORM_TYPE form, int* page, int* row, int* col,
                                  int* lineRow, int* lineCol) {
    if (!m_mainFrame || !m_details)
        return CString();
    return m_mainFrame->FindLineCell(line, form, m_details, page, row, col, lineRow, lineCol);
}

void VexaDocCore::CloseReturnWindow() {
    if (m_frame)
        m_frame->CloseWindow();
}

void VexaDocCore::UpdateResults() {}

void VexaDocCore::ShowOptions(int page) {
    if (m_frame)
        m_frame->ShowOptions(page);
}

INT_PTR VexaDocCore::EditComment(CString& /*text*/) {
    // Without a window there is no dialog: nothing changes.
    return IDCANCEL;
}

#include "Ledgerly/shell/PasswordDlgs.h"

#include "Ledgerly/res/DialogLayouts.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/ReturnFile.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/textctrl.h>

namespace {

constexpr const char* kWrittenDownQuestion = "Do you write down your password in a safe place?";

// The layouts know no password style: a password field takes the place
// its template keeps.
wxTextCtrl* MakePasswordField(CDialog& dialog, int id) {
    wxWindow* place = dialog.GetDlgItem(id);
    if (!place)
        return nullptr;
    const wxRect rect = place->GetRect();
    place->Destroy();
    return new wxTextCtrl(&dialog, id, "", rect.GetPosition(), rect.GetSize(), wxTE_PASSWORD);
}

CString FieldText(CDialog& dialog, int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.GetDlgItem(id));
    return edit ? CStringFromWx(edit->GetValue()) : CString();
}

} // namespace

CEnterPasswordDlg::CEnterPasswordDlg(CWnd* parent) : CDialog(IDD_ENTER_PASSWORD, parent) {
    RegisterProgramDialogLayouts();
}

BOOL CEnterPasswordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (wxTextCtrl* edit = MakePasswordField(*this, IDC_PASSWORD_EDIT))
        edit->SetFocus();
    return FALSE;
}

void CEnterPasswordDlg::OnOK() {
    if (!PasswordMatches(FieldText(*this, IDC_PASSWORD_EDIT), m_storedPassword)) {
        AfxMessageBox(IDS_INVALID_PASSWORD);
        return;
    }
    CDialog::OnOK();
}

CSetPasswordDlg::CSetPasswordDlg(CWnd* parent) : CDialog(IDD_SET_PASSWORD, parent) {
    RegisterProgramDialogLayouts();
}

BOOL CSetPasswordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    wxTextCtrl* first = MakePasswordField(*this, IDC_PASSWORD_EDIT);
    MakePasswordField(*this, IDC_PASSWORD_AGAIN);
    if (first)
        first->SetFocus();
    return FALSE;
}

void CSetPasswordDlg::OnOK() {
    m_password = FieldText(*this, IDC_PASSWORD_EDIT);
    m_confirm = FieldText(*this, IDC_PASSWORD_AGAIN);
    if (m_password != m_confirm) {
        AfxMessageBox(IDS_PASSWORDS_NOT_MATCHED);
        return;
    }
    if (AfxMessageBox(kWrittenDownQuestion, MB_YESNO | MB_ICONINFORMATION) == IDYES)
        CDialog::OnOK();
}

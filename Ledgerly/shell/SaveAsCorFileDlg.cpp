#include "Ledgerly/shell/SaveAsCorFileDlg.h"

#include "Ledgerly/res/DialogLayouts.h"
#include "Ledgerly/res/ResourceIds.h"

#include <wx/checkbox.h>

CSaveAsCorFileDlg::CSaveAsCorFileDlg(CWnd* parent) : CDialog(IDD_SAVE_AS_COR_FILE, parent) {
    RegisterProgramDialogLayouts();
}

BOOL CSaveAsCorFileDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The layouts know no check box: it takes the place its template keeps.
    if (wxWindow* place = GetDlgItem(IDC_DONT_SHOW_AGAIN)) {
        const wxRect rect = place->GetRect();
        place->Destroy();
        m_check = new wxCheckBox(this, IDC_DONT_SHOW_AGAIN, "Don't show the message again",
                                 rect.GetPosition(), rect.GetSize());
    }
    return TRUE;
}

void CSaveAsCorFileDlg::OnOK() {
    m_dontShowAgain = m_check && m_check->GetValue() ? 1 : 0;
    CDialog::OnOK();
}

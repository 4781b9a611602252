#include "Ledgerly/shell/EnterValueDlg.h"

#include "Ledgerly/res/DialogLayouts.h"
#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

CEnterValueDlg::CEnterValueDlg(const CString& prompt, const CString& caption, CWnd* parent,
                               UINT templateId)
    : CDialog(templateId, parent), m_prompt(prompt), m_caption(caption) {
    RegisterProgramDialogLayouts();
}

BOOL CEnterValueDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // An empty caption keeps the template's own.
    if (!m_caption.IsEmpty())
        SetWindowText(m_caption);
    if (auto* prompt = dynamic_cast<wxStaticText*>(GetDlgItem(IDC_VALUE_PROMPT)))
        prompt->SetLabel(WxFromCString(m_prompt));
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_VALUE_EDIT)))
        edit->ChangeValue(WxFromCString(m_value));
    return TRUE;
}

void CEnterValueDlg::OnOK() {
    auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_VALUE_EDIT));
    if (edit)
        m_value = CStringFromWx(edit->GetValue());
    if (m_value.IsEmpty()) {
        AfxMessageBox(IDS_INPUT_NOT_EMPTY);
        if (edit)
            edit->SetFocus();
        return;
    }
    CDialog::OnOK();
}

#include "Ledgerly/shell/CommentsDlg.h"

#include "Ledgerly/res/DialogLayouts.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/CommentText.h"
#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace {

// The edit's text with every line break as CR LF, the stored form of a
// comment: GTK's edit breaks lines with LF alone, which the tree's tip and
// the total line would not see as breaks.
CString CommentEditText(const wxTextCtrl* edit) {
    CString text = CStringFromWx(edit->GetValue());
    text.Replace("\r\n", "\n");
    text.Replace("\n", "\r\n");
    return text;
}

} // namespace

CCommentsDlg::CCommentsDlg(CWnd* parent) : CDialog(IDD_COMMENTS, parent) {
    RegisterProgramDialogLayouts();
    LoadString(IDS_COMMENT_TOTAL_PREFIX, m_totalPrefix);
}

BOOL CCommentsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_addUp = comment_text::StripTotalLine(m_text, m_totalPrefix) ? 1 : 0;
    m_edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_COMMENT_TEXT));
    m_totalEdit = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_COMMENT_TOTAL));
    // The layouts know no check box: it takes the place its template keeps.
    if (wxWindow* place = GetDlgItem(IDC_COMMENT_ADD_UP)) {
        const wxRect rect = place->GetRect();
        place->Destroy();
        m_check = new wxCheckBox(this, IDC_COMMENT_ADD_UP,
                                 "&Add up the $ amount at the end of each line:",
                                 rect.GetPosition(), rect.GetSize());
        m_check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
            m_addUp = m_check->GetValue() ? 1 : 0;
            UpdateTotal();
        });
    }
    if (m_edit) {
        m_edit->ChangeValue(WxFromCString(m_text));
        m_edit->SetInsertionPoint(0);
        m_edit->ShowPosition(0);
        m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
            m_text = CommentEditText(m_edit);
            UpdateTotal();
        });
    }
    if (m_check)
        m_check->SetValue(m_addUp != 0);
    if (auto* remove = dynamic_cast<wxButton*>(GetDlgItem(IDC_COMMENT_DELETE))) {
        remove->Enable(!m_text.IsEmpty());
        remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            if (IsModal()) {
                EndModal(-1);
            } else {
                SetReturnCode(-1);
                Hide();
            }
        });
    }
    UpdateTotal();
    if (m_edit)
        m_edit->SetFocus();
    return FALSE;
}

void CCommentsDlg::UpdateTotal() {
    m_total = m_addUp ? comment_text::FormatTotal(comment_text::AddUpAmounts(m_text)) : CString();
    if (m_totalEdit)
        m_totalEdit->ChangeValue(WxFromCString(m_total));
}

void CCommentsDlg::OnOK() {
    if (m_edit)
        m_text = CommentEditText(m_edit);
    if (m_text.IsEmpty()) {
        CString pattern;
        LoadString(IDS_PLEASE_ENTER, pattern);
        AfxMessageBox(FormatMessageText(pattern, {CString("Comments")}), MB_OK);
        if (m_edit)
            m_edit->SetFocus();
        return;
    }
    UpdateTotal();
    if (m_addUp && !m_total.IsEmpty())
        m_text = comment_text::AppendTotalLine(m_text, m_totalPrefix, m_total);
    CDialog::OnOK();
}

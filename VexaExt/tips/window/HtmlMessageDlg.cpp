#include "VexaExt/tips/window/HtmlMessageDlg.h"

wxIMPLEMENT_DYNAMIC_CLASS(CHtmlMessageDlg, wxDialog);

CHtmlMessageDlg::CHtmlMessageDlg() = default;

CHtmlMessageDlg::CHtmlMessageDlg(int templateId, int staticId, CString title, CString html,
                                 CWnd* parent)
    : CDialog(static_cast<UINT>(templateId), parent), m_title(title), m_html(html),
      m_staticId(staticId) {}

BOOL CHtmlMessageDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    if (!m_static && FindWindow(m_staticId)) {
        m_static = new CXHTMLStatic;
        if (m_static->SubclassDlgItem(static_cast<UINT>(m_staticId), this)) {
            m_static->SetWindowText(m_html);
        } else {
            delete m_static;
            m_static = nullptr;
        }
    }
    return TRUE;
}

// CHtmlMessageDlg: a modal message box on the caller's dialog layout whose
// text control of the given id becomes a CXHTMLStatic showing the HTML
// text. A layout without that control shows no text. OK and Cancel end it.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/tips/window/XHTMLStatic.h"
#include "platform/wx/controls/dialog.h"

class VEXAEXT_API CHtmlMessageDlg : public CDialog {
public:
    CHtmlMessageDlg();
    CHtmlMessageDlg(int templateId, int staticId, CString title, CString html, CWnd* parent);

    BOOL OnInitDialog() override;
    // The HTML text's control; null before OnInitDialog or without one.
    CXHTMLStatic* HtmlStatic() const { return m_static; }

private:
    CString m_title;
    CString m_html;
    int m_staticId = 0;
    CXHTMLStatic* m_static = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CHtmlMessageDlg);
};

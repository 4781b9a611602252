#include "platform/wx/controls/dialog.h"

#include "platform/responder.h"
#include "platform/wx/controls/dialog_layouts.h"
#include "platform/wx/controls/wx_text.h"


BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    const DialogTemplate* layout = FindDialogLayout(templateId);
    const wxString title = layout ? WxFromCString(CString(layout->title)) : wxString();
    if (!wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, m_createStyle))
        return FALSE;
    Bind(wxEVT_BUTTON, &CDialog::OnButton, this);
    Bind(wxEVT_CHAR_HOOK, &CDialog::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDialog::OnClose, this);
    if (layout)
        LayOut(*layout);
    return TRUE;
}

void CDialog::LayOut(const DialogTemplate& layout) {
    SetClientSize(layout.rect.right - layout.rect.left, layout.rect.bottom - layout.rect.top);
    LayOutControls(this, layout);
}

INT_PTR CDialog::DoModal() {
    if (!GetHandle() && !Create(m_templateId, m_parentWnd))
        return -1;
    OnInitDialog();
    return ShowModal();
}

BOOL CDialog::OnInitDialog() {
    return TRUE;
}

void CDialog::OnOK() {
    if (IsModal())
        EndModal(IDOK);
    else
        Hide();
}

void CDialog::OnCancel() {
    if (IsModal())
        EndModal(IDCANCEL);
    else
        Hide();
}

void CDialog::SetWindowText(const CString& text) {
    SetTitle(WxFromCString(text));
}

void CDialog::OnButton(wxCommandEvent& event) {
    if (event.GetId() == IDOK)
        OnOK();
    else if (event.GetId() == IDCANCEL)
        OnCancel();
    else
        event.Skip();
}

void CDialog::OnCharHook(wxKeyEvent& event) {
    // Escape cancels a dialog with or without a Cancel button.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
        OnCancel();
    else
        event.Skip();
}

void CDialog::OnClose(wxCloseEvent&) {
    OnCancel();
}

#include "platform/wx/controls/dialog.h"

#include "platform/responder.h"
#include "platform/window/controls.h"
#include "platform/window/styles.h"
#include "platform/wx/controls/dialog_layouts.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxString ItemText(const DialogItemTemplate& item) {
    return WxFromCString(CString(item.text));
}

// One control of a layout, by the class its template names; a class no one
// made is an empty window holding its place and id.
wxWindow* MakeControl(wxWindow* dialog, const DialogItemTemplate& item) {
    const wxPoint position(item.rect.left, item.rect.top);
    const wxSize size(item.rect.right - item.rect.left, item.rect.bottom - item.rect.top);
    CString kind(item.className.c_str());
    kind.MakeUpper();
    if (kind == "BUTTON") {
        auto* button = new wxButton(dialog, item.id, ItemText(item), position, size);
        if (item.style & BS_DEFPUSHBUTTON)
            button->SetDefault();
        return button;
    }
    if (kind == "STATIC") {
        const long align = (item.style & SS_RIGHT)    ? wxALIGN_RIGHT
                           : (item.style & SS_CENTER) ? wxALIGN_CENTRE_HORIZONTAL
                                                      : wxALIGN_LEFT;
        return new wxStaticText(dialog, item.id, ItemText(item), position, size,
                                align | wxST_NO_AUTORESIZE);
    }
    if (kind == "EDIT") {
        long style = 0;
        if (item.style & ES_MULTILINE)
            style |= wxTE_MULTILINE;
        if (item.style & ES_READONLY)
            style |= wxTE_READONLY;
        if (item.style & ES_RIGHT)
            style |= wxTE_RIGHT;
        return new wxTextCtrl(dialog, item.id, ItemText(item), position, size, style);
    }
    if (const DialogControlMaker* maker = FindDialogControlClass(item.className.c_str()))
        return (*maker)(dialog, item);
    return new wxWindow(dialog, item.id, position, size);
}

} // namespace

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
    for (const DialogItemTemplate& item : layout.items) {
        wxWindow* control = MakeControl(this, item);
        if (control && (item.style & WS_DISABLED))
            control->Disable();
    }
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

#include "VexaExt/small/window/ParentPropertySheet.h"

#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/bookctrl.h>
#include <wx/button.h>

wxIMPLEMENT_DYNAMIC_CLASS(CParentPropertySheet, wxPropertySheetDialog);

CParentPropertySheet::CParentPropertySheet() = default;

CParentPropertySheet::CParentPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : m_caption(LoadResourceString(captionId)), m_parentWnd(parent), m_selectPage(selectPage) {}

CParentPropertySheet::CParentPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage)
    : m_caption(caption), m_parentWnd(parent), m_selectPage(selectPage) {}

bool CParentPropertySheet::Create() {
    if (GetHandle())
        return true;
    if (!wxPropertySheetDialog::Create(m_parentWnd, wxID_ANY, WxFromCString(m_caption)))
        return false;
    // The sheet has no Apply and no Help button.
    CreateButtons(wxOK | wxCANCEL);
    Bind(wxEVT_BUTTON, &CParentPropertySheet::OnButton, this);
    return true;
}

void CParentPropertySheet::AddPage(wxWindow* page, const CString& title) {
    GetBookCtrl()->AddPage(page, WxFromCString(title));
}

INT_PTR CParentPropertySheet::DoModal() {
    if (!Create())
        return -1;
    OnInitDialog();
    return ShowModal();
}

BOOL CParentPropertySheet::OnInitDialog() {
    LayoutDialog();
    if (m_selectPage < GetBookCtrl()->GetPageCount())
        GetBookCtrl()->SetSelection(m_selectPage);
    return TRUE;
}

void CParentPropertySheet::OnOK() {
    EndModal(IDOK);
}

void CParentPropertySheet::OnCancel() {
    EndModal(IDCANCEL);
}

void CParentPropertySheet::OnButton(wxCommandEvent& event) {
    if (event.GetId() == wxID_OK)
        OnOK();
    else if (event.GetId() == wxID_CANCEL)
        OnCancel();
    else
        event.Skip();
}

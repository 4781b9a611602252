#include "VexaExt/small/window/ParentSlipView.h"

#include "platform/responder.h"
#include "platform/string_table.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CParentSlipView, wxPanel);

namespace {

// The library's text 1, "Failed to create inplace editor!".
constexpr UINT kNoInplaceEditor = 1;

} // namespace

CParentSlipView::CParentSlipView() = default;
CParentSlipView::CParentSlipView(UINT templateId) : m_templateId(templateId) {}
CParentSlipView::~CParentSlipView() = default;

bool CParentSlipView::Create(wxWindow* parent, wxWindowID id) {
    if (!wxPanel::Create(parent, id))
        return false;
    SetBackgroundColour(
        wxColour(GetRValue(kBackground), GetGValue(kBackground), GetBValue(kBackground)));
    if (!m_slips.Create(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxLC_REPORT | wxLC_HRULES | wxLC_VRULES))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(&m_slips, 1, wxEXPAND);
    SetSizer(sizer);
    return true;
}

bool CParentSlipView::OnInitialUpdate() {
    if (m_edit)
        return true;
    auto* edit = new wxTextCtrl;
    if (!edit->Create(&m_slips, kInplaceEditId, wxString(), wxPoint(0, 0), wxSize(0, 0),
                      wxTE_RIGHT | wxTE_PROCESS_TAB)) {
        delete edit;
        AfxMessageBox(kNoInplaceEditor, MB_OK);
        return false;
    }
    m_edit = edit;
    m_edit->Hide();
    m_edit->SetFont(GetFont().Bold());
    return true;
}

#include "VexaExt/window/ACEditCtrl.h"

#include "VexaExt/edits/AutoCompleteHistory.h"
#include "VexaExt/window/WxKeys.h"

using vexaext::AutoCompleteHistory;

CACEditCtrl::CACEditCtrl() {
    Bind(wxEVT_TEXT, &CACEditCtrl::OnText, this);
    Bind(wxEVT_KEY_DOWN, &CACEditCtrl::OnKeyDown, this);
}

CACEditCtrl::~CACEditCtrl() = default;

void CACEditCtrl::DisableAC(bool disable) {
    m_rules.DisableAC(disable);
}

void CACEditCtrl::AddACEntry(const char* text) {
    AutoCompleteHistory::Add(text);
}

int CACEditCtrl::LoadFromString(CString data) {
    return AutoCompleteHistory::LoadFromString(data);
}

int CACEditCtrl::SaveInString(CString& out) {
    return AutoCompleteHistory::SaveInString(out);
}

void CACEditCtrl::ClearAllEntries() {
    AutoCompleteHistory::ClearAll();
}

BOOL CACEditCtrl::OnUpdate() {
    return m_rules.OnUpdate(m_field);
}

void CACEditCtrl::OnKeyDown(wxKeyEvent& event) {
    m_rules.OnKeyDown(vexaext::VirtualKeyOf(event));
    event.Skip();
}

// wx reports the toolkit's change once the toolkit has put the caret after
// the new text, so the completion's selection stays.
void CACEditCtrl::OnText(wxCommandEvent& event) {
    if (event.GetEventObject() != this || !OnUpdate())
        event.Skip();
}

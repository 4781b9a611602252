#include "Ledgerly/forms/ComboBoxField.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/InplaceEditing.h"
#include "Ledgerly/shell/FormsPane.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

CComboBoxField::CComboBoxField(CInplaceEditing* editor) : m_editor(editor) {}

CComboBoxField::~CComboBoxField() {
    if (m_handle)
        KillTimer(m_handle, kDropDownTimer);
}

bool CComboBoxField::CreateField(wxWindow* parent, int id) {
    // The drop-down list's own size: 100 wide; the list's height is the
    // toolkit's.
    if (!Create(parent, id, wxPoint(0, 0), wxSize(100, -1), wxCB_READONLY))
        return false;
    Bind(wxEVT_COMBOBOX, &CComboBoxField::OnSelEndOk, this);
    Bind(wxEVT_COMBOBOX_CLOSEUP, &CComboBoxField::OnCloseUp, this);
    m_handle = HandleForWxWindow(this, &CComboBoxField::WindowProc);
    return true;
}

LRESULT CALLBACK CComboBoxField::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void CComboBoxField::ClearMoreFlags() {
    m_bOpenRelatedCorps = 0;
    m_bOpenT1134Info = 0;
}

void CComboBoxField::ShowItems() {
    wxArrayString texts;
    for (int i = 0; i < m_items.GetCount(); ++i)
        texts.Add(WxFromCString(m_items.GetText(i)));
    Set(texts);
    const int selected = m_items.GetCurSel();
    SetSelection(selected >= 0 ? selected : wxNOT_FOUND);
}

void CComboBoxField::SyncSelection() {
    const int selected = GetSelection();
    m_items.SetCurSel(selected == wxNOT_FOUND ? CB_ERR : selected);
}

void CComboBoxField::StartDropDownTimer(UINT delayMs) {
    if (m_handle)
        SetTimer(m_handle, kDropDownTimer, delayMs, &CComboBoxField::DropDownTimerProc);
}

void CALLBACK CComboBoxField::DropDownTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    auto* list = dynamic_cast<CComboBoxField*>(WxWindowOf(hwnd));
    // A list hidden in the meantime stays closed.
    if (list && list->IsShown())
        list->Popup();
}

void CComboBoxField::OnSelEndOk(wxCommandEvent&) {
    SyncSelection();
    // The details view is the parent of the worksheet, the list's parent.
    wxWindow* worksheet = GetParent();
    auto* view = worksheet ? dynamic_cast<DetailsViewCore*>(worksheet->GetParent()) : nullptr;
    if (!view)
        return;
    const int last = m_items.GetCount() - 1;
    if ((m_bOpenRelatedCorps || m_bOpenT1134Info) && last >= 0 && m_items.GetCurSel() == last) {
        Hide();
        // The forms pane adds the form when the return lacks it.
        if (FormsPane* forms = view->GetFormsPane())
            forms->GoToForm(m_bOpenRelatedCorps ? forms::ASSOCIATED : forms::T1134INFO, 1);
        return;
    }
    view->CommitEditor(TRUE, m_nNumberList ? TRUE : FALSE);
}

void CComboBoxField::OnCloseUp(wxCommandEvent& event) {
    event.Skip();
    // wx closes its list before it reports the choice; the choice is seen
    // first, as the list's own notices come.
    CallAfter([this] {
        if (m_editor)
            m_editor->HideEditor();
    });
}

#include "Ledgerly/shell/OptionsSheet.h"

#include <wx/bookctrl.h>

COptionsSheet::COptionsSheet(UINT captionId, CWnd* parent, UINT firstPage)
    : CParentPropertySheet(captionId, parent, firstPage) {}

void COptionsSheet::AddOptionsPage(wxWindow* window, OptionsSheetPage* page, const CString& title) {
    AddPage(window, title);
    m_pages.push_back(page);
}

BOOL COptionsSheet::OnInitDialog() {
    CParentPropertySheet::OnInitDialog();
    return TRUE;
}

void COptionsSheet::OnOK() {
    const int stay = RunOptionsSheetOk(m_pages, m_confirmed);
    if (stay < 0) {
        CParentPropertySheet::OnOK();
        return;
    }
    // Back to the page, the keyboard focus left where the page put it.
    wxWindow* focus = wxWindow::FindFocus();
    GetBookCtrl()->SetSelection(static_cast<size_t>(stay));
    if (focus)
        focus->SetFocus();
}

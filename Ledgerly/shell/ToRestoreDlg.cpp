#include "Ledgerly/shell/ToRestoreDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/WizParentDlg.h"
#include "platform/string_table.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
// After the toolkit's own static text, which the generic one needs.
#include <wx/generic/stattextg.h>

namespace {

// Dialog units of the window's text margin.
constexpr int kRestoreMargin = 10;

} // namespace

CToRestoreDlg::CToRestoreDlg(CWizParentDlg* wizard)
    : CDialog(IDD_TO_RESTORE, wizard), m_wizard(wizard) {}

BOOL CToRestoreDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetWindowText(LoadResourceString(IDS_TO_DISPLAY));
    SetBackgroundColour(*wxWHITE);
    // A text with a window of its own, so that a click on it reaches us.
    auto* text =
        new wxGenericStaticText(this, IDC_TO_RESTORE_TEXT, "Click here or press F7 to display.");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(text, 1, wxALL | wxEXPAND, ConvertDialogToPixels(wxSize(kRestoreMargin, 0)).x);
    SetSizerAndFit(column);
    Bind(wxEVT_LEFT_DOWN, &CToRestoreDlg::OnLeftDown, this);
    text->Bind(wxEVT_LEFT_DOWN, &CToRestoreDlg::OnLeftDown, this);
    Bind(wxEVT_CHAR_HOOK, &CToRestoreDlg::OnKey, this);
    return TRUE;
}

void CToRestoreDlg::OnLeftDown(wxMouseEvent&) {
    m_wizard->ShowAgain();
}

void CToRestoreDlg::OnKey(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_F7 && !event.HasAnyModifiers())
        m_wizard->ShowAgain();
    else
        event.Skip();
}

bool CToRestoreDlg::RestoreHiddenWizard() {
    const wxString caption = WxFromCString(LoadResourceString(IDS_TO_DISPLAY));
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* restore = dynamic_cast<CToRestoreDlg*>(window);
            restore && !restore->IsBeingDeleted() && restore->GetTitle() == caption) {
            restore->m_wizard->ShowAgain();
            return true;
        }
    return false;
}

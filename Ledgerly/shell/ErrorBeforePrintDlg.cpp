#include "Ledgerly/shell/ErrorBeforePrintDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kErrorFoundMargin = 7; // dialog units

} // namespace

CErrorBeforePrintDlg::CErrorBeforePrintDlg(CWnd* parent)
    : CDialog(IDD_ERROR_BEFORE_PRINT, parent) {}

BOOL CErrorBeforePrintDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Error Found");
    const int margin = ConvertDialogToPixels(wxSize(kErrorFoundMargin, 0)).x;
    auto* text = new wxStaticText(this, wxID_ANY, "The tax return has error(s).");
    auto* show = new wxButton(this, IDOK, "Show the &Error(s)");
    show->SetDefault();
    auto* proceed = new wxButton(this, IDC_ERROR_CONTINUE, "&Continue Anyway (Watermark)");
    proceed->Bind(wxEVT_BUTTON, &CErrorBeforePrintDlg::OnContinue, this);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(show);
    buttons->Add(proceed, 0, wxLEFT, margin);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(text, 0, wxALL, margin);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

BOOL CErrorBeforePrintDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_bShowContinue) {
        FindWindow(IDC_ERROR_CONTINUE)->Hide();
        Layout();
    }
    return TRUE;
}

void CErrorBeforePrintDlg::OnContinue(wxCommandEvent&) {
    if (IsModal())
        EndModal(kContinueAnyway);
}

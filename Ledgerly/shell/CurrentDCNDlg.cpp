#include "Ledgerly/shell/CurrentDCNDlg.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/SmallDialogChoices.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kDcnMargin = 7; // dialog units
constexpr int kDcnTextWidth = 240;
constexpr int kDcnDigits = 8;

} // namespace

CCurrentDCNDlg::CCurrentDCNDlg(AppOptions& options, CWnd* parent)
    : CDialog(IDD_CURRENT_DCN, parent), m_options(options) {}

BOOL CCurrentDCNDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Current Document Control Number");
    const int margin = ConvertDialogToPixels(wxSize(kDcnMargin, 0)).x;
    auto* text = new wxStaticText(
        this, wxID_ANY,
        "This is the current Document Control Number saved on your computer. When you click the "
        "Get a New Number on EFILE Worksheet, Harbinlow will generate a new number based on "
        "this number.");
    text->Wrap(ConvertDialogToPixels(wxSize(kDcnTextWidth, 0)).x);
    m_efileNumber = new wxTextCtrl(this, IDC_DCN_EFILE_NUMBER, wxString(), wxDefaultPosition,
                                   ConvertDialogToPixels(wxSize(30, -1)), wxTE_READONLY);
    m_number = new wxTextCtrl(this, IDC_DCN_NUMBER, wxString(), wxDefaultPosition,
                              ConvertDialogToPixels(wxSize(60, -1)));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Current Document Control Number:"), 0,
             wxALIGN_CENTER_VERTICAL);
    row->Add(m_efileNumber, 0, wxLEFT, margin);
    row->Add(m_number, 0, wxLEFT, margin / 2);
    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(text, 0, wxALL, margin);
    column->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

BOOL CCurrentDCNDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_efileNumber->ChangeValue(WxFromCString(m_options.efileInfo.efileNumber));
    m_number->ChangeValue(
        WxFromCString(FormatZeroPadded(m_options.documentControlNumber, kDcnDigits)));
    m_number->SetFocus();
    return TRUE;
}

void CCurrentDCNDlg::OnOK() {
    m_options.documentControlNumber = ParseDocumentControlNumber(CStringFromWx(m_number->GetValue()));
    CDialog::OnOK();
}

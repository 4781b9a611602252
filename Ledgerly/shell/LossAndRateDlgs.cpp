#include "Ledgerly/shell/LossAndRateDlgs.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/SmallDialogChoices.h"
#include "Sundry/Files.h"
#include "Sundry/Registry.h"
#include "VexaExt/small/window/PictureBox.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kSmallMargin = 7; // dialog units
constexpr int kLossTextWidth = 220;
constexpr int kLossPictureWidth = 220;
constexpr int kLossPictureHeight = 90;

} // namespace

CApplyLossMsgDlg::CApplyLossMsgDlg(CWnd* parent) : CDialog(IDD_APPLY_LOSS, parent) {}

BOOL CApplyLossMsgDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Apply Loss");
    const int margin = ConvertDialogToPixels(wxSize(kSmallMargin, 0)).x;
    auto* notice = new wxStaticText(this, wxID_ANY,
                                    "The loss cannot be applied to the current year, and it will "
                                    "be carried forward to next year only.");
    notice->Wrap(ConvertDialogToPixels(wxSize(kLossTextWidth, 0)).x);
    m_picture = new CPictureBox();
    m_picture->Create(this, IDC_APPLY_LOSS_PICTURE, wxDefaultPosition,
                      ConvertDialogToPixels(wxSize(kLossPictureWidth, kLossPictureHeight)));
    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(notice, 0, wxALL, margin);
    column->Add(new wxStaticText(this, wxID_ANY, "Apply your loss in that year that generated loss:"),
                0, wxLEFT | wxRIGHT | wxBOTTOM, margin);
    column->Add(m_picture, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);
    column->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

BOOL CApplyLossMsgDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_picture->SetBitmap(sundry::SetDirectorySlashTail(sundry::GetInstallDir()) +
                         "T2Data/applylosssample.bmp");
    return TRUE;
}

CCCARateDlg::CCCARateDlg(CWnd* parent) : CDialog(IDD_CCA_RATE, parent) {}

BOOL CCCARateDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("CCA Rate");
    const int margin = ConvertDialogToPixels(wxSize(kSmallMargin, 0)).x;
    m_rates = new wxChoice(this, IDC_CCA_RATES, wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(60, -1)));
    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Please select a CCA Rate:"), 0,
             wxALIGN_CENTER_VERTICAL);
    row->Add(m_rates, 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxALL, margin);
    column->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

BOOL CCCARateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CcaRateChoice choice = CcaRatesFor(m_class);
    m_rates->Clear();
    if (!choice.rates.empty())
        m_rate = choice.defaultRate;
    for (const CString& rate : choice.rates)
        m_rates->Append(WxFromCString(rate));
    const int index = InitialCcaRateIndex(choice.rates, m_previousRate);
    if (index >= 0)
        m_rates->SetSelection(index);
    m_rates->SetFocus();
    return TRUE;
}

void CCCARateDlg::OnOK() {
    m_rate = CStringFromWx(m_rates->GetStringSelection());
    CDialog::OnOK();
}

#include "Ledgerly/shell/AboutUpdateDlg.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr const char* kTemplateCaption = "About This Update";
constexpr const char* kAboutUpdateText =
    "Harbinlow looks for a newer version of this edition when it starts and every hour "
    "while it runs, and tells you in the status bar when one is available.\n\n"
    "To look for one yourself, click Help > Check for Updates.";
// Dialog units of the box's layout.
constexpr int kTextWidth = 220;
constexpr int kMargin = 7;

} // namespace

CString CAboutUpdateDlg::Caption() {
    CString version;
    version.Format("%s (%s)", product::kVersionText, product::kBuildNumber);
    return CString(kTemplateCaption) + " - " + product::kTitlePrefix + version;
}

BOOL CAboutUpdateDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle(WxFromCString(Caption()));
    const int margin = ConvertDialogToPixels(wxSize(kMargin, 0)).x;
    auto* text = new wxStaticText(this, wxID_ANY, WxFromCString(kAboutUpdateText));
    text->Wrap(ConvertDialogToPixels(wxSize(kTextWidth, 0)).x);
    m_showOnStartup = new wxCheckBox(this, IDC_SHOW_ON_STARTUP, "Show this box on Startup");
    m_showOnStartup->SetValue(!m_options.aboutUpdateShowingOnce);
    // Button 1 is the toolkit's OK.
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(text, 0, wxALL, margin);
    column->Add(m_showOnStartup, 0, wxLEFT | wxRIGHT, margin);
    column->Add(ok, 0, wxALL | wxALIGN_RIGHT, margin);
    SetSizerAndFit(column);
    CentreOnScreen();
    return TRUE;
}

INT_PTR CAboutUpdateDlg::DoModal() {
    if (!GetHandle() && !Create(IDD_ABOUT_UPDATE, nullptr))
        return -1;
    if (ShowModal() != wxID_OK)
        return IDCANCEL;
    m_options.aboutUpdateShowingOnce = m_showOnStartup->GetValue() ? 0 : 1;
    return IDOK;
}

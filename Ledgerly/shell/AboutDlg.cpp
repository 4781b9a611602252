#include "Ledgerly/shell/AboutDlg.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AboutBoxText.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "Sundry/Folders.h"
#include "Sundry/Java.h"
#include "Sundry/Registry.h"
#include "Sundry/WindowHelpers.h"
#include "VexaExt/small/window/HyperLink.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
// After the toolkit's own static text, which the generic one needs.
#include <wx/generic/stattextg.h>

namespace {

constexpr COLORREF kAboutLinkColour = RGB(0, 53, 238);
constexpr COLORREF kAboutHoverColour = RGB(21, 130, 219);
// The notice as the box's layout writes it; its year follows the period.
constexpr const char* kNotice = "Copyright (C) 2001-YYYY Brimwell. All rights reserved.";
// Pixels of the box's margins.
constexpr int kAboutMargin = 12;

// A label whose text is shown as it is ("&" included).
wxStaticText* PlainLabel(wxWindow* parent, int id, const CString& text) {
    auto* label = new wxStaticText(parent, id, wxString());
    label->SetLabelText(WxFromCString(text));
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(const AppOptions& options, wxWindow* mainWindow)
    : CDialog(IDD_ABOUTBOX, mainWindow), m_options(options), m_mainWindow(mainWindow) {}

BOOL CAboutDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle(WxFromCString(about_box::Caption()));

    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxStaticText(this, wxID_ANY, WxFromCString(GetShortAppTitle()));
    title->SetFont(title->GetFont().Bold().Scaled(1.4f));
    column->Add(title, 0, wxLEFT | wxRIGHT | wxTOP, kAboutMargin);
    column->Add(new wxStaticText(this, IDC_ABOUT_VERSION, WxFromCString(versionText)), 0,
                wxLEFT | wxRIGHT | wxTOP, kAboutMargin);
    column->Add(new wxStaticText(this, IDC_ABOUT_PERIOD, WxFromCString(periodText)), 0,
                wxLEFT | wxRIGHT, kAboutMargin);
    column->Add(
        new wxStaticText(this, IDC_ABOUT_NOTICE, WxFromCString(about_box::NoticeText(kNotice))), 0,
        wxLEFT | wxRIGHT | wxTOP, kAboutMargin);

    auto* website = new CHyperLink;
    website->Create(this, IDC_ABOUT_WEBSITE, MakerWebSite());
    website->SetURL(MakerWebSite());
    auto* support = new CHyperLink;
    support->Create(this, IDC_ABOUT_SUPPORT, MakerSupportEmail());
    support->SetURL("mailto:" + MakerSupportEmail());
    for (CHyperLink* link : {website, support}) {
        link->SetUnderline(vexaext::kUnderlineAlways);
        link->SetColours(kAboutLinkColour, kAboutLinkColour, kAboutHoverColour);
        column->Add(link, 0, wxLEFT | wxRIGHT | wxTOP, kAboutMargin);
    }

    // The labels that answer a double click are windows of their own.
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    auto addRow = [&](const char* name, Label label, wxWindow* value) {
        auto* caption = new wxGenericStaticText(this, wxID_ANY, name);
        caption->Bind(wxEVT_LEFT_DCLICK,
                      [this, label](wxMouseEvent&) { OnLabelDoubleClick(label); });
        grid->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(value, 0, wxALIGN_CENTER_VERTICAL);
    };
    auto* softwareId =
        new wxStaticText(this, IDC_ABOUT_SOFTWARE_ID, WxFromCString(GetSoftwareId()));
    // "Courier New" bold 20: the metric-compatible Liberation Mono.
    wxFont mono(wxFontInfo().FaceName("Liberation Mono").Bold());
    mono.SetPixelSize(wxSize(0, 20));
    softwareId->SetFont(mono);
    addRow("Software ID:", Label::SoftwareId, softwareId);

    CString version, runtime;
    const CString javaPath = sundry::GetJavaHomePath(&version, &runtime);
    const about_box::JavaLabels java = about_box::DescribeJava(javaPath, version, runtime);
    m_java = PlainLabel(this, IDC_ABOUT_JAVA, java.java);
    addRow("Java:", Label::Java, m_java);
    m_install = PlainLabel(this, IDC_ABOUT_INSTALL, sundry::GetInstallDir());
    addRow("Install:", Label::Install, m_install);
    m_temp = PlainLabel(this, IDC_ABOUT_TEMP, sundry::GetTempPathA());
    addRow("Temp:", Label::Temp, m_temp);
    column->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP, kAboutMargin);

    m_javaHint = PlainLabel(this, IDC_ABOUT_JAVA_HINT, java.hint);
    m_javaHint->Show(java.showHint);
    column->Add(m_javaHint, 0, wxLEFT | wxRIGHT | wxTOP, kAboutMargin);

    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    column->Add(ok, 0, wxALL | wxALIGN_RIGHT, kAboutMargin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

void CAboutDlg::OnLabelDoubleClick(Label label) {
    switch (label) {
    case Label::Install:
        OpenDocument(CStringFromWx(m_install->GetLabelText()));
        break;
    case Label::Temp:
        OpenDocument(CStringFromWx(m_temp->GetLabelText()));
        break;
    case Label::Java: {
        const CString folder = about_box::JavaFolder(CStringFromWx(m_java->GetLabelText()));
        if (!folder.IsEmpty())
            OpenDocument(folder);
        break;
    }
    case Label::SoftwareId:
        if (m_mainWindow)
            sundry::MoveToCenter(m_mainWindow, m_options.frameRect.right - m_options.frameRect.left,
                                 m_options.frameRect.bottom - m_options.frameRect.top);
        break;
    }
}

#include "Ledgerly/shell/DefaultFolderDlg.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/OptionsSheet.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>
#include <cstdlib>

namespace {

// Dialog units of the page's layout.
constexpr int kPageMargin = 7;
constexpr int kFolderEditWidth = 220;
constexpr int kFontEditWidth = 30;

// The typed font size; a text that is no whole number reads as 0, which the
// check refuses.
int FontSizeOf(const wxString& text) {
    const std::string digits = text.Strip(wxString::both).ToStdString();
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

} // namespace

CDefaultFolderDlg::CDefaultFolderDlg(COptionsSheet& sheet, AppOptions& options)
    : wxPanel(sheet.GetBookCtrl(), IDD_GENERAL_PAGE), m_sheet(sheet), m_options(options),
      m_values(DefaultFolderValues::FromOptions(options)) {
    const int margin = ConvertDialogToPixels(wxSize(kPageMargin, 0)).x;
    const int folderWidth = ConvertDialogToPixels(wxSize(kFolderEditWidth, 0)).x;
    auto browseButton = [this](int id) {
        return new wxButton(this, id, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    };
    m_savedFolder = new wxTextCtrl(this, IDC_SAVED_FOLDER, wxString(), wxDefaultPosition,
                                   wxSize(folderWidth, -1));
    m_gifiReportNote = new wxTextCtrl(this, IDC_GIFI_REPORT_NOTE, wxString(), wxDefaultPosition,
                                      wxSize(folderWidth, -1));
    m_saveCopy = new wxCheckBox(this, IDC_SAVE_COPY, "Save a copy for your tax return");
    m_copiesFolder = new wxTextCtrl(this, IDC_COPIES_FOLDER, wxString(), wxDefaultPosition,
                                    wxSize(folderWidth, -1));
    m_copiesBrowse = browseButton(IDC_COPIES_FOLDER_BROWSE);
    m_fontSize = new wxTextCtrl(this, IDC_FORM_FONT_SIZE, wxString(), wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(kFontEditWidth, 0)).x, -1));

    auto* column = new wxBoxSizer(wxVERTICAL);
    auto row = [&](wxWindow* first, wxWindow* second) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(first, 0, wxALIGN_CENTER_VERTICAL);
        if (second)
            line->Add(second, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, margin / 2);
        column->Add(line, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);
    };
    column->AddSpacer(margin);
    column->Add(
        new wxStaticText(this, wxID_ANY, "File Folder to save your tax return(.t*) and COR files:"),
        0, wxLEFT | wxRIGHT, margin);
    row(m_savedFolder, browseButton(IDC_SAVED_FOLDER_BROWSE));
    row(new wxStaticText(this, wxID_ANY, "Folder of the files of the netfile wizard:"),
        browseButton(IDC_NETFILE_FOLDER_BROWSE));
    column->Add(m_saveCopy, 0, wxLEFT | wxRIGHT, margin);
    row(m_copiesFolder, m_copiesBrowse);
    column->Add(new wxStaticText(this, wxID_ANY, "GIFI Report Note:"), 0, wxLEFT | wxRIGHT, margin);
    row(m_gifiReportNote, nullptr);
    auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
    fontRow->Add(new wxStaticText(this, wxID_ANY, "Form Font Size:"), 0, wxALIGN_CENTER_VERTICAL);
    fontRow->Add(m_fontSize, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, margin / 2);
    fontRow->Add(new wxStaticText(this, wxID_ANY, "%"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL,
                 margin / 2);
    column->Add(fontRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);
    SetSizer(column);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        switch (event.GetId()) {
        case IDC_SAVED_FOLDER_BROWSE:
            ReadControls();
            Browse(m_values.savedFolder);
            break;
        case IDC_NETFILE_FOLDER_BROWSE:
            ReadControls();
            Browse(m_values.netfileSavedFolder);
            break;
        case IDC_COPIES_FOLDER_BROWSE:
            ReadControls();
            Browse(m_values.copiesFileFolder);
            break;
        default:
            event.Skip();
        }
    });
    m_saveCopy->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableCopyFolder(); });
    ShowValues();
}

void CDefaultFolderDlg::ShowValues() {
    m_savedFolder->ChangeValue(WxFromCString(m_values.savedFolder));
    m_gifiReportNote->ChangeValue(WxFromCString(m_values.gifiReportNote));
    m_saveCopy->SetValue(m_values.saveCopy != 0);
    m_copiesFolder->ChangeValue(WxFromCString(m_values.copiesFileFolder));
    m_fontSize->ChangeValue(wxString::Format("%d", m_values.formFontSize));
    EnableCopyFolder();
}

void CDefaultFolderDlg::ReadControls() {
    m_values.savedFolder = CStringFromWx(m_savedFolder->GetValue());
    m_values.gifiReportNote = CStringFromWx(m_gifiReportNote->GetValue());
    m_values.saveCopy = m_saveCopy->GetValue() ? 1 : 0;
    m_values.copiesFileFolder = CStringFromWx(m_copiesFolder->GetValue());
    m_values.formFontSize = FontSizeOf(m_fontSize->GetValue());
}

void CDefaultFolderDlg::EnableCopyFolder() {
    const bool copy = m_saveCopy->GetValue();
    m_copiesFolder->Enable(copy);
    m_copiesBrowse->Enable(copy);
}

void CDefaultFolderDlg::Browse(CString& folder) {
    if (BrowseForFolder(folder))
        ShowValues();
}

void CDefaultFolderDlg::OnPageOk() {
    ReadControls();
    m_sheet.m_confirmed = FALSE;
    const DefaultFolderCheck check = CheckDefaultFolderValues(m_values);
    if (!check.accepted) {
        AfxMessageBox(check.message, MB_OK);
        if (wxWindow* control = FindWindow(static_cast<int>(check.focus)))
            control->SetFocus();
        return;
    }
    m_values.ToOptions(m_options);
    m_sheet.m_confirmed = TRUE;
}

#include "Ledgerly/shell/ImportGIFIDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/Files.h"
#include "Sundry/Registry.h"
#include "VexaExt/small/window/PictureBox.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kImportMargin = 7; // dialog units
constexpr int kImportPathWidth = 200;
// The sample picture's own size in pixels (T2Data/gifisample.bmp).
constexpr int kImportSampleWidth = 240;
constexpr int kImportSampleHeight = 105;
constexpr int kImportInstructionsHeight = 90;

} // namespace

CImportGIFIDlg::CImportGIFIDlg(ImportGifiChoices& choices, CWnd* parent)
    : CDialog(IDD_IMPORT_GIFI, parent), m_choices(choices) {}

BOOL CImportGIFIDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Import CSV/GFI File");
    const int margin = ConvertDialogToPixels(wxSize(kImportMargin, 0)).x;
    const int pathWidth = ConvertDialogToPixels(wxSize(kImportPathWidth, 0)).x;
    const wxSize sample(kImportSampleWidth, kImportSampleHeight);

    m_targets = new wxChoice(this, IDC_IMPORT_GIFI_TARGET, wxDefaultPosition,
                             wxSize(pathWidth, -1));
    m_path = new wxTextCtrl(this, IDC_IMPORT_GIFI_PATH, "", wxDefaultPosition,
                            wxSize(pathWidth, -1));
    auto* browse = new wxButton(this, IDC_IMPORT_GIFI_BROWSE, "...", wxDefaultPosition,
                                wxDefaultSize, wxBU_EXACTFIT);
    m_sampleLabel = new wxStaticText(this, IDC_IMPORT_GIFI_SAMPLE_LABEL, "File Sample:");
    m_picture = new CPictureBox();
    m_picture->Create(this, IDC_IMPORT_GIFI_PICTURE, wxDefaultPosition, sample);
    m_note = new wxStaticText(this, IDC_IMPORT_GIFI_NOTE,
                              "<- Row 1: Title\n\n<- Row 2: Data start ");
    m_dateFormats = new wxChoice(this, IDC_IMPORT_GIFI_DATE_FORMAT);
    m_instructions = new wxTextCtrl(this, IDC_IMPORT_GIFI_INSTRUCTIONS, "", wxDefaultPosition,
                                    wxSize(pathWidth + sample.x / 2,
                                           ConvertDialogToPixels(
                                               wxSize(0, kImportInstructionsHeight)).y),
                                    wxTE_MULTILINE | wxTE_READONLY);
    auto* ok = new wxButton(this, IDOK, "&OK");
    auto* cancel = new wxButton(this, IDCANCEL, "&Cancel");
    ok->SetDefault();

    auto* grid = new wxFlexGridSizer(3, margin / 2, margin);
    grid->Add(new wxStaticText(this, wxID_ANY, "Import to:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_targets, 0, wxEXPAND);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Import from File:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_path, 0, wxEXPAND);
    grid->Add(browse, 0);
    // The date format takes the sample picture's place.
    auto* sampleRow = new wxBoxSizer(wxHORIZONTAL);
    sampleRow->Add(m_picture, 0);
    sampleRow->Add(m_note, 0, wxLEFT | wxALIGN_TOP, margin);
    sampleRow->Add(m_dateFormats, 0, wxALIGN_TOP);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, margin);
    buttons->Add(cancel, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, margin);
    column->Add(m_sampleLabel, 0, wxLEFT | wxRIGHT, margin);
    column->Add(sampleRow, 0, wxALL, margin);
    column->Add(m_instructions, 1, wxEXPAND | wxLEFT | wxRIGHT, margin);
    column->Add(new wxStaticText(this, wxID_ANY,
                                 "*** Note: make sure the CSV file is closed before clicking the "
                                 "OK button ***"),
                0, wxALL, margin);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, margin);
    SetSizer(column);

    browse->Bind(wxEVT_BUTTON, &CImportGIFIDlg::OnBrowse, this);
    m_targets->Bind(wxEVT_CHOICE, &CImportGIFIDlg::OnTargetChanged, this);
    return TRUE;
}

BOOL CImportGIFIDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_targets->Clear();
    for (const ImportGifiTarget& target : m_choices.targets)
        m_targets->Append(WxFromCString(target.label));
    const int index = m_choices.SelectInitial();
    if (index >= 0)
        m_targets->SetSelection(index);
    m_picture->SetBitmap(sundry::SetDirectorySlashTail(sundry::GetInstallDir()) +
                         "T2Data/gifisample.bmp");
    m_dateFormats->Clear();
    for (const char* format : ImportGifiChoices::kDateFormats)
        m_dateFormats->Append(format);
    m_dateFormats->SetSelection(0);
    m_path->SetValue(WxFromCString(m_choices.path));
    ApplyTargetView();
    return TRUE;
}

void CImportGIFIDlg::ApplyTargetView() {
    const ImportGifiChoices::View view = m_choices.TargetView();
    m_picture->Show(view.picture);
    m_note->Show(view.picture);
    m_dateFormats->Show(view.dateFormats);
    m_sampleLabel->Show(view.sampleLabel);
    m_sampleLabel->SetLabel(WxFromCString(view.sampleLabelText));
    m_instructions->Show(view.instructions);
    m_instructions->SetValue(WxFromCString(view.instructionText));
    Layout();
    Fit();
}

void CImportGIFIDlg::OnTargetChanged(wxCommandEvent& /*event*/) {
    m_choices.SelectTarget(m_targets->GetSelection());
    ApplyTargetView();
}

void CImportGIFIDlg::OnBrowse(wxCommandEvent& /*event*/) {
    FileChoiceRequest request;
    request.owner = nullptr;
    request.open = true;
    request.title = "Please select a CSV file which contains the GIFI data";
    request.filter = m_choices.BrowseFilter();
    request.defaultExtension = "csv";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    FileChoice choice;
    if (ChooseFile(request, choice) && !choice.paths.empty())
        m_path->SetValue(WxFromCString(choice.paths.front()));
}

void CImportGIFIDlg::OnOK() {
    const CString path = CStringFromWx(m_path->GetValue());
    const CString problem = ImportGifiChoices::CheckPath(path);
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem);
        m_path->SetFocus();
        return;
    }
    m_choices.path = path;
    m_choices.dateFormat = m_dateFormats->GetSelection() < 0 ? 0 : m_dateFormats->GetSelection();
    CDialog::OnOK();
}

#include "Ledgerly/shell/ClientLetterDlgs.h"

#include "Ledgerly/forms/ClientLetterTemplates.h"
#include "Ledgerly/forms/PromptDialogs.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/SmallDialogChoices.h"
#include "Sundry/Files.h"
#include "VexaExt/lists/FileText.h"
#include "platform/message_format.h"
#include "platform/paths.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <unistd.h>

namespace {

constexpr int kLetterMargin = 7; // dialog units
constexpr int kLetterEditWidth = 300;
constexpr int kLetterEditHeight = 200;
constexpr int kTemplateListWidth = 90;
constexpr int kTemplatePreviewWidth = 240;
constexpr int kTemplatePreviewHeight = 160;

// The edits show line feeds alone; files and cells may hold CR LF.
wxString LetterForEdit(CString text) {
    text.Remove('\r');
    return WxFromCString(text);
}

CString TemplateNameUpper(CString text) {
    text.MakeUpper();
    return text;
}

} // namespace

CLoadClientLetterDlg::CLoadClientLetterDlg(AppOptions& options, CWnd* parent)
    : CDialog(IDD_LOAD_CLIENT_LETTER, parent), m_options(options) {}

BOOL CLoadClientLetterDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Load Template");
    const int margin = ConvertDialogToPixels(wxSize(kLetterMargin, 0)).x;
    m_list = new wxListBox(this, IDC_TEMPLATE_LIST, wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(kTemplateListWidth, kTemplatePreviewHeight)));
    m_previewEdit = new wxTextCtrl(
        this, IDC_TEMPLATE_PREVIEW, wxString(), wxDefaultPosition,
        ConvertDialogToPixels(wxSize(kTemplatePreviewWidth, kTemplatePreviewHeight)),
        wxTE_MULTILINE | wxTE_READONLY);
    m_default = new wxCheckBox(this, IDC_TEMPLATE_DEFAULT,
                               "Always load this template for new tax return");
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectTemplate(); });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); });
    m_default->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDefaultBox(); });

    auto* load = new wxButton(this, IDOK, "&Load");
    load->SetDefault();
    auto* builtIn = new wxButton(this, IDC_TEMPLATE_BUILT_IN, "Load &Built-in");
    builtIn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadBuiltIn(); });
    auto* remove = new wxButton(this, IDC_TEMPLATE_DELETE, "&Delete");
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_list, 0, wxEXPAND);
    top->Add(m_previewEdit, 1, wxLEFT | wxEXPAND, margin);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(load);
    buttons->Add(builtIn, 0, wxLEFT, margin);
    buttons->Add(remove, 0, wxLEFT, margin);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 1, wxALL | wxEXPAND, margin);
    column->Add(m_default, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

BOOL CLoadClientLetterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_defaultName = m_options.defaultClientLetterTemplate;
    m_folder = ClientLetterTemplateFolder();
    m_list->Clear();
    for (const CString& name : ListClientLetterTemplates(m_folder))
        m_list->Append(WxFromCString(name));
    if (m_list->GetCount() > 0) {
        m_list->SetSelection(0);
        OnSelectTemplate();
    }
    return TRUE;
}

void CLoadClientLetterDlg::ShowPreview() {
    m_previewEdit->ChangeValue(LetterForEdit(m_preview));
}

void CLoadClientLetterDlg::OnSelectTemplate() {
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    const CString name = CStringFromWx(m_list->GetString(index));
    m_preview = GetFileText(ClientLetterTemplatePath(m_folder, name));
    ShowPreview();
    m_default->SetValue(TemplateNameUpper(name) == TemplateNameUpper(m_defaultName));
}

void CLoadClientLetterDlg::OnDefaultBox() {
    const int index = m_list->GetSelection();
    if (m_default->GetValue() && index != wxNOT_FOUND)
        m_defaultName = CStringFromWx(m_list->GetString(index));
    else if (!m_default->GetValue())
        m_defaultName.Empty();
}

void CLoadClientLetterDlg::OnDelete() {
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    const CString name = CStringFromWx(m_list->GetString(index));
    if (AfxMessageBox(FormatMessageText(LoadResourceString(IDS_TEMPLATE_DELETE), {name}),
                      MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // A file that cannot be deleted stays in the list, without a word.
    if (::unlink(ToFsPath(ClientLetterTemplatePath(m_folder, name)).c_str()) != 0)
        return;
    m_preview.Empty();
    ShowPreview();
    m_list->Delete(index);
    const int next = SelectionAfterDelete(index, static_cast<int>(m_list->GetCount()));
    if (next >= 0)
        m_list->SetSelection(next);
}

void CLoadClientLetterDlg::OnOK() {
    if (m_list->GetSelection() == wxNOT_FOUND) {
        AfxMessageBox("No template to load.");
        return;
    }
    m_options.defaultClientLetterTemplate = m_defaultName;
    CDialog::OnOK();
}

void CLoadClientLetterDlg::OnLoadBuiltIn() {
    const CString builtIn = BuiltInClientLetterFile();
    m_preview = builtIn.IsEmpty() ? CString() : GetFileText(builtIn);
    ShowPreview();
    m_options.defaultClientLetterTemplate.Empty();
    CDialog::OnOK();
}

CCustomClientLetterDlg::CCustomClientLetterDlg(AppOptions& options, CWnd* parent)
    : CDialog(IDD_CUSTOM_CLIENT_LETTER, parent), m_options(options) {}

BOOL CCustomClientLetterDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Custom Client Letter");
    const int margin = ConvertDialogToPixels(wxSize(kLetterMargin, 0)).x;
    m_fields = new wxChoice(this, IDC_LETTER_FIELDS);
    m_edit = new wxTextCtrl(this, IDC_LETTER_TEXT, wxString(), wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(kLetterEditWidth, kLetterEditHeight)),
                            wxTE_MULTILINE);
    auto* insert = new wxButton(this, IDC_LETTER_INSERT, "&Insert");
    insert->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnInsert(); });
    auto* load = new wxButton(this, IDC_LETTER_LOAD, "&Load Template");
    load->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadTemplate(); });
    auto* save = new wxButton(this, IDC_LETTER_SAVE, "&Save as Template");
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveTemplate(); });
    auto* ok = new wxButton(this, IDOK, "&OK");
    ok->SetDefault();

    auto* fieldRow = new wxBoxSizer(wxHORIZONTAL);
    fieldRow->Add(new wxStaticText(this, wxID_ANY, "Fields:"), 0, wxALIGN_CENTER_VERTICAL);
    fieldRow->Add(m_fields, 1, wxLEFT, margin);
    fieldRow->Add(insert, 0, wxLEFT, margin);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(load);
    buttons->Add(save, 0, wxLEFT, margin);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxLEFT, margin);
    buttons->Add(new wxButton(this, IDCANCEL, "&Cancel"), 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fieldRow, 0, wxALL | wxEXPAND, margin);
    column->Add(m_edit, 1, wxLEFT | wxRIGHT | wxEXPAND, margin);
    column->Add(buttons, 0, wxALL | wxEXPAND, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    // Every wheel turn over the dialog scrolls the letter.
    Bind(wxEVT_MOUSEWHEEL, &CCustomClientLetterDlg::OnWheel, this);
    for (wxWindow* child : {static_cast<wxWindow*>(m_fields), static_cast<wxWindow*>(insert),
                            static_cast<wxWindow*>(load), static_cast<wxWindow*>(save),
                            static_cast<wxWindow*>(ok)})
        child->Bind(wxEVT_MOUSEWHEEL, &CCustomClientLetterDlg::OnWheel, this);
    return TRUE;
}

BOOL CCustomClientLetterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_defaultFile = BuiltInClientLetterFile();
    m_folder = ClientLetterTemplateFolder();
    if (sundry::CreateDir(m_folder) != 0)
        AfxMessageBox(FormatMessageText(LoadResourceString(IDS_FOLDER_NOT_MADE), {m_folder}));
    m_fields->Clear();
    for (int i = 0; i < m_fieldNames.GetSize(); ++i)
        m_fields->Append(WxFromCString(m_fieldNames[i]));
    if (m_fields->GetCount() > 0)
        m_fields->SetSelection(0);
    if (m_letterText.IsEmpty() && !m_defaultFile.IsEmpty())
        m_letterText = GetFileText(m_defaultFile);
    ShowText();
    m_edit->SetFocus();
    return TRUE;
}

void CCustomClientLetterDlg::ShowText() {
    m_edit->ChangeValue(LetterForEdit(m_letterText));
    m_edit->DiscardEdits();
}

void CCustomClientLetterDlg::OnInsert() {
    const int index = m_fields->GetSelection();
    if (index != wxNOT_FOUND)
        m_edit->WriteText("{" + m_fields->GetString(index) + "}");
    m_edit->SetFocus();
}

void CCustomClientLetterDlg::OnLoadTemplate() {
    CLoadClientLetterDlg load(m_options, this);
    if (load.DoModal() == IDOK)
        m_letterText = load.m_preview;
    m_option = load.m_option;
    ShowText();
}

void CCustomClientLetterDlg::OnSaveTemplate() {
    m_letterText = CStringFromWx(m_edit->GetValue());
    CString name;
    for (;;) {
        if (PromptForText(name, "Save as Template", LoadResourceString(IDS_TEMPLATE_NAME), this) !=
            IDOK)
            return;
        CString fileName = name;
        sundry::GetValidFileName(fileName);
        const CString path = ClientLetterTemplatePath(m_folder, fileName);
        if (sundry::PathExists(path) &&
            AfxMessageBox(FormatMessageText(LoadResourceString(IDS_TEMPLATE_EXISTS), {path}),
                          MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            continue;
        SaveClientLetterTemplate(path, m_letterText);
        return;
    }
}

void CCustomClientLetterDlg::OnOK() {
    m_letterText = CStringFromWx(m_edit->GetValue());
    m_modified = m_edit->IsModified() ? TRUE : FALSE;
    if (m_modified)
        m_option = 1;
    CDialog::OnOK();
}

void CCustomClientLetterDlg::OnWheel(wxMouseEvent& event) {
    wxMouseEvent turned(event);
    turned.SetEventObject(m_edit);
    turned.SetId(m_edit->GetId());
    m_edit->GetEventHandler()->ProcessEvent(turned);
}

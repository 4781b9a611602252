#include "Ledgerly/shell/PaneNoteDlgs.h"

#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kNoteMargin = 7; // dialog units
constexpr int kNoteWidth = 200;
constexpr int kNoteHeight = 80;
constexpr int kRelatedListWidth = 220;
constexpr int kRelatedListHeight = 80;

} // namespace

CFormHelpDlg::CFormHelpDlg(CWnd* parent) : CDialog(IDD_FORM_HELP, parent) {
    // No caption and no task-bar button: a note that sits over the form.
    SetCreateStyle(wxBORDER_SIMPLE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT);
}

CFormHelpDlg::~CFormHelpDlg() {
    if (m_handle)
        KillTimer(m_handle, kHideTimer);
}

BOOL CFormHelpDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    m_text = new wxTextCtrl(this, IDC_FORM_HELP_TEXT, wxString(), wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(kNoteWidth, kNoteHeight)),
                            wxTE_MULTILINE | wxTE_READONLY | wxBORDER_NONE);
    m_text->SetBackgroundColour(*wxWHITE);
    SetBackgroundColour(*wxWHITE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_text, 1, wxEXPAND);
    SetSizerAndFit(column);
    m_handle = HandleForWxWindow(this, &CFormHelpDlg::WindowProc);
    if (m_handle)
        SetWindowLongPtr(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return TRUE;
}

LRESULT CALLBACK CFormHelpDlg::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
    auto* note = reinterpret_cast<CFormHelpDlg*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (note && message == WM_TIMER && wParam == kHideTimer) {
        note->OnHideTimer();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void CFormHelpDlg::SetText(const CString& text) {
    CString bare = text;
    bare.Remove('\r');
    m_text->ChangeValue(WxFromCString(bare));
}

CString CFormHelpDlg::GetText() const {
    return CStringFromWx(m_text->GetValue());
}

void CFormHelpDlg::StartHideTimer(UINT ms) {
    if (m_handle)
        SetTimer(m_handle, kHideTimer, ms, nullptr);
}

void CFormHelpDlg::OnHideTimer() {
    if (m_handle)
        KillTimer(m_handle, kHideTimer);
    Hide();
}

CHalfRuleDlg::CHalfRuleDlg(CWnd* parent) : CDialog(IDD_HALF_RULE, parent) {}

BOOL CHalfRuleDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Half Rule");
    const int margin = ConvertDialogToPixels(wxSize(kNoteMargin, 0)).x;
    m_yes = new wxRadioButton(this, IDC_HALF_RULE_YES, "Yes", wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP);
    m_no = new wxRadioButton(this, IDC_HALF_RULE_NO, "No");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Apply Half Rule (50% on Column 13):"), 0,
             wxALIGN_CENTER_VERTICAL);
    row->Add(m_yes, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, margin);
    row->Add(m_no, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, margin);
    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxALL, margin);
    column->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

BOOL CHalfRuleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    (m_choice == 1 ? m_no : m_yes)->SetValue(true);
    return TRUE;
}

void CHalfRuleDlg::OnOK() {
    m_choice = m_no->GetValue() ? 1 : 0;
    CDialog::OnOK();
}

CRelatedFormsDlg::CRelatedFormsDlg(CWnd* parent) : CDialog(IDD_RELATED_FORMS, parent) {}

BOOL CRelatedFormsDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Related Forms");
    const int margin = ConvertDialogToPixels(wxSize(kNoteMargin, 0)).x;
    m_forms = new wxListBox(this, IDC_RELATED_LIST, wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(kRelatedListWidth, kRelatedListHeight)));
    m_forms->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); });
    auto* open = new wxButton(this, IDOK, "Open the Form");
    open->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(open);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, "The line is tranferred from the following forms:"),
                0, wxALL, margin);
    column->Add(m_forms, 1, wxLEFT | wxRIGHT | wxEXPAND, margin);
    column->Add(buttons, 0, wxALL | wxEXPAND, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

BOOL CRelatedFormsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_items = ParseRelatedForms(m_list);
    m_forms->Clear();
    for (const RelatedForm& item : m_items)
        m_forms->Append(WxFromCString(GetFormTitle(GetFormTypeFromName(item.sheet), nullptr, -1)));
    // The list starts without a choice; GTK would choose its first row as
    // soon as the list took the keyboard.
    m_forms->SetSelection(wxNOT_FOUND);
    if (wxWindow* open = FindWindow(IDOK))
        open->SetFocus();
    return FALSE;
}

void CRelatedFormsDlg::OnOK() {
    const int row = m_forms->GetSelection();
    if (row == wxNOT_FOUND || row >= static_cast<int>(m_items.size()))
        return;
    m_sheet = m_items[row].sheet;
    m_cell = m_items[row].cell;
    CDialog::OnOK();
}

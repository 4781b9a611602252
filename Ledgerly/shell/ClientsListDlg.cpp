#include "Ledgerly/shell/ClientsListDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/WindowHelpers.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kClientsMargin = 8;

} // namespace

CClientsListDlg::CClientsListDlg(CWnd* parent, CString savedFolder)
    : CDialog(IDD_CLIENTS_LIST, parent), m_savedFolder(std::move(savedFolder)),
      m_core(ClientsFilePath()) {}

BOOL CClientsListDlg::Create(UINT templateId, CWnd* parent) {
    SetCreateStyle(wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Clients List");
    m_list =
        new wxListCtrl(this, IDC_CLIENTS_LIST, wxDefaultPosition, wxSize(560, 260),
                       wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_THEME);
    m_note = new wxTextCtrl(this, IDC_CLIENTS_NOTE, "", wxDefaultPosition, wxSize(-1, 70),
                            wxTE_MULTILINE);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    const struct {
        int id;
        const char* text;
    } buttonTexts[] = {{IDOK, "&OK"},
                       {IDCANCEL, "&Cancel"},
                       {IDC_CLIENTS_SELECT_ALL, "Select &All"},
                       {IDC_CLIENTS_COPY, "Cop&y"},
                       {IDC_CLIENTS_DELETE, "&Delete"},
                       {IDC_CLIENTS_EXPORT, "&Export"}};
    for (const auto& b : buttonTexts)
        buttons->Add(new wxButton(this, b.id, b.text), 0, wxEXPAND | wxBOTTOM, kClientsMargin / 2);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(m_list, 1, wxEXPAND);
    left->Add(new wxStaticText(this, wxID_ANY, "Other Information:"), 0, wxTOP, kClientsMargin);
    left->Add(m_note, 0, wxEXPAND | wxTOP, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 1, wxEXPAND | wxALL, kClientsMargin);
    row->Add(buttons, 0, wxTOP | wxRIGHT, kClientsMargin);
    SetSizerAndFit(row);

    // Columns: half, a third and a sixth of the list's client width.
    const int width = m_list->GetClientSize().x;
    CString telephone;
    LoadString(IDS_TELEPHONE, telephone);
    m_list->InsertColumn(0, "Business Name", wxLIST_FORMAT_LEFT, width / 2);
    m_list->InsertColumn(1, "Sign Name", wxLIST_FORMAT_LEFT, width / 3);
    m_list->InsertColumn(2, WxFromCString(telephone), wxLIST_FORMAT_LEFT, width / 6);

    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CClientsListDlg::OnSelected, this);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &CClientsListDlg::OnDeselected, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(); }, IDC_CLIENTS_SELECT_ALL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(); }, IDC_CLIENTS_COPY);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_CLIENTS_DELETE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnExport(); }, IDC_CLIENTS_EXPORT);
    // A wheel turned over the dialog scrolls the list.
    Bind(wxEVT_MOUSEWHEEL,
         [this](wxMouseEvent& event) { m_list->GetEventHandler()->ProcessEvent(event); });
    CentreOnParent();
    return TRUE;
}

BOOL CClientsListDlg::OnInitDialog() {
    m_core.Load();
    FillList();
    if (m_list->GetItemCount() > 0)
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    return FALSE;
}

void CClientsListDlg::FillList() {
    m_list->DeleteAllItems();
    const auto& rows = m_core.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const long item = m_list->InsertItem(static_cast<long>(i), WxFromCString(rows[i].name));
        m_list->SetItem(item, 1, WxFromCString(rows[i].signName));
        m_list->SetItem(item, 2, WxFromCString(rows[i].telephone));
    }
    m_lastSelected = -1;
}

std::vector<int> CClientsListDlg::SelectedRows() const {
    std::vector<int> rows;
    for (long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
         item = m_list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(item));
    return rows;
}

void CClientsListDlg::OnDeselected(wxListEvent& event) {
    const int row = static_cast<int>(event.GetIndex());
    m_core.RowLostSelection(row, CStringFromWx(m_note->GetValue()), m_note->IsModified());
    m_note->DiscardEdits();
}

void CClientsListDlg::OnSelected(wxListEvent& event) {
    // A changed note goes to the row that had the selection, should the
    // list not have said that it lost it.
    const int row = static_cast<int>(event.GetIndex());
    if (m_lastSelected >= 0 && m_lastSelected != row && m_note->IsModified())
        m_core.RowLostSelection(m_lastSelected, CStringFromWx(m_note->GetValue()), true);
    m_lastSelected = row;
    m_note->ChangeValue(WxFromCString(m_core.RowGainedSelection(row)));
    m_note->DiscardEdits();
    m_note->SetFocus();
}

void CClientsListDlg::OnOK() {
    m_core.SaveNotes(m_lastSelected, CStringFromWx(m_note->GetValue()), m_note->IsModified());
    CDialog::OnOK();
}

void CClientsListDlg::OnSelectAll() {
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        m_list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_list->SetFocus();
}

void CClientsListDlg::OnCopy() {
    const CString text = m_core.CopyText(SelectedRows());
    if (!text.IsEmpty())
        sundry::SetClipData(text);
}

void CClientsListDlg::OnDelete() {
    if (!m_core.Delete(SelectedRows()))
        return;
    m_note->ChangeValue(wxString());
    m_note->DiscardEdits();
    FillList();
    Refresh();
}

void CClientsListDlg::OnExport() {
    CString csvName;
    LoadString(IDS_CSV_FILES, csvName);
    FileChoiceRequest request;
    request.owner = nullptr;
    request.open = false;
    request.filter = csvName + " (*.csv)|*.csv||";
    request.defaultExtension = "csv";
    request.initialFolder = m_savedFolder;
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    FileChoice choice;
    if (!ChooseFile(request, choice) || choice.paths.empty())
        return;
    m_core.Export(choice.paths.front());
}

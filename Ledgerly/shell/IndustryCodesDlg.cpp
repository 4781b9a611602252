#include "Ledgerly/shell/IndustryCodesDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/WindowHelpers.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace {

// The code a tree item stands for; section titles hold 0.
class GifiTreeItem : public wxTreeItemData {
public:
    explicit GifiTreeItem(int code) : m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};

} // namespace

CIndustryCodesDlg::CIndustryCodesDlg(CWnd* parent) : CDialog(IDD_GIFI_CODES, parent) {}

CIndustryCodesDlg::~CIndustryCodesDlg() {
    if (m_handle)
        KillTimer(m_handle, kSearchTimer);
}

LRESULT CALLBACK CIndustryCodesDlg::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto* dialog = reinterpret_cast<CIndustryCodesDlg*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (dialog && message == WM_TIMER && wParam == kSearchTimer) {
        dialog->OnSearchTick();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL CIndustryCodesDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("GIFI Codes");
    SetClientSize(460, 440);
    new wxStaticText(this, wxID_ANY, "&Keyword to Look for:", wxPoint(10, 12));
    m_keyword = new wxTextCtrl(this, IDC_GIFI_CODES_KEYWORD, "", wxPoint(10, 32), wxSize(270, -1));
    m_fromStart = new wxCheckBox(this, IDC_GIFI_CODES_FROM_START, "Match From &Start",
                                 wxPoint(296, 36));
    const wxPoint listPlace(10, 72);
    const wxSize listSize(440, 314);
    m_tree = new wxTreeCtrl(this, IDC_GIFI_CODES_TREE, listPlace, listSize,
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_results = new wxListBox(this, IDC_GIFI_CODES_RESULTS, listPlace, listSize, 0, nullptr,
                              wxLB_SINGLE);
    m_results->Hide();
    m_copy = new wxButton(this, IDOK, "&Copy Code && Close", wxPoint(212, 398), wxSize(150, -1));
    new wxButton(this, IDCANCEL, "Close", wxPoint(370, 398), wxSize(80, -1));
    m_keyword->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnKeywordChanged(); });
    m_fromStart->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnKeywordChanged(); });
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { UpdateCopyButton(); });
    m_results->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateCopyButton(); });
    return TRUE;
}

BOOL CIndustryCodesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_handle = HandleForWxWindow(this, &CIndustryCodesDlg::WindowProc);
    if (m_handle)
        SetWindowLongPtr(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_copy->Disable();
    m_sections = LoadGifiCodeSections();
    const wxTreeItemId root = m_tree->AddRoot("");
    wxTreeItemId first;
    for (const GifiCodeSection& section : m_sections) {
        const wxTreeItemId item =
            m_tree->AppendItem(root, WxFromCString(section.title), -1, -1, new GifiTreeItem(0));
        m_tree->SetItemBold(item);
        for (const GifiCodeLine& line : section.lines)
            m_tree->AppendItem(item, WxFromCString(line.text), -1, -1, new GifiTreeItem(line.code));
        m_tree->Expand(item);
        if (!first.IsOk())
            first = item;
    }
    if (first.IsOk()) {
        m_tree->SelectItem(first);
        m_tree->EnsureVisible(first);
    }
    UpdateCopyButton();
    CentreOnParent();
    return TRUE;
}

int CIndustryCodesDlg::SelectedTreeCode() const {
    const wxTreeItemId item = m_tree->GetSelection();
    const auto* data = item.IsOk() ? dynamic_cast<GifiTreeItem*>(m_tree->GetItemData(item)) : nullptr;
    return data ? data->Code() : 0;
}

void CIndustryCodesDlg::UpdateCopyButton() {
    m_copy->Enable(!ChosenCode().IsEmpty());
}

CString CIndustryCodesDlg::ChosenCode() const {
    if (m_results->IsShown()) {
        const int row = m_results->GetSelection();
        return row == wxNOT_FOUND ? CString()
                                  : GifiCodeOfResult(CStringFromWx(m_results->GetString(row)));
    }
    const int code = SelectedTreeCode();
    if (code <= 0)
        return CString();
    CString text;
    text.Format("%d", code);
    return text;
}

void CIndustryCodesDlg::OnKeywordChanged() {
    if (m_rest.OnChange(CStringFromWx(m_keyword->GetValue())) && m_handle)
        SetTimer(m_handle, kSearchTimer, kSearchTimerMs, nullptr);
}

void CIndustryCodesDlg::OnSearchTick() {
    if (m_rest.OnTick(CStringFromWx(m_keyword->GetValue()))) {
        if (m_handle)
            KillTimer(m_handle, kSearchTimer);
        Search();
    }
}

void CIndustryCodesDlg::Search() {
    const CString keyword = CStringFromWx(m_keyword->GetValue());
    const bool fromStart = m_fromStart->GetValue();
    m_copy->Disable();
    if (keyword.IsEmpty()) {
        m_results->Hide();
        m_tree->Show();
        return;
    }
    m_tree->Hide();
    m_results->SetSize(m_tree->GetRect());
    m_results->Show();
    m_results->Clear();
    for (const CString& line : SearchGifiCodes(m_sections, keyword, fromStart))
        m_results->Append(WxFromCString(line));
}

void CIndustryCodesDlg::OnOK() {
    const CString code = ChosenCode();
    // The button is disabled without a code; a clipboard that cannot be had
    // keeps the dialog open, so the user may try again.
    if (code.IsEmpty() || !sundry::SetClipData(code))
        return;
    CDialog::OnOK();
}

#include "Ledgerly/shell/SelIndustryCodesDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const char* const kIndustryCatalogLabels[kSicCatalogCount] = {
    "&All Codes", "&Business Or Professions", "&Farming", "&Fishing"};

} // namespace

CSelIndustryCodesDlg::CSelIndustryCodesDlg(CWnd* parent)
    : CDialog(IDD_SEL_INDUSTRY_CODES, parent) {}

CSelIndustryCodesDlg::~CSelIndustryCodesDlg() {
    if (m_handle)
        KillTimer(m_handle, kSearchTimer);
}

LRESULT CALLBACK CSelIndustryCodesDlg::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    auto* dialog = reinterpret_cast<CSelIndustryCodesDlg*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (dialog && message == WM_TIMER && wParam == kSearchTimer) {
        dialog->OnSearchTick();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL CSelIndustryCodesDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetClientSize(540, 510);
    new wxStaticText(this, wxID_ANY, "&Keyword to Look for:", wxPoint(10, 12));
    m_keyword = new wxTextCtrl(this, IDC_INDUSTRY_KEYWORD, "", wxPoint(10, 32), wxSize(300, -1));
    m_fromStart = new wxCheckBox(this, IDC_INDUSTRY_FROM_START, "Match From &Start",
                                 wxPoint(326, 36));
    m_catalogLabel = new wxStaticText(this, IDC_INDUSTRY_CATALOG_LABEL, "&Catalog:", wxPoint(10, 72));
    const int radioLeft[kSicCatalogCount] = {80, 180, 390, 470};
    for (int i = 0; i < kSicCatalogCount; ++i) {
        m_radios[static_cast<size_t>(i)] =
            new wxRadioButton(this, IDC_INDUSTRY_CATALOG_ALL + i, kIndustryCatalogLabels[i],
                              wxPoint(radioLeft[i], 70), wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        m_radios[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON,
                                               [this, i](wxCommandEvent&) { ChooseCatalog(i); });
    }
    m_list = new wxListCtrl(this, IDC_INDUSTRY_LIST, wxPoint(10, 100), wxSize(520, 220),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_description = new wxTextCtrl(this, IDC_INDUSTRY_DESCRIPTION, "", wxPoint(10, 328),
                                   wxSize(520, 100), wxTE_MULTILINE | wxTE_READONLY);
    auto* hint = new wxStaticText(this, wxID_ANY, kIndustryCodeHint, wxPoint(10, 432));
    hint->Wrap(520);
    m_ok = new wxButton(this, IDOK, "OK", wxPoint(94, 472), wxSize(100, -1));
    auto* note = new wxButton(this, IDC_INDUSTRY_NOTE, "&Note", wxPoint(204, 472), wxSize(100, -1));
    m_remove = new wxButton(this, IDC_INDUSTRY_REMOVE, "&Remove", wxPoint(314, 472), wxSize(100, -1));
    auto* cancel =
        new wxButton(this, IDC_INDUSTRY_CANCEL, "Cancel", wxPoint(424, 472), wxSize(100, -1));
    m_remove->Hide();
    note->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNote(); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    m_keyword->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnKeywordChanged(); });
    m_fromStart->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnKeywordChanged(); });
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnSelectionChanged(); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); });
    return TRUE;
}

BOOL CSelIndustryCodesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_handle = HandleForWxWindow(this, &CSelIndustryCodesDlg::WindowProc);
    if (m_handle)
        SetWindowLongPtr(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Neither list offers the catalog choice to the user; a preset alone
    // fixes it.
    m_catalogLabel->Hide();
    for (wxRadioButton* radio : m_radios)
        radio->Hide();
    if (m_sic) {
        SetWindowText("SIC Codes");
        m_description->Hide();
        const wxRect list = m_list->GetRect();
        const wxRect below = m_description->GetRect();
        m_list->SetSize(list.x, list.y, list.width, below.GetBottom() - list.y + 1);
    } else {
        SetWindowText("NAICS Codes");
    }
    m_list->AppendColumn("Codes", wxLIST_FORMAT_LEFT, m_list->GetClientSize().x - 20);
    if (m_catalogPreset > 0 && m_catalogPreset < kSicCatalogCount) {
        m_catalog = m_catalogPreset;
        for (int i = 0; i < kSicCatalogCount; ++i)
            m_radios[static_cast<size_t>(i)]->Enable(i == m_catalog);
    }
    m_radios[static_cast<size_t>(m_catalog)]->SetValue(true);
    FillList();
    if (m_code != "-1")
        m_remove->Show();
    else
        m_code.Empty();
    if (!m_code.IsEmpty()) {
        const int row = FirstLineHolding(Lines(), m_code);
        if (row >= 0) {
            SelectLine(row);
            CallAfter([this] { m_list->SetFocus(); });
        }
    }
    CentreOnParent();
    m_ready = true;
    return TRUE;
}

wxRadioButton* CSelIndustryCodesDlg::CatalogRadio(int catalog) const {
    return catalog >= 0 && catalog < kSicCatalogCount ? m_radios[static_cast<size_t>(catalog)]
                                                      : nullptr;
}

std::vector<CString> CSelIndustryCodesDlg::Lines() const {
    std::vector<CString> lines;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        lines.push_back(CStringFromWx(m_list->GetItemText(row)));
    return lines;
}

void CSelIndustryCodesDlg::FillList() {
    const CString keyword = CStringFromWx(m_keyword->GetValue());
    const bool fromStart = m_fromStart->GetValue();
    std::vector<CString> lines;
    if (m_sic) {
        lines = SicListLines(LoadSicLines(SicFilePath()), m_catalog, keyword, fromStart);
    } else {
        m_naicsRows = LoadNaicsRows(IndustryCodeFilePath());
        lines = NaicsListLines(m_naicsRows, keyword, fromStart);
    }
    m_list->DeleteAllItems();
    for (const CString& line : lines)
        m_list->InsertItem(m_list->GetItemCount(), WxFromCString(line));
    m_description->ChangeValue("");
}

void CSelIndustryCodesDlg::SelectLine(int row) {
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
    OnSelectionChanged();
}

void CSelIndustryCodesDlg::ChooseCatalog(int catalog) {
    if (catalog < 0 || catalog >= kSicCatalogCount)
        return;
    m_catalog = catalog;
    FillList();
}

void CSelIndustryCodesDlg::OnKeywordChanged() {
    if (!m_ready)
        return;
    if (m_rest.OnChange(CStringFromWx(m_keyword->GetValue())) && m_handle)
        SetTimer(m_handle, kSearchTimer, kSearchTimerMs, nullptr);
}

void CSelIndustryCodesDlg::OnSearchTick() {
    if (m_rest.OnTick(CStringFromWx(m_keyword->GetValue()))) {
        if (m_handle)
            KillTimer(m_handle, kSearchTimer);
        FillList();
    }
}

void CSelIndustryCodesDlg::OnSelectionChanged() {
    if (m_sic)
        return;
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    const CString line = row < 0 ? CString() : CStringFromWx(m_list->GetItemText(row));
    m_description->ChangeValue(WxFromCString(NaicsDescriptionOf(m_naicsRows, line)));
}

void CSelIndustryCodesDlg::OnOK() {
    CString result;
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (m_list->GetItemCount() > 0 && m_ok->IsEnabled() && row >= 0)
        result = IndustryCodeOfLine(CStringFromWx(m_list->GetItemText(row)));
    m_code = result;
    CDialog::OnOK();
}

void CSelIndustryCodesDlg::OnRemove() {
    m_code.Empty();
    CDialog::OnOK();
}

void CSelIndustryCodesDlg::OnNote() {
    AfxMessageBox(NaicsNoteText(), MB_ICONINFORMATION);
}

bool RunIndustryCodeDialog(CWnd* parent, CString& code, BOOL sic) {
    CSelIndustryCodesDlg dialog(parent);
    dialog.m_code = code;
    dialog.m_sic = sic;
    if (dialog.DoModal() != IDOK)
        return false;
    code = dialog.m_code;
    return true;
}

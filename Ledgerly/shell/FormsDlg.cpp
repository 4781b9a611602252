#include "Ledgerly/shell/FormsDlg.h"

#include "Ledgerly/res/DialogLayouts.h"
#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const char* const kCatalogueLabels[] = {"A&ll Forms", "&Federal Forms", "&Provincial Forms",
                                        "&GIFI",      "&Other",         "Alberta A&T1"};

} // namespace

CFormsDlg::CFormsDlg(CWnd* parent) : CDialog(IDD_FORMS, parent) {
    RegisterProgramDialogLayouts();
}

CFormsDlg::~CFormsDlg() {
    if (m_handle)
        KillTimer(m_handle, kKeywordTimer);
}

LRESULT CALLBACK CFormsDlg::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = reinterpret_cast<CFormsDlg*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (dialog && message == WM_TIMER && wParam == kKeywordTimer) {
        dialog->OnTimer();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL CFormsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_handle = HandleForWxWindow(this, &CFormsDlg::WindowProc);
    if (m_handle)
        SetWindowLongPtr(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_keyword = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_FORMS_KEYWORD));
    m_note = dynamic_cast<wxStaticText*>(GetDlgItem(IDC_FORMS_NOTE));
    // Check box, radio buttons and list: the layouts make none of them, so
    // each takes the place its template keeps.
    const auto replace = [this](int id) {
        wxWindow* place = GetDlgItem(id);
        wxRect rect = place ? place->GetRect() : wxRect();
        if (place)
            place->Destroy();
        return rect;
    };
    wxRect r = replace(IDC_FORMS_FROM_START);
    m_fromStart = new wxCheckBox(this, IDC_FORMS_FROM_START, "Match From &Start", r.GetPosition(),
                                 r.GetSize());
    m_fromStart->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SearchKeyword(); });
    for (int i = 0; i < 6; ++i) {
        r = replace(IDC_FORMS_ALL + i);
        auto* radio = new wxRadioButton(this, IDC_FORMS_ALL + i, kCatalogueLabels[i],
                                        r.GetPosition(), r.GetSize(), i == 0 ? wxRB_GROUP : 0);
        radio->Bind(wxEVT_RADIOBUTTON,
                    [this, i](wxCommandEvent&) { FillCatalogue(forms_catalog::kAllForms + i); });
        m_radios.push_back(radio);
    }
    r = replace(IDC_FORMS_LIST);
    m_list = new wxListCtrl(this, IDC_FORMS_LIST, r.GetPosition(), r.GetSize(), wxLC_REPORT);
    CString name, description;
    LoadString(IDS_FORMS_NAME_COLUMN, name);
    LoadString(IDS_DESCRIPTIONS_COLUMN, description);
    const int width = m_list->GetClientSize().x;
    m_list->AppendColumn(WxFromCString(name), wxLIST_FORMAT_LEFT, width / 3);
    m_list->AppendColumn(WxFromCString(description), wxLIST_FORMAT_LEFT, width - width / 3);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CFormsDlg::OnSelected, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); });
    if (m_note)
        m_note->Hide();
    if (m_keyword)
        m_keyword->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnKeywordChanged(); });
    const int index = m_catalogue >= 0 && m_catalogue <= 5 ? m_catalogue : 0;
    m_radios[static_cast<std::size_t>(index)]->SetValue(true);
    FillCatalogue(forms_catalog::kAllForms + index);
    SetWindowText(forms_catalog::Caption());
    m_listReady = true;
    return TRUE;
}

CString CFormsDlg::Keyword() const {
    return m_keyword ? CStringFromWx(m_keyword->GetValue()) : CString();
}

void CFormsDlg::ShowRows(const std::vector<FORM_TYPE>& forms) {
    m_list->DeleteAllItems();
    for (FORM_TYPE form : forms) {
        CString subtitle;
        const CString title = GetFormTitle(form, &subtitle, -1);
        const long row = m_list->InsertItem(m_list->GetItemCount(), WxFromCString(title));
        m_list->SetItem(row, 1, WxFromCString(subtitle));
        m_list->SetItemData(row, static_cast<long>(form));
    }
}

std::vector<FORM_TYPE> CFormsDlg::Rows() const {
    std::vector<FORM_TYPE> rows;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        rows.push_back(FORM_TYPE(m_list->GetItemData(row)));
    return rows;
}

void CFormsDlg::FillCatalogue(int button) {
    m_listReady = false;
    if (m_keyword)
        m_keyword->ChangeValue("");
    ShowRows(forms_catalog::FillCatalogue(button));
    m_listReady = true;
}

void CFormsDlg::SearchKeyword() {
    if (m_note)
        m_note->Hide();
    int index = 0;
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i]->GetValue())
            index = static_cast<int>(i);
    const CString keyword = Keyword();
    if (keyword.IsEmpty()) {
        FillCatalogue(forms_catalog::kAllForms);
        return;
    }
    ShowRows(forms_catalog::SearchForms(keyword, index, m_fromStart && m_fromStart->GetValue()));
}

void CFormsDlg::OnKeywordChanged() {
    if (!m_listReady)
        return;
    const CString keyword = Keyword();
    if (m_rest.OnChange(keyword) && m_handle)
        SetTimer(m_handle, kKeywordTimer, kKeywordTimerMs, nullptr);
    if (forms_catalog::NamesOntarioAnnualReturn(keyword))
        AfxMessageBox(forms_catalog::OntarioAnnualReturnMessage(), MB_OK | MB_ICONQUESTION);
}

void CFormsDlg::OnTimer() {
    if (m_rest.OnTick(Keyword())) {
        KillTimer(m_handle, kKeywordTimer);
        SearchKeyword();
    }
}

void CFormsDlg::OnSelected(wxListEvent& event) {
    if (!m_note)
        return;
    m_note->Hide();
    const CString note = forms_catalog::GetFilingNote(FORM_TYPE(m_list->GetItemData(event.GetIndex())));
    if (!note.IsEmpty()) {
        m_note->SetLabel(WxFromCString(note));
        m_note->Show();
    }
}

void CFormsDlg::OnOK() {
    const std::vector<FORM_TYPE> rows = Rows();
    if (rows.empty())
        return;
    std::vector<int> selected;
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(static_cast<int>(row));
    const std::vector<FORM_TYPE> chosen = forms_catalog::ChooseForms(rows, selected);
    if (chosen.empty())
        return;
    for (FORM_TYPE form : chosen) {
        m_chosen.push_back(static_cast<UINT>(form));
        const CString note = forms_catalog::GetFilingNote(form);
        if (!note.IsEmpty() && !selected.empty())
            AfxMessageBox(note, MB_OK | MB_ICONINFORMATION);
    }
    CDialog::OnOK();
}

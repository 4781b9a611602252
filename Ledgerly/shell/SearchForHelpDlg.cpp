#include "Ledgerly/shell/SearchForHelpDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/HelpDetailsDlg.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CSearchForHelpDlg::CSearchForHelpDlg(CWnd* parent, std::function<void()> onGone)
    : CDialog(IDD_SEARCH_FOR_HELP, parent), m_parent(parent), m_onGone(std::move(onGone)) {}

CSearchForHelpDlg::~CSearchForHelpDlg() {
    // A details window that outlives this object (destroyed with it as its
    // child) must not call back.
    if (m_details)
        m_details->ForgetOwner();
    if (m_onGone)
        m_onGone();
}

BOOL CSearchForHelpDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Search for Help");
    SetClientSize(520, 380);
    new wxStaticText(this, wxID_ANY, "Start typing to search...", wxPoint(10, 10));
    m_edit = new wxTextCtrl(this, IDC_HELP_SEARCH_TEXT, "", wxPoint(10, 30), wxSize(500, -1));
    new wxStaticText(this, wxID_ANY, "Search results (double-click to show details):",
                     wxPoint(10, 70));
    m_list = new wxListCtrl(this, IDC_HELP_SEARCH_LIST, wxPoint(10, 90), wxSize(500, 280),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        FilterList(CStringFromWx(m_edit->GetValue()));
    });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                 [this](wxListEvent& event) { ShowDetails(event.GetIndex()); });
    return TRUE;
}

BOOL CSearchForHelpDlg::OnInitDialog() {
    m_list->InsertColumn(0, "Question", wxLIST_FORMAT_LEFT, 150);
    m_list->InsertColumn(1, "Answer", wxLIST_FORMAT_LEFT, 250);
    const int width = m_list->GetClientSize().GetWidth();
    m_list->SetColumnWidth(0, width * 40 / 100);
    m_list->SetColumnWidth(1, width * 60 / 100);
    if (!LoadHelpEntries(SearchForHelpPath(), m_entries))
        AfxMessageBox("Help content could not be loaded. Please close any open help files and try "
                      "again.",
                      MB_OK);
    FilterList(CString());
    CentreOnScreen();
    return TRUE;
}

void CSearchForHelpDlg::FilterList(const CString& keyword) {
    m_list->DeleteAllItems();
    long row = 0;
    for (size_t index : FilterHelpEntries(m_entries, keyword)) {
        m_list->InsertItem(row, WxFromCString(m_entries[index].question));
        m_list->SetItem(row, 1, WxFromCString(m_entries[index].answer));
        ++row;
    }
}

void CSearchForHelpDlg::ShowDetails(long row) {
    // The row is looked up again with the text as it stands now.
    const auto shown = FilterHelpEntries(m_entries, CStringFromWx(m_edit->GetValue()));
    if (row < 0 || static_cast<size_t>(row) >= shown.size())
        return;
    const HelpEntry& entry = m_entries[shown[static_cast<size_t>(row)]];
    if (!m_details) {
        m_details = new CHelpDetailsDlg(this, [this] { OnDetailsGone(); });
        if (!m_details->Create(IDD_HELP_DETAILS, this)) {
            delete m_details;
            m_details = nullptr;
            return;
        }
    }
    m_details->SetEntry(entry);
    // Centred on the search window's parent (the frame), not on the search.
    if (m_parent) {
        const wxRect over = m_parent->GetScreenRect();
        const wxSize size = m_details->GetSize();
        m_details->Move(over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2);
    }
    m_details->Show();
    m_details->Raise();
}

void CSearchForHelpDlg::OnCancel() {
    if (m_details)
        m_details->Destroy();
    Destroy();
}

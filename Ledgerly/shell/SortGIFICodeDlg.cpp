#include "Ledgerly/shell/SortGIFICodeDlg.h"

#include "Ledgerly/res/DialogLayouts.h"
#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/listbox.h>
#include <wx/radiobut.h>

namespace {
const char* const kPageTexts[] = {"Page 1", "Page 2", "Page 3"};
constexpr int kPageIds[] = {IDC_SORT_GIFI_PAGE1, IDC_SORT_GIFI_PAGE2, IDC_SORT_GIFI_PAGE3};

// The control the dialog makes in a place its layout keeps.
template <typename Make> auto ReplacePlace(wxWindow* place, Make make) {
    const wxRect rect = place->GetRect();
    const int id = place->GetId();
    place->Destroy();
    return make(id, rect);
}
} // namespace

CSortGIFICodeDlg::CSortGIFICodeDlg(CWnd* parent, SortGifiCodeHost& host)
    : CDialog(IDD_SORT_GIFI_CODE, parent), m_choices(host) {
    RegisterProgramDialogLayouts();
}

BOOL CSortGIFICodeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_choices.Load();
    if (wxWindow* place = GetDlgItem(IDC_SORT_GIFI_FORMS)) {
        m_list = ReplacePlace(place, [this](int id, const wxRect& rect) {
            return new wxListBox(this, id, rect.GetPosition(), rect.GetSize());
        });
        for (const SortGifiCodeChoices::Entry& entry : m_choices.Entries()) {
            // The item data is the form, as the list's owner reads it.
            m_list->Append(WxFromCString(entry.title),
                           reinterpret_cast<void*>(static_cast<std::intptr_t>(entry.form)));
        }
        if (m_choices.Selected() >= 0)
            m_list->SetSelection(m_choices.Selected());
        m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnChoice(); });
    }
    for (int i = 0; i < SortGifiCodeChoices::kPages; ++i) {
        wxWindow* place = GetDlgItem(kPageIds[i]);
        if (!place)
            continue;
        m_pages[i] = ReplacePlace(place, [this, i](int id, const wxRect& rect) {
            return new wxRadioButton(this, id, kPageTexts[i], rect.GetPosition(), rect.GetSize(),
                                     i == 0 ? wxRB_GROUP : 0);
        });
        m_pages[i]->SetValue(i == m_choices.PageChoice());
        m_pages[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChoice(); });
    }
    if (m_list)
        m_list->SetFocus();
    return FALSE;
}

int CSortGIFICodeDlg::PageChoice() const {
    for (int i = 0; i < SortGifiCodeChoices::kPages; ++i)
        if (m_pages[i] && m_pages[i]->GetValue())
            return i;
    return 0;
}

void CSortGIFICodeDlg::OnChoice() {
    m_choices.Choose(m_list ? m_list->GetSelection() : -1, PageChoice());
}

void CSortGIFICodeDlg::OnOK() {
    m_choices.Select(m_list ? m_list->GetSelection() : -1, PageChoice());
    m_choices.Sort();
}

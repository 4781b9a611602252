#include "Ledgerly/shell/StackedDialog.h"

#include <wx/simplebook.h>

TStackedDialog::TStackedDialog(UINT placeholderId, UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_placeholderId(placeholderId) {}

BOOL TStackedDialog::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    return OnInitDialog();
}

BOOL TStackedDialog::OnInitDialog() {
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    CDialog::OnInitDialog();
    // The book takes the placeholder's place; without one, the whole client
    // area.
    wxWindow* placeholder = GetDlgItem(static_cast<int>(m_placeholderId));
    const wxRect place = placeholder ? placeholder->GetRect() : wxRect(wxPoint(), GetClientSize());
    if (placeholder)
        placeholder->Hide();
    m_book = new wxSimplebook(this, wxID_ANY, place.GetPosition(), place.GetSize());
    return TRUE;
}

BOOL TStackedDialog::SetPage(UINT pageId) {
    if (!m_book)
        return FALSE;
    TStackedPage* page = GetPage(pageId);
    if (!page) {
        page = CreatePage(pageId);
        if (!page)
            return FALSE;
        m_pages[pageId] = page;
        m_book->AddPage(page, wxString());
    }
    if (TStackedPage* old = GetPage(m_activeId); old && old != page)
        old->OnKillActive();
    m_book->ChangeSelection(static_cast<size_t>(m_book->FindPage(page)));
    m_activeId = pageId;
    page->OnSetActive();
    OnPageChanged(pageId);
    return TRUE;
}

TStackedPage* TStackedDialog::GetPage(UINT pageId) const {
    auto it = m_pages.find(pageId);
    return it == m_pages.end() ? nullptr : it->second;
}

void TStackedDialog::DestroyPageDialogs() {
    if (m_book)
        m_book->DeleteAllPages();
    m_pages.clear();
    m_activeId = 0;
}

// The stacked-dialog kit: a dialog whose pages are child panels stacked in
// one place (a book without tabs standing where the template's placeholder
// control stands). The derived dialog makes each page on first activation
// and decides which page shows; the kit keeps the made pages and destroys
// them together.
#pragma once

#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

#include <map>

#include <wx/panel.h>

class wxSimplebook;

// A page of a stacked dialog.
class TStackedPage : public wxPanel {
public:
    TStackedPage() = default;
    // The page is shown or about to be hidden.
    virtual void OnSetActive() {}
    virtual void OnKillActive() {}
};

class TStackedDialog : public CDialog {
public:
    TStackedDialog(UINT placeholderId, UINT templateId, CWnd* parent);

    // Makes the dialog (modeless use) and its book; DoModal does the same.
    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;

    // Shows a page, making it first when needed; FALSE when it cannot be
    // made.
    BOOL SetPage(UINT pageId);
    UINT GetActivePageId() const { return m_activeId; }
    TStackedPage* GetPage(UINT pageId) const;
    // Destroys every page made so far.
    void DestroyPageDialogs();

protected:
    // Makes the page with that id on Book() (the derived dialog's pages).
    virtual TStackedPage* CreatePage(UINT pageId) = 0;
    // The shown page changed.
    virtual void OnPageChanged(UINT /*pageId*/) {}
    wxSimplebook* Book() const { return m_book; }

private:
    UINT m_placeholderId;
    wxSimplebook* m_book = nullptr;
    std::map<UINT, TStackedPage*> m_pages;
    UINT m_activeId = 0;
    bool m_initialised = false;
};

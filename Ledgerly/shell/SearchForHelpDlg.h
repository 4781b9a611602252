// CSearchForHelpDlg: the modeless "Search for Help" window (1405). Its list
// narrows as the user types (HelpEntries.h); a double click shows the entry
// in the one details window (CHelpDetailsDlg) it owns. Closing it destroys
// the details window and then itself; it deletes itself once its window
// is gone and clears the main frame's pointer to it.
#pragma once

#include "Ledgerly/shell/HelpEntries.h"
#include "platform/wx/controls/dialog.h"

#include <functional>
#include <vector>

class CHelpDetailsDlg;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class CSearchForHelpDlg : public CDialog {
public:
    // onGone runs when the window goes (the frame clears its pointer).
    CSearchForHelpDlg(CWnd* parent, std::function<void()> onGone);
    ~CSearchForHelpDlg() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    void FilterList(const CString& keyword);
    // Shows the row-th row of the list (0-based) in the details window.
    void ShowDetails(long row);

    // The frame goes first: no call back to it.
    void ForgetOwner() { m_onGone = nullptr; }

    CHelpDetailsDlg* Details() const { return m_details; }
    wxListCtrl* List() const { return m_list; }
    wxTextCtrl* SearchText() const { return m_edit; }
    const std::vector<HelpEntry>& Entries() const { return m_entries; }

private:
    void OnDetailsGone() { m_details = nullptr; }

    CWnd* m_parent;
    std::function<void()> m_onGone;
    std::vector<HelpEntry> m_entries;
    CHelpDetailsDlg* m_details = nullptr;
    wxTextCtrl* m_edit = nullptr;
    wxListCtrl* m_list = nullptr;
};

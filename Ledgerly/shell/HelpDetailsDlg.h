// CHelpDetailsDlg: the modeless "Details" window (1408) of one help entry:
// its question and answer, and, when the entry names a place, a "Find"
// button (HelpFind.h) with its hint. The search window owns it.
#pragma once

#include "Ledgerly/shell/HelpEntries.h"
#include "platform/wx/controls/dialog.h"

#include <functional>

class wxButton;
class wxStaticText;
class wxTextCtrl;

class CHelpDetailsDlg : public CDialog {
public:
    CHelpDetailsDlg(CWnd* parent, std::function<void()> onGone);
    ~CHelpDetailsDlg() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    void OnCancel() override;
    // Takes the entry's texts into the controls and sizes the window by
    // its kind.
    void SetEntry(const HelpEntry& entry);
    void OnFind();
    void ForgetOwner() { m_onGone = nullptr; }

    const HelpEntry& Entry() const { return m_entry; }
    wxButton* FindButton() const { return m_find; }
    wxStaticText* Hint() const { return m_hint; }
    wxTextCtrl* Answer() const { return m_answer; }

private:
    std::function<void()> m_onGone;
    HelpEntry m_entry;
    wxTextCtrl* m_question = nullptr;
    wxTextCtrl* m_answer = nullptr;
    wxButton* m_find = nullptr;
    wxStaticText* m_hint = nullptr;
};

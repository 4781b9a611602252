// Three small dialogs of the worksheet pane: the form note window
// (CFormHelpDlg, dialog 647, modeless, no caption: one read-only text on
// white that its timer 1 hides), the half-year rule question (CHalfRuleDlg,
// dialog 740 "Half Rule") and the choice among the forms a line is
// transferred from (CRelatedFormsDlg, dialog 323 "Related Forms").
#pragma once

#include "Ledgerly/shell/SmallDialogChoices.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

#include <vector>

class wxListBox;
class wxRadioButton;
class wxTextCtrl;

class CFormHelpDlg : public CDialog {
public:
    // The timer that hides the window; the details view starts it.
    static constexpr UINT_PTR kHideTimer = 1;

    explicit CFormHelpDlg(CWnd* parent);
    ~CFormHelpDlg() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    void SetText(const CString& text);
    CString GetText() const;
    // Starts timer 1 on the window's platform handle.
    void StartHideTimer(UINT ms);
    // Timer 1: stopped, and the window hidden.
    void OnHideTimer();

    // The form it was last shown for (26 at construction) and its texts.
    DWORD m_form = 26;
    CStringArray m_texts;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_handle = nullptr;
    wxTextCtrl* m_text = nullptr;
};

class CHalfRuleDlg : public CDialog {
public:
    explicit CHalfRuleDlg(CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    // The choice into the radio pair.
    BOOL OnInitDialog() override;
    // The radio pair into the choice.
    void OnOK() override;

    int m_choice = 0; // 0 "Yes", 1 "No"

private:
    wxRadioButton* m_yes = nullptr;
    wxRadioButton* m_no = nullptr;
};

class CRelatedFormsDlg : public CDialog {
public:
    explicit CRelatedFormsDlg(CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    // The list from the input: each item's form title.
    BOOL OnInitDialog() override;
    // "Open the Form" or a double click: the selected row's sheet and cell,
    // then IDOK; nothing without a selection.
    void OnOK() override;

    CString m_list;  // in: "SHEET!CELL;..."
    CString m_sheet; // out
    CString m_cell;  // out
    const std::vector<RelatedForm>& Items() const { return m_items; }

private:
    wxListBox* m_forms = nullptr;
    std::vector<RelatedForm> m_items;
};

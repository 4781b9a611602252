// CIndustryCodesDlg: "GIFI Codes" (dialog 2046), the GIFI codes of the
// financial statements as a tree of statement sections, searched by
// keyword once it rests for a tick of timer 1, and the chosen code copied
// to the clipboard by "&Copy Code && Close" (IDOK). The list and its
// search are GifiCodeList's; the window only shows them.
#pragma once

#include "Ledgerly/shell/FormsCatalog.h"
#include "Ledgerly/shell/GifiCodeList.h"
#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

#include <vector>

class wxButton;
class wxCheckBox;
class wxListBox;
class wxTextCtrl;
class wxTreeCtrl;

class CIndustryCodesDlg : public CDialog {
public:
    static constexpr UINT_PTR kSearchTimer = 1;
    static constexpr UINT kSearchTimerMs = 500;

    explicit CIndustryCodesDlg(CWnd* parent);
    ~CIndustryCodesDlg() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    // Copies the chosen code and closes; stays open when the clipboard
    // cannot be written.
    void OnOK() override;

    // The search as the timer runs it: reads the keyword and the check,
    // shows the tree (no keyword) or the sorted result list in its place.
    void Search();
    // One tick of timer 1: the search runs when the keyword is as the
    // tick before read it.
    void OnSearchTick();
    bool SearchPending() const { return m_rest.Running(); }
    // The code the copy button would take now ("" when none).
    CString ChosenCode() const;

    wxTextCtrl* KeywordEdit() const { return m_keyword; }
    wxCheckBox* FromStartCheck() const { return m_fromStart; }
    wxTreeCtrl* Tree() const { return m_tree; }
    wxListBox* Results() const { return m_results; }
    wxButton* CopyButton() const { return m_copy; }
    // The code of the tree's selected item (0 for a section title or none).
    int SelectedTreeCode() const;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnKeywordChanged();
    void UpdateCopyButton();

    HWND m_handle = nullptr;
    std::vector<GifiCodeSection> m_sections;
    forms_catalog::KeywordRest m_rest;
    wxTextCtrl* m_keyword = nullptr;
    wxCheckBox* m_fromStart = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxListBox* m_results = nullptr;
    wxButton* m_copy = nullptr;
};

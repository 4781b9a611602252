// CSelIndustryCodesDlg: the NAICS or SIC code choice (dialog 23106). The
// caller may give the current code, the SIC flag and a catalog preset; after
// IDOK m_code holds the chosen code, "" when the user removed the code or
// chose a line without one; IDCANCEL leaves it as the caller gave it. The
// lists and the choice are IndustryCodeLists'; the window only shows them.
#pragma once

#include "Ledgerly/shell/FormsCatalog.h"
#include "Ledgerly/shell/IndustryCodeLists.h"
#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

#include <array>
#include <vector>

class wxButton;
class wxCheckBox;
class wxListCtrl;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CSelIndustryCodesDlg : public CDialog {
public:
    static constexpr UINT_PTR kSearchTimer = 1;
    static constexpr UINT kSearchTimerMs = 500;

    explicit CSelIndustryCodesDlg(CWnd* parent);
    ~CSelIndustryCodesDlg() override;

    // Set by the caller before DoModal.
    CString m_code = "-1";     // "-1": no code given; the result after IDOK
    BOOL m_sic = FALSE;        // SIC codes instead of NAICS
    int m_catalogPreset = -1;  // above 0: the catalog fixed (SIC only)

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    // Takes the selected line's code (or "") and closes with IDOK.
    void OnOK() override;
    // "&Remove": the code emptied, closed with IDOK.
    void OnRemove();
    // "&Note": the NAICS update note.
    void OnNote();

    // Refills the list from the data file for the keyword, the check and
    // the catalog as the controls hold them.
    void FillList();
    // A catalog radio chosen (0 to 3): the list is refilled at once.
    void ChooseCatalog(int catalog);
    // One tick of timer 1: the list is refilled when the keyword is as the
    // tick before read it.
    void OnSearchTick();
    bool SearchPending() const { return m_rest.Running(); }
    int Catalog() const { return m_catalog; }

    wxTextCtrl* KeywordEdit() const { return m_keyword; }
    wxCheckBox* FromStartCheck() const { return m_fromStart; }
    wxListCtrl* List() const { return m_list; }
    wxTextCtrl* Description() const { return m_description; }
    wxButton* RemoveButton() const { return m_remove; }
    wxRadioButton* CatalogRadio(int catalog) const;
    // The list's lines, top to bottom.
    std::vector<CString> Lines() const;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnKeywordChanged();
    void OnSelectionChanged();
    void SelectLine(int row);

    HWND m_handle = nullptr;
    bool m_ready = false;
    int m_catalog = 0;
    std::vector<NaicsRow> m_naicsRows; // of the last fill, for the description
    forms_catalog::KeywordRest m_rest;
    wxTextCtrl* m_keyword = nullptr;
    wxCheckBox* m_fromStart = nullptr;
    wxStaticText* m_catalogLabel = nullptr;
    std::array<wxRadioButton*, kSicCatalogCount> m_radios{};
    wxListCtrl* m_list = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_remove = nullptr;
};

// Runs the dialog modal under the parent with the code as the current code
// (and the SIC flag); true after IDOK, the code then holding the result.
bool RunIndustryCodeDialog(CWnd* parent, CString& code, BOOL sic);

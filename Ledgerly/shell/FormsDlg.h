// CFormsDlg: the Add Forms dialog (216 "Forms"): the catalogue of one kind
// of forms (or all), narrowed by a keyword that is searched once it rests
// for a tick of timer 1, with the filing notes of forms filed apart from
// the T2 and the note on the Ontario annual return. Its rules are
// FormsCatalog's; the caller adds the chosen forms.
#pragma once

#include "Ledgerly/shell/FormsCatalog.h"
#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

#include <vector>

class wxCheckBox;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CFormsDlg : public CDialog {
public:
    static constexpr UINT_PTR kKeywordTimer = 1;
    static constexpr UINT kKeywordTimerMs = 200;

    explicit CFormsDlg(CWnd* parent);
    ~CFormsDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The catalogue preselected (0 "A&ll Forms" to 5 "Alberta A&T1").
    int m_catalogue = 0;
    // Another return is open (set by the caller, not used).
    BOOL m_otherReturnOpen = FALSE;
    // The forms Add took, in the order taken.
    std::vector<UINT> m_chosen;

    void FillCatalogue(int button);
    void SearchKeyword();
    // The rows' forms, in list order.
    std::vector<FORM_TYPE> Rows() const;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowRows(const std::vector<FORM_TYPE>& forms);
    void OnKeywordChanged();
    void OnTimer();
    void OnSelected(wxListEvent& event);
    CString Keyword() const;

    HWND m_handle = nullptr;
    wxTextCtrl* m_keyword = nullptr;
    wxCheckBox* m_fromStart = nullptr;
    std::vector<wxRadioButton*> m_radios;
    wxListCtrl* m_list = nullptr;
    wxStaticText* m_note = nullptr;
    bool m_listReady = false;
    forms_catalog::KeywordRest m_rest;
};

// CSortGIFICodeDlg: dialog 327 "Sort GIFI Code" over SortGifiCodeChoices.
// The list (1372) holds the return's S100, S101 and S125 copies, the radios
// 1220 to 1222 the page; choosing shows that page, "&Sort" sorts it and
// the dialog stays for more, "&Close" ends it.
#pragma once

#include "Ledgerly/shell/SortGifiCodeRules.h"
#include "platform/wx/controls/dialog.h"

class wxListBox;
class wxRadioButton;

class CSortGIFICodeDlg : public CDialog {
public:
    CSortGIFICodeDlg(CWnd* parent, SortGifiCodeHost& host);

    BOOL OnInitDialog() override;
    // "&Sort" keeps the dialog open.
    void OnOK() override;

    const SortGifiCodeChoices& Choices() const { return m_choices; }

private:
    void OnChoice();
    int PageChoice() const;

    SortGifiCodeChoices m_choices;
    wxListBox* m_list = nullptr;
    wxRadioButton* m_pages[SortGifiCodeChoices::kPages] = {};
};

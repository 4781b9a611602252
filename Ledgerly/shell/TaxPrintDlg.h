// The print dialog of a return (dialog 221): what to print, the footer
// disclaimer and watermark, masking the S50 insurance numbers, and PDF
// bookmarks. It hosts TaxPrintChoices: the caller fills the data (the
// choice, the forms to list with their titles and those to tick, the
// proposed PDF path and the remembered texts) and reads it back after IDOK.
#pragma once

#include "Ledgerly/shell/TaxPrintChoices.h"
#include "platform/wx/controls/dialog.h"

class wxCheckBox;
class wxListCtrl;
class wxListEvent;
class wxMouseEvent;
class wxRadioButton;
class wxTextCtrl;

class CTaxPrintDlg : public CDialog {
public:
    static constexpr int kChoices = 6;
    // What a ticked disclaimer box says.
    static const char* const kDisclaimerNotice;

    CTaxPrintDlg(TaxPrintDialogData& data, CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    int Choice() const;
    // Whether the form list takes ticks (the choice is "Selected Forms");
    // otherwise it is drawn greyed and a press on it chooses that.
    bool IsFormListLive() const { return m_listLive; }

private:
    void OnChoice(wxCommandEvent& event);
    void OnListDoubleClick(wxMouseEvent& event);
    void OnListLeftDown(wxMouseEvent& event);
    void OnListKey(wxKeyEvent& event);
    void OnListWheel(wxMouseEvent& event);
    void OnDialogWheel(wxMouseEvent& event);
    void OnDisclaimerBox(wxCommandEvent& event);
    void OnPdfInfo(wxCommandEvent& event);
    void OnBookmarks(wxCommandEvent& event);
    // The list is live for "Selected Forms"; the footer controls for every
    // choice but the bar-coded return.
    void EnableForChoice();
    void SelectChoice(int choice);

    TaxPrintDialogData& m_data;
    wxRadioButton* m_choices[kChoices] = {};
    wxListCtrl* m_list = nullptr;
    bool m_listLive = false;
    wxCheckBox* m_disclaimerOn = nullptr;
    wxTextCtrl* m_disclaimer = nullptr;
    wxCheckBox* m_watermarkOn = nullptr;
    wxTextCtrl* m_watermark = nullptr;
    wxCheckBox* m_maskSin = nullptr;
};

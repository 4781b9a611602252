// CNewReturnDlg: "New T2 Tax Return" (dialog 289). The taxation year's start
// and end in two date fields, the jurisdiction from its list, and the NAICS
// code, which only the code dialog fills; OK runs the checks of
// NewReturnRules.h and keeps the dialog open on the field to correct. After
// OK the caller reads Answers(). In the date fields Ctrl+C and Ctrl+V
// become the dialog's Copy and Paste commands, other Ctrl keys and Ctrl
// clicks are swallowed, and a right click shows the Copy/Paste popup.
#pragma once

#include "Ledgerly/shell/NewReturnRules.h"
#include "platform/wx/controls/dialog.h"

#include <functional>
#include <memory>

class VDateTimeEdit;
class wxChoice;
class wxTextCtrl;
class wxButton;
class wxMouseEvent;
class wxKeyEvent;

class CNewReturnDlg : public CDialog {
public:
    explicit CNewReturnDlg(CWnd* parent);
    ~CNewReturnDlg() override;

    // The NAICS code dialog: fills the code and answers true after its OK.
    // Until one is given the "..." button stays greyed and the field takes
    // nothing.
    using NaicsChooser = std::function<bool(CString& code)>;
    void SetNaicsChooser(NaicsChooser chooser) { m_chooseNaics = std::move(chooser); }

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    const NewReturnAnswers& Answers() const { return m_answers; }
    VDateTimeEdit* StartField() const { return m_start; }
    VDateTimeEdit* EndField() const { return m_end; }
    wxChoice* JurisdictionList() const { return m_jurisdiction; }
    wxTextCtrl* NaicsField() const { return m_naics; }

private:
    class DateFieldKeys;
    void OnEndFocus();
    void ChooseNaicsCode();
    void OnDateCommand(UINT command);
    void ShowDatePopup(VDateTimeEdit* field);
    VDateTimeEdit* FocusedDateField() const;

    NewReturnAnswers m_answers;
    NaicsChooser m_chooseNaics;
    CString m_naicsCode;
    VDateTimeEdit* m_start = nullptr;
    VDateTimeEdit* m_end = nullptr;
    wxChoice* m_jurisdiction = nullptr;
    wxTextCtrl* m_naics = nullptr;
    wxButton* m_naicsButton = nullptr;
    std::unique_ptr<DateFieldKeys> m_startKeys, m_endKeys;
};

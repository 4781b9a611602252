// Two small modal dialogs the worksheet pane opens while the user edits:
// CApplyLossMsgDlg ("Apply Loss", dialog 321), the notice with a sample
// picture that a loss cannot be applied to the current year, and
// CCCARateDlg ("CCA Rate", dialog 300), the rate of a CCA class that has
// several (SmallDialogChoices' table).
#pragma once

#include "platform/cstring.h"
#include "platform/wx/controls/dialog.h"

class CPictureBox;
class wxChoice;

class CApplyLossMsgDlg : public CDialog {
public:
    explicit CApplyLossMsgDlg(CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    // Loads the installation's T2Data/applylosssample.bmp into the picture.
    BOOL OnInitDialog() override;

    CPictureBox* Picture() const { return m_picture; }

private:
    CPictureBox* m_picture = nullptr;
};

class CCCARateDlg : public CDialog {
public:
    explicit CCCARateDlg(CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    // Reads the list's text into the rate.
    void OnOK() override;

    double m_class = 0;     // set by the caller
    CString m_previousRate; // set by the caller; "" when none
    CString m_rate = "4";   // the result, read whatever the dialog's end

private:
    wxChoice* m_rates = nullptr;
};

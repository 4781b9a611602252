// CSaveAsCorFileDlg: the "Save File" notice (dialog 324) before Save As: the
// return is saved in the program's own format, and a .cor file comes from
// the Ready to File command. Its box "Don't show the message again" is
// read after OK.
#pragma once

#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

class wxCheckBox;

class CSaveAsCorFileDlg : public CDialog {
public:
    explicit CSaveAsCorFileDlg(CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The box's state after OK.
    int m_dontShowAgain = 0;

private:
    wxCheckBox* m_check = nullptr;
};

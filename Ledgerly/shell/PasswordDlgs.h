// The return password's two dialogs: the prompt of a protected file
// (CEnterPasswordDlg, dialog 254) and "Set Password" (CSetPasswordDlg,
// dialog 253). Their edits are password fields: what is typed is never
// shown, and the prompt never shows the stored value.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

class CEnterPasswordDlg : public CDialog {
public:
    explicit CEnterPasswordDlg(CWnd* parent);
    BOOL OnInitDialog() override;
    // Ends with OK only when the typed password, scrambled as the file
    // stores it, equals the stored one; otherwise says string 415 and stays.
    void OnOK() override;

    // The file's password field as stored.
    CString m_storedPassword;
};

class CSetPasswordDlg : public CDialog {
public:
    explicit CSetPasswordDlg(CWnd* parent);
    BOOL OnInitDialog() override;
    // Two different entries: string 413, and the dialog stays; else the
    // question whether the password is written down: Yes ends with OK.
    void OnOK() override;

    CString m_password;
    CString m_confirm;
};

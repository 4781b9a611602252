// CCommentsDlg: the comments dialog (326 "Comments") that edits one
// comment of a form or a cell range, and may add up the dollar amounts
// written in it into a total line kept at its end (CommentText.h). DoModal
// gives IDOK (Save) with m_text to store, -1 (Delete) to remove the
// comment, or IDCANCEL.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

class wxCheckBox;
class wxTextCtrl;

class CCommentsDlg : public CDialog {
public:
    explicit CCommentsDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The comment, in and out.
    CString m_text;
    // The total shown ("$" and the amount, or empty) and the add-up box.
    CString m_total;
    int m_addUp = 0;

private:
    void UpdateTotal();

    CString m_totalPrefix;
    wxTextCtrl* m_edit = nullptr;
    wxTextCtrl* m_totalEdit = nullptr;
    wxCheckBox* m_check = nullptr;
};

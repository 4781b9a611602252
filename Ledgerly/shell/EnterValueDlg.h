// CEnterValueDlg: the one-line value dialog (template 1021 "Enter an
// amount" unless the caller names another): a prompt, an edit preset with
// the value, OK and Cancel. OK refuses an empty value.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

class CEnterValueDlg : public CDialog {
public:
    CEnterValueDlg(const CString& prompt, const CString& caption, CWnd* parent,
                   UINT templateId);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Empty at construction; the edit's text after OK.
    CString m_value;
    CString m_prompt;
    CString m_caption;
};

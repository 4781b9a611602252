// The two small dialogs the print dialog opens about PDF copies: "Print as
// PDF" (dialog 643), how to print to a PDF file on this desktop with a
// link to the maker's page about it, and "Add Bookmarks" (dialog 331), how
// bookmarks get into the PDF with the box that arms them on printing.
#pragma once

#include "platform/cstring.h"
#include "platform/wx/controls/dialog.h"

class wxCheckBox;

class CPDFInfoDlg : public CDialog {
public:
    explicit CPDFInfoDlg(CWnd* parent);
    BOOL Create(UINT templateId, CWnd* parent) override;
    // The maker's page about printing to PDF.
    static CString PageAddress();
};

class CBookmarksDlg : public CDialog {
public:
    explicit CBookmarksDlg(CWnd* parent);
    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Shown in label 1397; set before DoModal.
    CString m_strText;
    // "Add bookmarks on printing"; read after IDOK.
    int m_bAddOnPrinting = 0;

private:
    wxCheckBox* m_addOnPrinting = nullptr;
};

// "Error Found" (dialog 283): asked before a return with findings is
// printed or filed. "Show the &Error(s)" ends it with IDOK, "&Continue
// Anyway (Watermark)" with -1, "Cancel" with IDCANCEL; the continue button
// is hidden when the caller clears the show-continue flag.
#pragma once

#include "platform/wx/controls/dialog.h"

class CErrorBeforePrintDlg : public CDialog {
public:
    // What "&Continue Anyway (Watermark)" ends the dialog with.
    static constexpr int kContinueAnyway = -1;

    explicit CErrorBeforePrintDlg(CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;

    int m_bShowContinue = 1;

private:
    void OnContinue(wxCommandEvent& event);
};

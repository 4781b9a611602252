// CCurrentDCNDlg: "Current Document Control Number" (dialog 287). Shows the
// user's EFILE number (read-only) and the current document control number
// as eight digits; OK stores the number as typed, Cancel changes nothing.
// The number is written with the other options when the program ends.
// The main frame opens it only for a five-character EFILE number.
#pragma once

#include "platform/wx/controls/dialog.h"

struct AppOptions;
class wxTextCtrl;

class CCurrentDCNDlg : public CDialog {
public:
    CCurrentDCNDlg(AppOptions& options, CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    AppOptions& m_options;
    wxTextCtrl* m_efileNumber = nullptr;
    wxTextCtrl* m_number = nullptr;
};

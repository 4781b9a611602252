// CToRestoreDlg: the small restore window (dialog 259 "To Display") that
// stands in for a hidden wizard: "Click here or press F7 to display." A left
// click in it, or F7 while it has the focus, brings its wizard back.
#pragma once

#include "platform/wx/controls/dialog.h"

class CWizParentDlg;

class CToRestoreDlg : public CDialog {
public:
    explicit CToRestoreDlg(CWizParentDlg* wizard);

    // Makes the window (modeless, not shown) under the wizard.
    BOOL Create(UINT templateId, CWnd* parent) override;
    CWizParentDlg* Wizard() const { return m_wizard; }

    // The main frame's F7: finds the top-level restore window by its caption
    // (string 498) and brings its wizard back; false when there is none.
    static bool RestoreHiddenWizard();

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);

    CWizParentDlg* m_wizard;
};

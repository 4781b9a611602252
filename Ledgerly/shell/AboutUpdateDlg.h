// The about-update box (dialog 277), shown at start-up while the option
// "About Update Dialog Showing Once" is 0. Its box "Show this box on Startup"
// starts as the inverse of the option; OK stores the inverse of the box.
#pragma once

#include "Ledgerly/shell/AppOptions.h"
#include "platform/wx/controls/dialog.h"

class wxCheckBox;

class CAboutUpdateDlg : public CDialog {
public:
    explicit CAboutUpdateDlg(AppOptions& options) : m_options(options) {}

    BOOL Create(UINT templateId, CWnd* parent) override;
    // Shows the box modal; IDOK (1) or IDCANCEL (2).
    INT_PTR DoModal() override;
    // The caption the box shows.
    static CString Caption();

private:
    AppOptions& m_options;
    wxCheckBox* m_showOnStartup = nullptr;
};

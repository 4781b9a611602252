// The About box (dialog 100): version, supported period, the maker's web
// site and support links, the software ID in a large bold face, and where
// Java, the installation and the temporary folder are. A double click on
// the labels "Install:", "Temp:" and "Java:" opens that folder; on
// "Software ID:" it centres the main window at its stored size. Its texts
// come from about_box (AboutBoxText.h).
#pragma once

#include "Ledgerly/shell/AppOptions.h"
#include "platform/wx/controls/dialog.h"

class CHyperLink;
class wxStaticText;
class wxWindow;

class CAboutDlg : public CDialog {
public:
    // mainWindow: the window "Software ID:" centres.
    CAboutDlg(const AppOptions& options, wxWindow* mainWindow);

    BOOL Create(UINT templateId, CWnd* parent) override;

    // Filled by the caller before the box shows.
    CString versionText;
    CString periodText;

    // The label a double click on one of the four names acts for.
    enum class Label { Install, Temp, Java, SoftwareId };
    void OnLabelDoubleClick(Label label);

private:
    const AppOptions& m_options;
    wxWindow* m_mainWindow;
    wxStaticText* m_java = nullptr;
    wxStaticText* m_javaHint = nullptr;
    wxStaticText* m_install = nullptr;
    wxStaticText* m_temp = nullptr;
};

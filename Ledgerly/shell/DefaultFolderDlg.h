// CDefaultFolderDlg: the "General" page (property page 240) of the Options
// sheet: the returns' folder, the netfile wizard's folder (a "..." button
// alone), the GIFI report note, the automatic copy and its folder, and the
// form font size. The rules are DefaultFolderValues'.
#pragma once

#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/DefaultFolderValues.h"
#include "Ledgerly/shell/OptionsSheetFlow.h"

#include <wx/panel.h>

class COptionsSheet;
class wxCheckBox;
class wxTextCtrl;

class CDefaultFolderDlg : public wxPanel, public OptionsSheetPage {
public:
    // Made on the sheet's book, filled from the options.
    CDefaultFolderDlg(COptionsSheet& sheet, AppOptions& options);

    // OK: reads the controls and clears the sheet's confirmed flag; valid
    // values go back into the options and set the flag again, otherwise
    // the message is shown and its control focused.
    void OnPageOk() override;
    bool PageExists() const override { return true; }

    const DefaultFolderValues& Values() const { return m_values; }

private:
    void ReadControls();
    void ShowValues();
    void EnableCopyFolder();
    void Browse(CString& folder);

    COptionsSheet& m_sheet;
    AppOptions& m_options;
    DefaultFolderValues m_values;
    wxTextCtrl* m_savedFolder = nullptr;
    wxTextCtrl* m_gifiReportNote = nullptr;
    wxCheckBox* m_saveCopy = nullptr;
    wxTextCtrl* m_copiesFolder = nullptr;
    wxWindow* m_copiesBrowse = nullptr;
    wxTextCtrl* m_fontSize = nullptr;
};

// CUT_CreateReturnsDlg: the developer tool's window (293, "UT_CreateReturns"),
// modeless, made by the main frame on its first Alt+Right and hidden by
// Cancel. Its controls hold the tool's fields; every command reads them,
// runs the rule of DeveloperTool on the active return and shows the fields
// again.
#pragma once

#include "Ledgerly/shell/DeveloperTool.h"
#include "platform/wx/controls/dialog.h"

#include <memory>

class wxButton;
class wxCheckBox;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class CUT_CreateReturnsDlg : public CDialog {
public:
    // host reaches the main frame and outlives the window.
    CUT_CreateReturnsDlg(CWnd* parent, DeveloperToolHost& host);
    ~CUT_CreateReturnsDlg() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    // Create (the default button) and Cancel, which only hides the tool.
    void OnOK() override;
    void OnCancel() override;

    // A command of one of the tool's buttons.
    void RunCommand(UINT id);
    DeveloperTool& Tool() { return m_tool; }
    wxTextCtrl* Edit(UINT id) const;

private:
    DeveloperToolFields ReadFields() const;
    void ShowFields(const DeveloperToolFields& fields);
    void ChooseFolder(UINT editId, const char* title);

    DeveloperTool m_tool;
    wxCheckBox* m_setAsText = nullptr;
    wxListBox* m_errors = nullptr;
    wxStaticText* m_compareResult = nullptr;
};

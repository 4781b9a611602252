// CImportGIFIDlg: "Import CSV/GFI File" (dialog 302), the target form, the
// file and, for the dated schedules, the date format of an import. Its
// rules are ImportGifiChoices'; the caller fills the targets and the preset
// and reads the choices back after IDOK.
#pragma once

#include "Ledgerly/shell/ImportGifiChoices.h"
#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

class CPictureBox;
class wxChoice;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

class CImportGIFIDlg : public CDialog {
public:
    CImportGIFIDlg(ImportGifiChoices& choices, CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    // The path checked (its message keeps the dialog open), then the date
    // format taken.
    void OnOK() override;

    CPictureBox* Picture() const { return m_picture; }

private:
    void OnBrowse(wxCommandEvent& event);
    void OnTargetChanged(wxCommandEvent& event);
    void ApplyTargetView();

    ImportGifiChoices& m_choices;
    wxChoice* m_targets = nullptr;
    wxTextCtrl* m_path = nullptr;
    wxStaticText* m_sampleLabel = nullptr;
    CPictureBox* m_picture = nullptr;
    wxStaticText* m_note = nullptr;
    wxChoice* m_dateFormats = nullptr;
    wxTextCtrl* m_instructions = nullptr;
};

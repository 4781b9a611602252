// The update dialog (template 447, "Harbinlow Update", 269 x 198 dialog
// units): the question, OK (1) and Cancel (2), and "&Details >>" (3), which
// opens the lower part with the release notes newer than the installed
// version in a read-only edit (1146) on a white background. The hidden
// static 1144 marks the collapsed dialog's lower edge, the hidden static
// 1145 holds the expanded caption.
#pragma once

#include "Sundry/window/DialogExpander.h"
#include "platform/cstring.h"

#include <wx/dialog.h>

#include <functional>

class wxTextCtrl;

namespace sundry::internal {

class CUpdateDlg : public wxDialog {
public:
    enum ControlId {
        IDC_DETAILS = 3,
        IDC_MARKER = 1144,
        IDC_EXPANDED_CAPTION = 1145,
        IDC_NOTES = 1146
    };
    // Fetches the release notes; false with the reason when it cannot.
    using NotesSource = std::function<bool(CString& notes, CString& error)>;

    CUpdateDlg(wxWindow* parent, const CString& installedVersion, NotesSource notes);

    CDialogExpander& Expander() { return m_expander; }
    wxTextCtrl* NotesEdit() const { return m_notesEdit; }
    // What pressing Details does (also for tests).
    void OnDetails();

private:
    void Build();
    wxRect Units(int x, int y, int width, int height);
    void LoadNotes();

    CString m_installedVersion;
    NotesSource m_notes;
    CDialogExpander m_expander;
    wxTextCtrl* m_notesEdit = nullptr;
};

} // namespace sundry::internal

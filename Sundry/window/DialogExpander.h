// Shrinks a dialog to hide its lower part, and brings it back: the lower
// edge of the collapsed dialog is just below a hidden marker control, and
// a toggle button shows the caption of the state it leads to.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

namespace sundry::internal {

class CDialogExpander {
public:
    // Remembers the dialog's full size, takes the button's caption as the
    // collapsed caption and the caption control's text as the expanded one,
    // hides the marker and the caption control, then shows the state asked.
    void Setup(wxWindow* dialog, bool expanded, int buttonId, int markerId, int captionId);
    // Collapsing keeps the position and width and ends the dialog just below
    // the marker; expanding restores the full size. Returns whether the
    // dialog is now expanded.
    bool Toggle();
    bool IsExpanded() const { return m_expanded; }

private:
    void Collapse();
    void Expand();
    void ShowCaption();

    wxWindow* m_dialog = nullptr;
    bool m_expanded = true;
    wxSize m_fullClient;
    int m_buttonId = 0, m_markerId = 0;
    wxString m_collapsedCaption, m_expandedCaption;
};

} // namespace sundry::internal

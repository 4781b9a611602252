#include "Sundry/window/DialogExpander.h"

#include <wx/window.h>

namespace sundry::internal {

void CDialogExpander::Setup(wxWindow* dialog, bool expanded, int buttonId, int markerId,
                            int captionId) {
    m_dialog = dialog;
    m_buttonId = buttonId;
    m_markerId = markerId;
    m_fullClient = dialog->GetClientSize();
    if (wxWindow* button = dialog->FindWindow(buttonId))
        m_collapsedCaption = button->GetLabel();
    if (wxWindow* caption = dialog->FindWindow(captionId)) {
        m_expandedCaption = caption->GetLabel();
        caption->Hide();
    }
    if (wxWindow* marker = dialog->FindWindow(markerId))
        marker->Hide();
    m_expanded = expanded;
    if (expanded)
        ShowCaption();
    else
        Collapse();
}

bool CDialogExpander::Toggle() {
    if (m_expanded)
        Collapse();
    else
        Expand();
    return m_expanded;
}

// Sizes are set as client sizes: the frame's height is added by the
// toolkit, and a client size asked before the dialog is first shown is the
// one it keeps when it appears.
void CDialogExpander::Collapse() {
    m_expanded = false;
    if (wxWindow* marker = m_dialog->FindWindow(m_markerId))
        m_dialog->SetClientSize(m_dialog->GetClientSize().x, marker->GetRect().GetBottom() + 1);
    ShowCaption();
}

void CDialogExpander::Expand() {
    m_expanded = true;
    m_dialog->SetClientSize(m_fullClient);
    ShowCaption();
}

void CDialogExpander::ShowCaption() {
    if (wxWindow* button = m_dialog->FindWindow(m_buttonId))
        button->SetLabel(m_expanded ? m_expandedCaption : m_collapsedCaption);
}

} // namespace sundry::internal

// CNoPasteEdit: a one-line edit that takes typed text only: nothing is
// pasted (Ctrl+V, Shift+Insert, the middle button's selection) or dropped
// into it, and it has no context menu to paste from.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/textctrl.h>

class VEXAEXT_API CNoPasteEdit : public CEdit {
public:
    CNoPasteEdit();
    ~CNoPasteEdit() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& text = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);

protected:
    void OnPaste(wxClipboardTextEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMiddleButton(wxMouseEvent& event);
};

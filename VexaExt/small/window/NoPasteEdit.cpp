#include "VexaExt/small/window/NoPasteEdit.h"

#include <gtk/gtk.h>

CNoPasteEdit::CNoPasteEdit() = default;
CNoPasteEdit::~CNoPasteEdit() = default;

bool CNoPasteEdit::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                          const wxSize& size, long style) {
    if (!wxTextCtrl::Create(parent, id, text, pos, size, style))
        return false;
    Bind(wxEVT_TEXT_PASTE, &CNoPasteEdit::OnPaste, this);
    Bind(wxEVT_CONTEXT_MENU, &CNoPasteEdit::OnContextMenu, this);
    // X pastes the primary selection with the middle button, apart from
    // the clipboard's paste.
    Bind(wxEVT_MIDDLE_DOWN, &CNoPasteEdit::OnMiddleButton, this);
    Bind(wxEVT_MIDDLE_UP, &CNoPasteEdit::OnMiddleButton, this);
    // GTK's entry takes dropped text of its own accord.
    if (GtkWidget* entry = static_cast<GtkWidget*>(GetConnectWidget()))
        gtk_drag_dest_unset(entry);
    return true;
}

void CNoPasteEdit::OnPaste(wxClipboardTextEvent&) {}

void CNoPasteEdit::OnContextMenu(wxContextMenuEvent&) {}

void CNoPasteEdit::OnMiddleButton(wxMouseEvent&) {}

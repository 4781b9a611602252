// gToolTip: a tip shown at a point of the screen with a given text, wrapped
// at a given width, until it is hidden; a new text or place takes effect
// only once it was hidden. Copies share the one tip window, which belongs
// to its owner window (it goes with it, never with a gToolTip).
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/weakref.h>
#include <wx/window.h>

class VEXAEXT_API gToolTip {
public:
    gToolTip();
    gToolTip(const gToolTip& other);
    gToolTip& operator=(const gToolTip& other);
    ~gToolTip();

    // Shows the text at the screen point, wrapped at maxWidth pixels; while
    // the tip shows, nothing changes. The first call makes the window under
    // the owner and keeps the tool id. Always 1.
    int AddTip(CWnd* owner, HINSTANCE instance, const char* text, POINT point, int maxWidth,
               UINT toolId, int topmost);
    // Hides the tip; the next AddTip shows again.
    void Hide();
    void PutInTaskBar(CWnd*, HINSTANCE, HICON, UINT) {}

    bool IsShown() const { return m_shown; }
    // The tip's window, null before the first AddTip or once its owner went.
    wxWindow* TipWindow() const { return m_window.get(); }
    const CString& Text() const { return m_text; }

private:
    wxWeakRef<wxWindow> m_window;
    UINT m_toolId = 0;
    BOOL m_shown = FALSE;
    CString m_text;
};

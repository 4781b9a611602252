// CToolTipCtrlEx: a tip window that paints itself (TipExLayout.h): a white
// area with a coloured band and an arrow on its left, the text centred,
// placed above or below the window under the cursor. Popup shows it for
// the cursor where it is now.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/tips/TipExLayout.h"
#include "platform/cstring.h"

#include <wx/popupwin.h>

class VEXAEXT_API CToolTipCtrlEx : public wxPopupWindow {
public:
    CToolTipCtrlEx();
    ~CToolTipCtrlEx() override;

    bool Create(wxWindow* parent);
    void SetWindowText(const CString& text);
    CString GetWindowText() const { return m_text; }
    // Places the tip for the cursor, the window under it and the screen,
    // and shows it.
    void Popup();
    // The tip's layout (not wx's Layout(), which it does not hide).
    const vexaext::TipExLayout& TipLayout() const { return m_layout; }

protected:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

private:
    CString m_text;
    vexaext::TipExLayout m_layout;
    vexaext::TipExColours m_colours;

    wxDECLARE_DYNAMIC_CLASS(CToolTipCtrlEx);
};

// CShadeButtonST: a push button whose face is a generated shading
// (ShadeButtonFaces.h) made for its size by SetShade, lighter under the
// pointer and darker while pressed, with its text centred in its own font.
// A click sends the toolkit's button event with the button's id.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/small/ShadeButtonFaces.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <wx/bitmap.h>
#include <wx/control.h>

class VEXAEXT_API CShadeButtonST : public wxControl {
public:
    CShadeButtonST();
    ~CShadeButtonST() override;

    bool Create(wxWindow* parent, wxWindowID id, const CString& text, const wxPoint& pos,
                const wxSize& size);

    // Makes the faces for the button's present size.
    void SetShade(UINT style, BYTE granularity, BYTE highlight, BYTE coloring, COLORREF colour);
    void SetWindowText(const CString& text);
    CString GetWindowText() const { return m_text; }
    // The noise of the next SetShade calls (tests give a fixed one).
    void SetNoise(vexaext::ShadeNoise noise) { m_noise = std::move(noise); }
    const vexaext::ShadeButtonFaces& Faces() const { return m_faces; }
    bool HasFaces() const { return m_normal.IsOk(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    CString m_text;
    vexaext::ShadeButtonFaces m_faces;
    wxBitmap m_normal, m_hover, m_pressed;
    vexaext::ShadeNoise m_noise;
    bool m_inside = false;
    bool m_down = false;
};

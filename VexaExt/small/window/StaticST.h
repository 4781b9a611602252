// CStaticST: a title banner: a shaded background (ShadeDib.h) made for the
// window's size by SetShade, its text on one line in its own font and
// colour (StaticSTLayout.h), and optionally an image of an image list at
// the top right.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/small/ShadeDib.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <wx/bitmap.h>
#include <wx/control.h>

class wxImageList;

class VEXAEXT_API CStaticST : public wxControl {
public:
    CStaticST();
    ~CStaticST() override;

    // style: SS_LEFT, SS_CENTER or SS_RIGHT.
    bool Create(wxWindow* parent, wxWindowID id, const CString& text, const wxPoint& pos,
                const wxSize& size, DWORD style = 0);

    using wxControl::SetFont;
    // The text's font (the caller's, kept alive by it); null: the control's.
    void SetFont(wxFont* font, BOOL redraw = TRUE);
    void SetTextColor(COLORREF colour);
    void SetGradientColor(COLORREF first, COLORREF second, COLORREF third);
    void SetImageDrawn(wxImageList* images, int index, POINT position);
    // Makes the background for the window's present size. The highlight is
    // not used.
    void SetShade(UINT type, BYTE granularity, BYTE highlight, BYTE coloring, COLORREF colour);
    void SetWindowText(const CString& text);
    CString GetWindowText() const { return m_text; }

    // The noise of the next SetShade calls (tests give a fixed one).
    void SetNoise(vexaext::ShadeNoise noise) { m_noise = std::move(noise); }
    const vexaext::ShadeDib& Background() const { return m_background; }

protected:
    void OnPaint(wxPaintEvent& event);

private:
    CString m_text;
    DWORD m_style = 0;
    wxFont* m_font = nullptr;
    COLORREF m_textColour;
    std::array<COLORREF, 3> m_gradient{};
    wxImageList* m_images = nullptr;
    int m_imageIndex = 0;
    POINT m_imagePosition{};
    vexaext::ShadeDib m_background;
    wxBitmap m_backgroundBitmap;
    vexaext::ShadeNoise m_noise;
};

// CHyperLink: a static text drawn as a web link, in its own colours (link,
// visited, hover; GTK's link control takes no custom colours) with an
// underlined font. A click opens its address through the desktop (http,
// https and mailto only) and marks it visited; a link without an address
// tells its parent instead, as a button command (wxEVT_BUTTON) with the
// link's id.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/small/HyperLinkRules.h"
#include "platform/cstring.h"

#include <wx/control.h>

class VEXAEXT_API CHyperLink : public wxControl {
public:
    CHyperLink();
    ~CHyperLink() override;

    bool Create(wxWindow* parent, wxWindowID id, const CString& text,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetURL(CString address);
    const CString& GetURL() const { return m_address; }
    // 1 always underlined, 0 never, -1 while the pointer is over it.
    void SetUnderline(int underline);
    int GetUnderline() const { return m_underline; }
    // The font: the parent's, underlined when underline is non-zero, with
    // a line (cell) height of at most height pixels (0 keeps the parent's
    // size); the control fits its text.
    void SetUnderlineFont(int underline, int height);
    void SetColours(COLORREF link, COLORREF visited, COLORREF hover);
    const vexaext::HyperLinkColours& GetColours() const { return m_colours; }
    void SetVisited(bool visited);
    bool GetVisited() const { return m_visited; }
    bool IsHovered() const { return m_hover; }
    // The colour the text is drawn in now.
    COLORREF TextColour() const;
    // What a click does.
    void FollowLink();

    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    wxFont DrawingFont() const;

    CString m_address;
    int m_underline = vexaext::kUnderlineHover;
    bool m_underlineFont = false;
    vexaext::HyperLinkColours m_colours;
    bool m_visited = false;
    bool m_hover = false;
    bool m_pressed = false;

    wxDECLARE_DYNAMIC_CLASS(CHyperLink);
};

#include "VexaExt/small/window/HyperLink.h"

#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(CHyperLink, wxControl);

namespace {

wxColour FromColorRef(COLORREF colour) {
    return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace

CHyperLink::CHyperLink() = default;
CHyperLink::~CHyperLink() = default;

bool CHyperLink::Create(wxWindow* parent, wxWindowID id, const CString& text, const wxPoint& pos,
                        const wxSize& size) {
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxTRANSPARENT_WINDOW))
        return false;
    SetLabel(WxFromCString(text));
    SetCursor(wxCursor(wxCURSOR_HAND));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CHyperLink::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &CHyperLink::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &CHyperLink::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        m_pressed = true;
        event.Skip();
    });
    Bind(wxEVT_LEFT_UP, &CHyperLink::OnLeftUp, this);
    if (size == wxDefaultSize)
        SetSize(DoGetBestSize());
    return true;
}

void CHyperLink::SetURL(CString address) {
    m_address = std::move(address);
}

void CHyperLink::SetUnderline(int underline) {
    m_underline = underline;
    Refresh();
}

void CHyperLink::SetUnderlineFont(int underline, int height) {
    wxFont font =
        GetParent() ? GetParent()->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The height is the text's cell (a line's height): the largest pixel
    // size whose line fits it.
    if (height > 0) {
        wxClientDC dc(this);
        for (int size = height; size > 1; --size) {
            font.SetPixelSize(wxSize(0, size));
            dc.SetFont(font);
            if (dc.GetCharHeight() <= height)
                break;
        }
    }
    m_underlineFont = underline != 0;
    SetFont(font);
    SetSize(DoGetBestSize());
    Refresh();
}

void CHyperLink::SetColours(COLORREF link, COLORREF visited, COLORREF hover) {
    m_colours = {link, visited, hover};
    Refresh();
}

void CHyperLink::SetVisited(bool visited) {
    m_visited = visited;
    Refresh();
}

COLORREF CHyperLink::TextColour() const {
    return vexaext::HyperLinkTextColour(m_colours, m_visited, m_hover);
}

wxFont CHyperLink::DrawingFont() const {
    wxFont font = GetFont();
    font.SetUnderlined(m_underlineFont || vexaext::HyperLinkUnderlined(m_underline, m_hover));
    return font;
}

wxSize CHyperLink::DoGetBestSize() const {
    wxClientDC dc(const_cast<CHyperLink*>(this));
    dc.SetFont(DrawingFont());
    return dc.GetMultiLineTextExtent(GetLabel());
}

void CHyperLink::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // A link stands on its parent's background.
    dc.SetBackground(
        wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(DrawingFont());
    dc.SetTextForeground(FromColorRef(TextColour()));
    dc.DrawText(GetLabel(), 0, 0);
}

void CHyperLink::OnEnter(wxMouseEvent& event) {
    m_hover = true;
    Refresh();
    event.Skip();
}

void CHyperLink::OnLeave(wxMouseEvent& event) {
    m_hover = false;
    m_pressed = false;
    Refresh();
    event.Skip();
}

void CHyperLink::OnLeftUp(wxMouseEvent& event) {
    event.Skip();
    // A click is a press and a release on the link.
    const bool clicked = m_pressed && GetClientRect().Contains(event.GetPosition());
    m_pressed = false;
    if (clicked)
        FollowLink();
}

void CHyperLink::FollowLink() {
    if (m_address.IsEmpty()) {
        wxCommandEvent command(wxEVT_BUTTON, GetId());
        command.SetEventObject(this);
        // Queued, so the parent's handler may close or destroy the window
        // that holds the link.
        if (GetParent())
            GetParent()->GetEventHandler()->AddPendingEvent(command);
        return;
    }
    if (!vexaext::IsOpenableLinkAddress(m_address))
        return;
    if (OpenDocument(m_address))
        SetVisited(true);
}

#include "VexaExt/small/window/ShadeButtonST.h"

#include "platform/gdi.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/dcclient.h>
#include <wx/image.h>

namespace {

wxBitmap BitmapOf(const vexaext::ShadeDib& dib) {
    if (dib.width <= 0 || dib.height <= 0)
        return wxBitmap();
    wxImage image(dib.width, dib.height, false);
    unsigned char* rgb = image.GetData();
    for (int row = 0; row < dib.height; ++row) {
        for (int x = 0; x < dib.width; ++x) {
            const COLORREF colour = dib.ColourAt(x, dib.height - 1 - row);
            unsigned char* pixel = rgb + 3 * (static_cast<size_t>(row) * dib.width + x);
            pixel[0] = GetRValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetBValue(colour);
        }
    }
    return wxBitmap(image);
}

} // namespace

CShadeButtonST::CShadeButtonST() : m_noise(vexaext::ShadeRandom()) {}

CShadeButtonST::~CShadeButtonST() = default;

bool CShadeButtonST::Create(wxWindow* parent, wxWindowID id, const CString& text,
                            const wxPoint& pos, const wxSize& size) {
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE))
        return false;
    m_text = text;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CShadeButtonST::OnPaint, this);
    for (auto type : {wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        Bind(type, &CShadeButtonST::OnMouse, this);
    return true;
}

void CShadeButtonST::SetShade(UINT style, BYTE granularity, BYTE highlight, BYTE coloring,
                              COLORREF colour) {
    const wxSize size = GetSize();
    const std::array<COLORREF, 3> buttonColours = {GetSysColor(COLOR_BTNHIGHLIGHT),
                                                   GetSysColor(COLOR_BTNFACE),
                                                   GetSysColor(COLOR_BTNSHADOW)};
    m_faces = vexaext::MakeShadeButtonFaces(style, size.x, size.y, granularity, highlight,
                                            coloring, colour, buttonColours, m_noise);
    m_normal = BitmapOf(m_faces.normal);
    m_hover = BitmapOf(m_faces.hover);
    m_pressed = BitmapOf(m_faces.pressed);
    Refresh();
}

void CShadeButtonST::SetWindowText(const CString& text) {
    m_text = text;
    Refresh();
}

void CShadeButtonST::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ENTER_WINDOW) {
        m_inside = true;
    } else if (type == wxEVT_LEAVE_WINDOW) {
        m_inside = false;
        if (m_down && HasCapture())
            ReleaseMouse();
        m_down = false;
    } else if (type == wxEVT_LEFT_DOWN) {
        m_down = true;
        if (!HasCapture())
            CaptureMouse();
    } else if (type == wxEVT_LEFT_UP) {
        const bool clicked = m_down && GetClientRect().Contains(event.GetPosition());
        m_down = false;
        if (HasCapture())
            ReleaseMouse();
        if (clicked) {
            wxCommandEvent click(wxEVT_BUTTON, GetId());
            click.SetEventObject(this);
            ProcessWindowEvent(click);
        }
    }
    Refresh();
    event.Skip();
}

void CShadeButtonST::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxBitmap& face = m_down ? m_pressed : m_inside ? m_hover : m_normal;
    const wxSize size = GetClientSize();
    if (face.IsOk()) {
        dc.DrawBitmap(face, 0, 0);
    } else {
        dc.SetBrush(GetBackgroundColour());
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, size.x, size.y);
    }
    dc.SetPen(wxPen(wxColour(128, 128, 128)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetBackgroundMode(wxTRANSPARENT);
    const int shift = m_down ? 1 : 0;
    dc.DrawLabel(WxFromCString(m_text), wxRect(shift, shift, size.x, size.y),
                 wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
}

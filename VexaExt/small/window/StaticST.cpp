#include "VexaExt/small/window/StaticST.h"

#include "VexaExt/small/StaticSTLayout.h"
#include "platform/gdi.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/imaglist.h>

namespace {

wxColour WxColour(COLORREF colour) {
    return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The palette image as the screen shows it, rows top-down.
wxImage ImageOf(const vexaext::ShadeDib& dib) {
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
    return image;
}

} // namespace

CStaticST::CStaticST()
    : m_textColour(GetSysColor(COLOR_BTNTEXT)), m_noise(vexaext::ShadeRandom()) {}

CStaticST::~CStaticST() = default;

bool CStaticST::Create(wxWindow* parent, wxWindowID id, const CString& text, const wxPoint& pos,
                       const wxSize& size, DWORD style) {
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE))
        return false;
    m_text = text;
    m_style = style;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CStaticST::OnPaint, this);
    return true;
}

void CStaticST::SetFont(wxFont* font, BOOL redraw) {
    m_font = font;
    if (redraw)
        Refresh();
}

void CStaticST::SetTextColor(COLORREF colour) {
    m_textColour = colour;
    Refresh();
}

void CStaticST::SetGradientColor(COLORREF first, COLORREF second, COLORREF third) {
    m_gradient = {first, second, third};
}

void CStaticST::SetImageDrawn(wxImageList* images, int index, POINT position) {
    m_images = images;
    m_imageIndex = index;
    m_imagePosition = position;
    Refresh();
}

void CStaticST::SetShade(UINT type, BYTE granularity, BYTE, BYTE coloring, COLORREF colour) {
    const wxSize size = GetSize();
    m_background = vexaext::MakeShadeDib(type, size.x, size.y, granularity, coloring, colour,
                                         m_gradient, m_noise);
    m_backgroundBitmap = m_background.width > 0 && m_background.height > 0
                             ? wxBitmap(ImageOf(m_background))
                             : wxBitmap();
    Refresh();
}

void CStaticST::SetWindowText(const CString& text) {
    m_text = text;
    Refresh();
}

void CStaticST::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (m_backgroundBitmap.IsOk())
        dc.DrawBitmap(m_backgroundBitmap, 0, 0);
    const wxSize size = GetClientSize();
    const vexaext::StaticSTLayout layout = vexaext::LayOutStaticST({0, 0, size.x, size.y}, m_style);
    dc.SetFont(m_font ? *m_font : GetFont());
    dc.SetTextForeground(WxColour(m_textColour));
    dc.SetBackgroundMode(wxTRANSPARENT);
    const int align = layout.align == vexaext::StaticSTAlign::Centre  ? wxALIGN_CENTRE_HORIZONTAL
                      : layout.align == vexaext::StaticSTAlign::Right ? wxALIGN_RIGHT
                                                                      : wxALIGN_LEFT;
    const RECT& text = layout.text;
    dc.DrawLabel(WxFromCString(m_text),
                 wxRect(text.left, text.top, text.right - text.left, text.bottom - text.top),
                 align | wxALIGN_CENTRE_VERTICAL);
    if (m_images)
        m_images->Draw(m_imageIndex, dc, layout.image.x, layout.image.y,
                       wxIMAGELIST_DRAW_TRANSPARENT);
}

#include "VexaExt/small/window/PictureBox.h"

#include "platform/paths.h"

#include <wx/dcclient.h>
#include <wx/log.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPictureBox, wxControl);

namespace {

// Each pixel of the box from the picture's pixel under it, as a stretching
// block transfer takes it (wx's own nearest scaling drifts by a row at
// whole multiples).
wxImage StretchNearest(const wxImage& picture, int width, int height) {
    wxImage stretched(width, height, false);
    const int sourceWidth = picture.GetWidth(), sourceHeight = picture.GetHeight();
    const unsigned char* source = picture.GetData();
    unsigned char* target = stretched.GetData();
    for (int y = 0; y < height; ++y) {
        const long sy = static_cast<long>(y) * sourceHeight / height;
        for (int x = 0; x < width; ++x) {
            const long sx = static_cast<long>(x) * sourceWidth / width;
            const unsigned char* from = source + 3 * (sy * sourceWidth + sx);
            unsigned char* to = target + 3 * (static_cast<long>(y) * width + x);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    return stretched;
}

} // namespace

CPictureBox::CPictureBox() = default;
CPictureBox::~CPictureBox() = default;

bool CPictureBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPictureBox::OnPaint, this);
    return true;
}

void CPictureBox::SetBitmap(CString path) {
    m_path = path;
    wxImage picture;
    {
        // A missing or damaged file is not an error to show: the box keeps
        // its picture.
        wxLogNull quiet;
        picture.LoadFile(wxString::FromUTF8(ToFsPath(path)), wxBITMAP_TYPE_BMP);
    }
    if (picture.IsOk()) {
        m_picture = picture;
        m_dimensions = {};
        m_dimensions.bmWidth = picture.GetWidth();
        m_dimensions.bmHeight = picture.GetHeight();
        m_dimensions.bmPlanes = 1;
        m_dimensions.bmBitsPixel = 24;
    }
    Refresh();
}

void CPictureBox::ShowBitmap(wxDC& dc) {
    const wxSize size = GetClientSize();
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (m_path.IsEmpty() || !m_picture.IsOk() || size.x <= 0 || size.y <= 0)
        return;
    // The whole picture over the whole client.
    dc.DrawBitmap(wxBitmap(StretchNearest(m_picture, size.x, size.y)), 0, 0);
}

void CPictureBox::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    ShowBitmap(dc);
}

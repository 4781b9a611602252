// CPictureBox: a picture from a BMP file stretched over the whole client
// area on white. A file that cannot be read leaves the picture shown.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/cstring.h"
#include "platform/gdi/gdi_types.h"

#include <wx/control.h>
#include <wx/image.h>

class wxDC;

class VEXAEXT_API CPictureBox : public wxControl {
public:
    CPictureBox();
    ~CPictureBox() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
    // Remembers the path and shows the file's picture when it can be read.
    void SetBitmap(CString path);
    // Draws what the box shows into a DC of the client's size.
    void ShowBitmap(wxDC& dc);

    const CString& Path() const { return m_path; }
    // The picture's dimensions (0 x 0 before the first readable file).
    BITMAP Dimensions() const { return m_dimensions; }

protected:
    void OnPaint(wxPaintEvent& event);

private:
    CString m_path;
    wxImage m_picture;
    BITMAP m_dimensions{};

    wxDECLARE_DYNAMIC_CLASS(CPictureBox);
};

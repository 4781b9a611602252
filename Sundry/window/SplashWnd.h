// The splash window: a borderless top-level window without title or
// taskbar entry, showing a BMP file at its own size in the middle of the
// screen on the menu colour.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

#include <wx/bitmap.h>
#include <wx/frame.h>

namespace sundry {

class CSplashWnd : public wxFrame {
public:
    explicit CSplashWnd(CString bitmapPath) : m_path(std::move(bitmapPath)) {}
    ~CSplashWnd() override = default;

    // Loads the bitmap and makes the window (not yet shown); FALSE when the
    // file is missing or is no readable BMP.
    virtual BOOL Create();

private:
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_bitmap;
    CString m_path;
};

} // namespace sundry

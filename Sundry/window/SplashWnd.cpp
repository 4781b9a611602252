#include "Sundry/window/SplashWnd.h"
#include "Sundry/Files.h"
#include "Sundry/WindowHelpers.h"
#include "platform/paths.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>

namespace sundry {

BOOL CSplashWnd::Create() {
    if (!PathExists(m_path))
        return FALSE;
    wxImage image;
    {
        wxLogNull quiet; // an unreadable file is an answer, not a message box
        if (!image.LoadFile(wxString::FromUTF8(ToFsPath(m_path)), wxBITMAP_TYPE_BMP))
            return FALSE;
    }
    m_bitmap = wxBitmap(image);
    int screenWidth = 0, screenHeight = 0;
    GetDesktopResolution(screenWidth, screenHeight);
    const wxRect place((screenWidth - image.GetWidth()) / 2, (screenHeight - image.GetHeight()) / 2,
                       image.GetWidth(), image.GetHeight());
    if (!wxFrame::Create(nullptr, wxID_ANY, wxEmptyString, place.GetPosition(), place.GetSize(),
                         wxFRAME_NO_TASKBAR | wxBORDER_NONE))
        return FALSE;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
    Bind(wxEVT_PAINT, &CSplashWnd::OnPaint, this);
    // Made visible at once; GTK settles a frame's size only once it is shown.
    wxFrame::Show();
    SetSize(place);
    return TRUE;
}

void CSplashWnd::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.DrawBitmap(m_bitmap, 0, 0);
}

CWnd* ShowSplashWnd(CString bitmapPath) {
    auto* splash = new CSplashWnd(bitmapPath);
    if (!splash->Create()) {
        delete splash; // no window was made
        return nullptr;
    }
    splash->Show();
    splash->Refresh();
    splash->Update();
    return splash;
}

void ReleaseSplashScreen(CWnd** splash) {
    if (!splash || !*splash)
        return;
    try {
        (*splash)->Destroy();
    } catch (...) {
        // The program goes on without its splash; nothing to report.
    }
    *splash = nullptr;
}

} // namespace sundry

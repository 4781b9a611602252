// Starts wx with the wx backend under the theme the environment names
// (GTK_THEME) and prints, for the window and window-text colours, what the
// layer's GetSysColor answers and what wxSystemSettings reads from GTK:
//   window RRGGBB RRGGBB
//   windowtext RRGGBB RRGGBB
#include "platform/gdi.h"
#include "platform/wx/wx_backend.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/settings.h>

#include <cstdio>

namespace {

void Print(const char* name, int index, wxSystemColour which) {
    COLORREF layer = GetSysColor(index);
    wxColour desktop = wxSystemSettings::GetColour(which);
    std::printf("%s %02X%02X%02X %02X%02X%02X\n", name, GetRValue(layer), GetGValue(layer),
                GetBValue(layer), desktop.Red(), desktop.Green(), desktop.Blue());
}

} // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "theme_probe: wx cannot start (no display?)\n");
        return 1;
    }
    InstallWxBackend();
    Print("window", COLOR_WINDOW, wxSYS_COLOUR_WINDOW);
    Print("windowtext", COLOR_WINDOWTEXT, wxSYS_COLOUR_WINDOWTEXT);
    ReleaseGdiCaches();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

// The program's entry: GTK is asked for X11, because the program places its
// own windows and Wayland lets no client do that, and for no OpenGL, which
// the program never draws with: GDK otherwise loads the system's GL driver
// to choose its visuals, the larger part of the time to the main window.
// Either stays as the user set it. Then wx runs CVexaApp.
// Once every window is gone the engine is detached, so its heaps go back
// before the process ends.
#include "Ledgerly/shell/VexaApp.h"
#include "engine/GRX.h"

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("GDK_BACKEND", "x11", 0);
    ::setenv("GDK_GL", "disable", 0);
    auto* app = new CVexaApp;
    app->SetCommandLine(std::vector<std::string>(argv, argv + argc));
    wxApp::SetInstance(app);
    const int result = wxEntry(argc, argv);
    GRXLibraryDetach();
    return result;
}

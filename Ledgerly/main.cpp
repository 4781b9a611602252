// The program's entry: GTK is asked for X11, because the program places its
// own windows and Wayland lets no client do that; then wx runs CVexaApp.
// Once every window is gone the engine is detached, so its heaps go back
// before the process ends.
#include "Ledgerly/shell/VexaApp.h"
#include "engine/GRX.h"

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("GDK_BACKEND", "x11", 0);
    auto* app = new CVexaApp;
    app->SetCommandLine(std::vector<std::string>(argv, argv + argc));
    wxApp::SetInstance(app);
    const int result = wxEntry(argc, argv);
    GRXLibraryDetach();
    return result;
}

// The program's entry: GTK is asked for X11, because the program places its
// own windows and Wayland lets no client do that; then wx runs CVexaApp.
#include "Ledgerly/shell/VexaApp.h"

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("GDK_BACKEND", "x11", 0);
    auto* app = new CVexaApp;
    app->SetCommandLine(std::vector<std::string>(argv, argv + argc));
    wxApp::SetInstance(app);
    return wxEntry(argc, argv);
}

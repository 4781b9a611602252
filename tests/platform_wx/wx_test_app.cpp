#include "wx_test_app.h"

#include "platform/wx/wx_backend.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <filesystem>

void StartWxTestApp(const char* programName, const std::string& folder) {
    const std::filesystem::path home = std::filesystem::path(folder) / "home";
    std::filesystem::create_directories(home);
    std::filesystem::permissions(home, std::filesystem::perms::owner_all);
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                            "XDG_RUNTIME_DIR", "TMPDIR"})
        ::setenv(var, home.c_str(), 1);
    ::setenv("FONTCONFIG_FILE", HARBINLOW_SOURCE_DIR "/tests/platform/fonts/fonts.conf", 1);
    ::setenv("GTK_THEME", "Adwaita", 1);
    static std::string name;
    name = programName;
    static char* argv[] = {name.data(), nullptr};
    int argc = 1;
    wxApp::SetInstance(new wxApp);
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "wx cannot start (no display?)";
    ASSERT_TRUE(wxTheApp->CallOnInit());
    // Complaints go to the test's output, never into a dialog that waits.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // wx's own checks (the modal-dialog hook reports through them) fail the
    // test instead of opening a dialog.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str(), line) << func << ": " << cond << " " << msg;
    });
    wxInitAllImageHandlers();
    InstallWxBackend();
}

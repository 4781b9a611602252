/*
 * Boots one wxApp inside the test process and drives its events by hand instead of handing control
 * to wx's main loop. StartWxTestApp has to come first, because the pump works on wxTheApp.
 * PumpWxUntil is the core: PumpWxFor gives it a condition that never holds, and RunPeerCommand
 * uses it to keep the windows answering while a worker thread reads the command's pipe.
 */
#include "wx_test_app.h"

#include "platform/wx/wx_backend.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

void StartWxTestApp(const char* programName, const std::string& folder) {
    const std::filesystem::path home = std::filesystem::path(folder) / "home";
    std::filesystem::create_directories(home);
    // XDG_RUNTIME_DIR points here as well, and the XDG rules want that directory open to its owner
    // alone.
    std::filesystem::permissions(home, std::filesystem::perms::owner_all);
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                            "XDG_RUNTIME_DIR", "TMPDIR"})
        ::setenv(var, home.c_str(), 1);
    ::setenv("FONTCONFIG_FILE", HARBINLOW_SOURCE_DIR "/tests/platform/fonts/fonts.conf", 1);
    // The pinned theme, unless the test program chose another one.
    const char* theme = std::getenv("HARBINLOW_TEST_GTK_THEME");
    ::setenv("GTK_THEME", theme != nullptr ? theme : "Adwaita", 1);
    // The toolkit may hold on to the argv pointers, so the string and the array have to outlive
    // this call.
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

bool PumpWxUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is tested before the clock, so one that already holds succeeds even with ms at
    // 0, and it gets one more look after the last sleep.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // With true, a call made while another yield is running returns quietly instead of raising
        // a wx assertion.
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void PumpWxFor(int ms) {
    PumpWxUntil([] { return false; }, ms);
}

std::string RunPeerCommand(const std::string& command) {
    auto output = std::async(std::launch::async, [command] {
        std::string text;
        // The command is wrapped in single quotes for sh, so it must not contain a single quote
        // itself.
        if (FILE* pipe = ::popen(("timeout 10 sh -c '" + command + "'").c_str(), "r")) {
            char buffer[256];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, n);
            ::pclose(pipe);
        }
        return text;
    });
    EXPECT_TRUE(PumpWxUntil(
        [&] { return output.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000))
        << command;
    // If the wait above failed, this still blocks until the worker is done.
    return output.get();
}

// The start-up sequence and the exit, headless: a recorder stands in for the
// windows, the scripted responder for the user.
#include "shell_test_support.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "platform/window/styles.h"

#include <filesystem>

namespace {

using Calls = std::vector<std::string>;

class StartupTest : public ShellTest {
protected:
    BOOL Run(std::vector<std::string> args = {"harbinlow"}) {
        return RunStartup(host, state, args);
    }
    void SetOption(const char* name, const CString& value) {
        Profile().WriteProfileString("Options", name, value);
    }
    void SetOption(const char* name, int value) {
        Profile().WriteProfileInt("Options", name, value);
    }

    RecordingStartupHost host;
    AppState state;
};

bool IsFolder(const CString& path) {
    return std::filesystem::is_directory(path.GetString());
}

TEST_F(StartupTest, RunsItsStepsInOrderAndMakesTheProductAndMakerFolders) {
    ASSERT_TRUE(Run());
    EXPECT_EQ(host.calls,
              (Calls{"about-update box", "update check", "recent files", "document template",
                     "main frame", "show start screen", "show main window", "tip"}));
    EXPECT_TRUE(IsFolder(sundry::SetDirectorySlashTail(sundry::GetAllUsersFolder()) + "Harbinlow"));
    EXPECT_TRUE(IsFolder(sundry::SetDirectorySlashTail(sundry::GetAppDataFolder()) + "BRIMWELL"));
    EXPECT_EQ(GetAppProfile().GetRegistryKey(), "Brimwell");
    EXPECT_EQ(GetAppProfile().GetProfileName(), "Harbinlow T2 2025.2");
    EXPECT_EQ(GetAppCaption(), "Harbinlow T2 2025.2");
    EXPECT_TRUE(state.optionsLoaded);
}

// Step 12: the default return folder and its "Copies" are made only when a
// folder option is empty or names that folder.
TEST_F(StartupTest, TheDefaultReturnFolderIsMadeOnlyWhenAFolderOptionNamesIt) {
    const CString d = GetDefaultReturnFolder();
    CString upper = d + "/";
    upper.MakeUpper();
    const struct {
        const char* name;
        CString saved, netfile;
        bool made;
    } cases[] = {
        {"saved empty", "", "/elsewhere", true},
        {"saved equal", d, "/elsewhere", true},
        {"saved equal with separator, other case", upper, "/elsewhere", true},
        {"netfile empty", "/elsewhere", "", true},
        {"netfile equal", "/elsewhere", d, true},
        {"netfile equal with separator, other case", "/elsewhere", upper, true},
        {"both elsewhere", "/elsewhere", "/third", false},
        {"a folder below it", d + "/Copies", "/third", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShouldCreateDefaultReturnFolder(c.saved, c.netfile, d), c.made) << c.name;
}

TEST_F(StartupTest, AFirstStartMakesTheDefaultReturnFolderAndItsCopies) {
    ASSERT_TRUE(Run());
    EXPECT_TRUE(IsFolder(GetDefaultReturnFolder()));
    EXPECT_TRUE(IsFolder(GetDefaultReturnFolder() + "/Copies"));
    EXPECT_EQ(state.options.savedFolder, GetDefaultReturnFolder());
}

TEST_F(StartupTest, FolderOptionsNamingOtherFoldersMakeNoDefaultFolder) {
    SetOption("Saved Folder", box->Make("returns").c_str());
    SetOption("NETFILE Saved Folder", box->Make("netfile").c_str());
    ASSERT_TRUE(Run());
    EXPECT_FALSE(std::filesystem::exists(GetDefaultReturnFolder().GetString()));
}

TEST_F(StartupTest, TheAboutUpdateBoxShowsOnlyWhileItsOptionIsZero) {
    const struct {
        const char* name;
        int stored; // -1: absent
        bool shown;
    } cases[] = {
        {"absent", -1, true}, {"0", 0, true}, {"1", 1, false}, {"any other number", 7, false}};
    for (const auto& c : cases) {
        Profile().WriteProfileString("Options", nullptr, nullptr);
        if (c.stored >= 0)
            SetOption("About Update Dialog Showing Once", c.stored);
        host = RecordingStartupHost();
        state = AppState();
        ASSERT_TRUE(Run()) << c.name;
        EXPECT_EQ(host.calls.front() == "about-update box", c.shown) << c.name;
    }
}

TEST_F(StartupTest, TheAboutUpdateBoxAnswerIsWrittenAtExit) {
    host.aboutBoxLeaves = 1; // the user unticked "Show this box on Startup"
    ASSERT_TRUE(Run());
    SaveOptionsAtExit(state);
    EXPECT_EQ(Profile().GetProfileInt("Options", "About Update Dialog Showing Once", -1), 1u);
}

// An update being installed ends the start-up; the options of the previous
// run stay exactly as they were.
TEST_F(StartupTest, AnUpdateCheckAnsweringTrueLeavesTheRegistryUnchanged) {
    SetOption("Frame Maximized", 1);
    SetOption("Saved Folder", "/somewhere");
    const std::string before = UserRegistry();
    host.updateAnswer = true;
    EXPECT_FALSE(Run());
    EXPECT_EQ(host.calls, (Calls{"about-update box", "update check"}));
    EXPECT_TRUE(state.exitWithoutSaving);
    SaveOptionsAtExit(state);
    EXPECT_EQ(UserRegistry(), before);
}

TEST_F(StartupTest, AnExitBeforeTheOptionsWereReadWritesNothing) {
    const std::string before = UserRegistry();
    SaveOptionsAtExit(state);
    EXPECT_EQ(UserRegistry(), before);
}

TEST_F(StartupTest, AFrameThatCannotBeMadeEndsTheStartUpWithTheMessage) {
    for (bool templateFails : {true, false}) {
        host = RecordingStartupHost();
        host.templateAnswer = !templateFails;
        host.frameAnswer = false;
        responder.Answer(IDOK);
        EXPECT_FALSE(Run());
        ASSERT_FALSE(responder.MessageBoxes().empty());
        EXPECT_EQ(responder.MessageBoxes().back().text,
                  "Harbinlow could not create its main window.");
        EXPECT_EQ(host.calls.back(), templateFails ? "document template" : "main frame");
    }
}

// Step 16: the start screen, unless the command line names a file that exists.
TEST_F(StartupTest, TheCommandLineOpensAnExistingFileOrShowsTheStartScreen) {
    const std::string existing = box->Write("returns/Maple.t252", "x");
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool opens;
    } cases[] = {
        {"no argument", {"harbinlow"}, false},
        {"a missing file", {"harbinlow", box->Path("returns/missing.t252")}, false},
        {"an existing file", {"harbinlow", existing}, true},
        {"a path outside the code page",
         {"harbinlow", box->Write("returns/\xe4\xb8\xad.t252", "x")},
         false},
    };
    for (const auto& c : cases) {
        host = RecordingStartupHost();
        state = AppState();
        ASSERT_TRUE(Run(c.args)) << c.name;
        const Calls tail(host.calls.end() - (c.opens ? 4 : 3), host.calls.end());
        if (c.opens) {
            EXPECT_EQ(tail, (Calls{"open file", "hide start screen", "show main window", "tip"}))
                << c.name;
            EXPECT_EQ(host.opened, std::vector<CString>{CString(existing.c_str())});
        } else {
            EXPECT_EQ(tail, (Calls{"show start screen", "show main window", "tip"})) << c.name;
            EXPECT_TRUE(host.opened.empty()) << c.name;
        }
    }
}

TEST_F(StartupTest, CommandLinePathsBecomeWindows1252) {
    bool unreadable = true;
    EXPECT_EQ(CommandLinePath({"harbinlow", "/r/caf\xc3\xa9 \xe2\x82\xac.t252"}, &unreadable),
              "/r/caf\xe9 \x80.t252");
    EXPECT_FALSE(unreadable);
    EXPECT_EQ(CommandLinePath({"harbinlow", "/r/\xe4\xb8\xad.t252"}, &unreadable), "");
    EXPECT_TRUE(unreadable);
    EXPECT_EQ(CommandLinePath({"harbinlow"}, &unreadable), "");
    EXPECT_FALSE(unreadable);
}

TEST_F(StartupTest, FrameMaximizedShowsTheFrameMaximised) {
    for (int maximized : {0, 1}) {
        SetOption("Frame Maximized", maximized);
        host = RecordingStartupHost();
        state = AppState();
        ASSERT_TRUE(Run());
        EXPECT_EQ(host.showCommand, maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
}

} // namespace

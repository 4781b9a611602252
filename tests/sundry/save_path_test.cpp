#include "Sundry/Sundry.h"
#include "frame_sandbox.h"
#include "platform/process.h"
#include "platform/responder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace sundry;
namespace fs = std::filesystem;

TEST(SundrySavePathTest, ReturnsStayOutOfTheInstallation) {
    FrameSandbox box;
    const std::string install = box.Make("Programs/Harbinlow");
    box.WriteMachineRegistry(install);
    box.Make("Programs/Other");
    box.Make("Programs/Harbinlow2");
    fs::create_directory_symlink(install, box.Path("shortcut"));
    const std::string programs = box.Path("Programs");
    const struct {
        const char* what;
        std::string path;
        int allowed;
    } cases[] = {
        {"inside", install + "/Return.t252", 0},
        {"inside, other case", programs + "/HARBINLOW/T2Data/return.T252", 0},
        {"inside, through ..", programs + "/Other/../Harbinlow/return.t252", 0},
        {"inside, through a link", box.Path("shortcut/return.t252"), 0},
        {"the folder itself", install, 0},
        {"a sibling folder", programs + "/Harbinlow2/return.t252", 1},
        {"outside", box.Path("home/Documents/return.t252"), 1},
    };
    for (const auto& c : cases) {
        ScriptedResponder responder;
        ResponderScope scope(responder);
        if (!c.allowed)
            responder.Answer(IDOK);
        EXPECT_EQ(CheckFileSavePath(c.path.c_str()), c.allowed) << c.what;
        const auto boxes = responder.MessageBoxes();
        ASSERT_EQ(boxes.size(), c.allowed ? 0u : 1u) << c.what;
        if (c.allowed)
            continue;
        CString lowerInstall = install.c_str(), lowerPath = c.path.c_str();
        lowerInstall.MakeLower();
        lowerPath.MakeLower();
        EXPECT_EQ(boxes[0].text, "Harbinlow has been installed at \"" + lowerInstall +
                                     "\".\n\nPlease do not save your file \"" + lowerPath +
                                     "\" into Harbinlow installation folder.\n\n"
                                     "Choose a different folder such as My Documents, etc.")
            << c.what;
        EXPECT_EQ(boxes[0].type & MB_TYPEMASK, MB_OK);
        EXPECT_TRUE(responder.Failures().empty());
    }
}

TEST(SundrySavePathTest, WithoutAnInstallationEveryPathIsAllowedAndLogged) {
    FrameSandbox box;
    box.WriteMachineRegistry("");
    box.Write("home/.config/harbinlow/Harbinlow.ini", "[Settings]\nTraceLog=1\n");
    const CapturedRun run =
        RunAndCapture({FRAME_PROBE, "savecheck", "/anywhere/return.t252"}, 60000);
    EXPECT_EQ(run.output, "1\n");
    const std::string log = SettingsSandbox::Read(box.TempFolder() + "harbinlow.log");
    EXPECT_NE(log.find("] CheckFileSavePath InstallDir: \n"), std::string::npos) << log;
    EXPECT_NE(log.find("] CheckFileSavePath File Path: /anywhere/return.t252\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("] CheckFileSavePath no installation folder: allowed\n"), std::string::npos)
        << log;
}

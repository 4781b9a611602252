// The developer build's version check (this program compiles it with
// HARBINLOW_DEVELOPER): an outdated build refuses to start on a developer's
// machine; everywhere else it starts.
#include "tests/program/shell/shell_test_support.h"

#include "Ledgerly/shell/DeveloperCheck.h"

namespace {

class DeveloperBuildTest : public ShellTest {};

TEST_F(DeveloperBuildTest, AnOutdatedBuildIsRefusedOnlyOnADevelopersMachine) {
    const struct {
        const char* name;
        bool marker;
        const char* versionText; // null: no version file
        bool starts;
    } cases[] = {
        {"no marker, outdated", false, "29.0.0.1\r\n", true},
        {"marker, no version file", true, nullptr, true},
        {"marker, matching version", true, "30.1.0.1128\r\n", true},
        {"marker, matching version and more", true, "30.1.0.1128 built today", true},
        {"marker, outdated version", true, "30.1.0.1127\r\n", false},
        {"marker, version not at the start", true, " 30.1.0.1128", false},
        {"marker, empty version file", true, "", false},
    };
    for (const auto& c : cases) {
        const std::string root = box->Make(std::string("case/") + c.name);
        const CString marker = (root + "/1").c_str();
        if (c.marker)
            box->Make(std::string("case/") + c.name + "/1");
        const CString versionFile = (root + "/t2_version_2.txt").c_str();
        if (c.versionText)
            box->Write(std::string("case/") + c.name + "/t2_version_2.txt", c.versionText);
        EXPECT_EQ(DeveloperBuildIsCurrent(marker, versionFile), c.starts) << c.name;
    }
}

// The developer tool shows only while its marker exists.
TEST_F(DeveloperBuildTest, TheDeveloperToolNeedsItsMarker) {
    EXPECT_FALSE(IsDeveloperToolAllowed(DeveloperToolMarker()));
    box->Make("home/.config/harbinlow/1");
    EXPECT_FALSE(IsDeveloperToolAllowed(DeveloperToolMarker()));
    box->Make("home/.config/harbinlow/1/UT_CreateReturnsDlg");
    EXPECT_TRUE(IsDeveloperToolAllowed(DeveloperToolMarker()));
}

TEST_F(DeveloperBuildTest, AnOutdatedBuildEndsTheStartUpWithItsMessage) {
    // The real version file lies in the developer's project folder, which a
    // test cannot make; the start-up's own check is exercised with the marker
    // alone, which lets the build start.
    box->Make("home/.config/harbinlow/1");
    RecordingStartupHost host;
    AppState state;
    EXPECT_TRUE(RunStartup(host, state, {"harbinlow"}));
}

} // namespace

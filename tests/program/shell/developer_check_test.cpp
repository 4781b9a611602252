// The developer build's version check, in a build without it: nothing is
// looked at, whatever the marker and the version file say.
#include "shell_test_support.h"

#include "Ledgerly/shell/DeveloperCheck.h"

namespace {

class DeveloperCheckTest : public ShellTest {};

TEST_F(DeveloperCheckTest, OtherBuildsNeverCheck) {
#ifdef HARBINLOW_DEVELOPER
    GTEST_SKIP() << "this is a developer build";
#endif
    const CString marker = box->Make("home/.config/harbinlow/1").c_str();
    const CString versionFile = box->Write("project/t2_version_2.txt", "29.0.0.1").c_str();
    EXPECT_TRUE(DeveloperBuildIsCurrent(marker, versionFile));
}

// The developer tool makes no window in other builds, marker or not.
TEST_F(DeveloperCheckTest, OtherBuildsHaveNoDeveloperTool) {
#ifdef HARBINLOW_DEVELOPER
    GTEST_SKIP() << "this is a developer build";
#endif
    box->Make("home/.config/harbinlow/1/UT_CreateReturnsDlg");
    EXPECT_FALSE(IsDeveloperToolAllowed(DeveloperToolMarker()));
}

TEST_F(DeveloperCheckTest, TheMarkerAndTheVersionFileLieWhereDevelopersKeepThem) {
    EXPECT_EQ(DeveloperMarkerFolder(), CString(box->Path("home/.config/harbinlow/1").c_str()));
    EXPECT_EQ(DeveloperVersionFile(), "/Project 2025/Tax/Installation/Output/t2_version_2.txt");
    EXPECT_EQ(DeveloperToolMarker(),
              CString(box->Path("home/.config/harbinlow/1/UT_CreateReturnsDlg").c_str()));
}

} // namespace

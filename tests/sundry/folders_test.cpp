#include "Sundry/Sundry.h"
#include "frame_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace sundry;
namespace fs = std::filesystem;

TEST(SundryFoldersTest, SpecialFoldersUnderATestHome) {
    FrameSandbox box;
    box.Set("XDG_DATA_HOME", std::nullopt);
    box.Write("home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    box.Set("HARBINLOW_ALLUSERS_DIR", box.Make("shared"));
    const struct {
        const char* what;
        CString folder;
        std::string expected;
    } cases[] = {
        {"application data", GetAppDataFolder(), box.Path("home/.local/share")},
        {"documents", GetMyDocumentsFolder(), box.Path("home/Papers")},
        {"all users", GetAllUsersFolder(), box.Path("shared")},
        {"temporary", GetTempPathA(), box.TempFolder()},
        {"developer project", GetDebugProjectFolder(), "/Project 2025/Tax"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.folder.str(), c.expected) << c.what;

    box.Set("XDG_DATA_HOME", box.Make("data"));
    EXPECT_EQ(GetAppDataFolder().str(), box.Path("data"));

    struct stat st;
    ASSERT_EQ(::stat(box.TempFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(SundryFoldersTest, SystemFacts) {
    EXPECT_EQ(GetOSVersion(), 3);
    const CString system = GetSystemDir();
    EXPECT_TRUE(fs::exists(system.str() + "/libc.so.6")) << system;
    EXPECT_NE(system.Right(1), "/");
    if (!fs::exists("/Project 2025/Tax")) {
        EXPECT_EQ(GetCurrentDrive(), "Z");
    }
}

TEST(SundryFoldersTest, DocumentsTempFolderIsMadeOnFirstUse) {
    FrameSandbox box;
    box.Set("XDG_DOCUMENTS_DIR", box.Path("docs"));
    EXPECT_EQ(GetTempPathEx().str(), box.Path("docs/Harbinlow/tmp/"));
    EXPECT_TRUE(fs::is_directory(box.Path("docs/Harbinlow/tmp")));
    EXPECT_EQ(GetTempPathEx().str(), box.Path("docs/Harbinlow/tmp/"));
}

TEST(SundryFoldersTest, DocumentsTempFolderNeedsAWritableDocumentsFolder) {
    FrameSandbox box;
    box.Set("XDG_DOCUMENTS_DIR", box.Make("docs"));
    fs::permissions(box.Path("docs"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(box.AsPlainUser("docs", [] { return GetTempPathEx().IsEmpty(); }));
    EXPECT_FALSE(fs::exists(box.Path("docs/Harbinlow")));
}

#include "platform/folders.h"

#include "settings_sandbox.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(FoldersTest, XdgFoldersFollowTheEnvironment) {
    SettingsSandbox box;
    std::string home = box.Path("home");
    EXPECT_EQ(GetHomeFolder(), home.c_str());
    EXPECT_EQ(GetUserDataFolder(), (home + "/.local/share").c_str());
    EXPECT_EQ(GetConfigFolder(), (home + "/.config/harbinlow").c_str());
    EXPECT_EQ(GetWindowsFolder(), GetConfigFolder());
    EXPECT_EQ(GetAllUsersDataFolder(), (home + "/.local/share/harbinlow/all-users").c_str());
    EXPECT_EQ(GetDocumentsFolder(), (home + "/Documents").c_str());

    // Unset or relative XDG values fall back to the home folder.
    box.Set("XDG_DATA_HOME", std::nullopt);
    box.Set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(GetUserDataFolder(), (home + "/.local/share").c_str());
    EXPECT_EQ(GetConfigFolder(), (home + "/.config/harbinlow").c_str());

    box.Set("HARBINLOW_ALLUSERS_DIR", box.Path("shared/"));
    EXPECT_EQ(GetAllUsersDataFolder(), box.Path("shared").c_str());
}

TEST(FoldersTest, DocumentsComeFromUserDirs) {
    SettingsSandbox box;
    std::string home = box.Path("home");
    struct Case {
        const char* line;
        std::string expected;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", home + "/Docs"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n  XDG_DOCUMENTS_DIR=\"/srv/papers/\"\n",
         "/srv/papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Files\\\"\"\n", home + "/My \"Files\""},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", home + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK\"\n", home + "/Documents"},
    };
    for (const auto& c : cases) {
        box.Write("home/.config/user-dirs.dirs", c.line);
        EXPECT_EQ(GetDocumentsFolder(), c.expected.c_str()) << c.line;
    }
    box.Set("XDG_DOCUMENTS_DIR", box.Path("env-docs"));
    EXPECT_EQ(GetDocumentsFolder(), box.Path("env-docs").c_str());
}

TEST(FoldersTest, InstallFolderIsTheBuildTreeDuringDevelopment) {
    SettingsSandbox box;
    EXPECT_EQ(GetInstallFolder(), box.Path("install").c_str());
    box.Set("HARBINLOW_INSTALL_DIR", std::nullopt);
    // The test program lives in the build tree, which holds T2Data.
    EXPECT_EQ(std::filesystem::equivalent(GetInstallFolder().GetString(), HARBINLOW_BINARY_DIR),
              true);
}

// An installed program (<prefix>/bin) takes <prefix>/share/harbinlow when
// that holds T2Data, whatever prefix it was installed under.
TEST(FoldersTest, AnInstalledProgramFindsItsDataBesideItsFolder) {
    SettingsSandbox box;
    box.Set("HARBINLOW_INSTALL_DIR", std::nullopt);
    const std::string program = box.Make("prefix/bin") + "/settings_probe";
    std::filesystem::copy_file(SETTINGS_PROBE, program);
    auto installFolder = [&] {
        std::string out;
        if (FILE* pipe = ::popen(("'" + program + "' install-folder").c_str(), "r")) {
            char chunk[512];
            while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe))
                out.append(chunk, n);
            ::pclose(pipe);
        }
        return out;
    };
    const std::string shared = box.Path("prefix/share/harbinlow");
    EXPECT_NE(installFolder(), shared + "\n") << "no data there yet";
    box.Make("prefix/share/harbinlow/T2Data");
    EXPECT_EQ(installFolder(), shared + "\n");
    // Data beside the program itself still comes first.
    box.Make("prefix/bin/T2Data");
    EXPECT_EQ(installFolder(), box.Path("prefix/bin") + "\n");
}

TEST(FoldersTest, InstallFilesAreFoundWhateverTheirCase) {
    SettingsSandbox box;
    std::filesystem::remove(box.Path("install/T2Data"));
    box.Write("install/t2data/Vexa.dat", "[s]\r\n");
    box.Write("outside.dat", "secret");
    std::string found = box.Path("install/t2data/Vexa.dat");
    struct Case {
        const char* relative;
        std::string expected;
    } cases[] = {
        {"T2Data\\Vexa.dat", found},         {"T2DATA/VEXA.DAT", found},
        {"./t2data//vexa.dat", found},       {"T2Data\\Missing.dat", ""},
        {"T2Data\\..\\..\\outside.dat", ""}, {"", box.Path("install")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindInstallFile(c.relative), c.expected.c_str()) << c.relative;
}

TEST(FoldersTest, PrivateTempFolderIsMadeAndRepaired) {
    SettingsSandbox box;
    std::string expected = box.Path("tmp/harbinlow-" + std::to_string(::geteuid()));
    EXPECT_EQ(GetPrivateTempFolder(), (expected + "/").c_str());
    struct stat st {};
    ASSERT_EQ(::lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    ::chmod(expected.c_str(), 0777);
    EXPECT_EQ(GetPrivateTempFolder(), (expected + "/").c_str());
    ::lstat(expected.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(FoldersTest, PrivateTempFolderRefusesALink) {
    SettingsSandbox box;
    std::string target = box.Make("elsewhere");
    std::string link = box.Path("tmp/harbinlow-" + std::to_string(::geteuid()));
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(GetPrivateTempFolder(), "");
    box.Set("TMPDIR", box.Path("no-such-folder"));
    EXPECT_EQ(GetPrivateTempFolder(), "");
}

TEST(FoldersTest, PrivateTempFolderRefusesAnotherOwner) {
    SettingsSandbox box;
    std::string folder = box.Make("tmp/harbinlow-" + std::to_string(::geteuid()));
    if (::geteuid() != 0)
        GTEST_SKIP() << "changing the owner needs root";
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0); // nobody
    EXPECT_EQ(GetPrivateTempFolder(), "");
}

TEST(FoldersTest, SystemFolderHoldsTheCLibrary) {
    CString folder = GetSystemFolder();
    EXPECT_TRUE(IsFile(folder + "/libc.so.6")) << folder.GetString();
}

TEST(FoldersTest, CreateFolderTreeMakesEveryLevel) {
    SettingsSandbox box;
    ASSERT_TRUE(CreateFolderTree(box.Path("a/b/c/").c_str()));
    EXPECT_TRUE(IsFolder(box.Path("a/b/c").c_str()));
    EXPECT_TRUE(CreateFolderTree(box.Path("a/b").c_str())); // already there

    box.Write("file", "x");
    errno = 0;
    EXPECT_FALSE(CreateFolderTree(box.Path("file/sub").c_str()));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(CreateFolderTree(box.Path("file").c_str()));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(IsFolder(box.Path("file").c_str()));
}

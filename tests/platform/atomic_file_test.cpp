#include "platform/atomic_file.h"

#include "settings_sandbox.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Names in the folder other than the expected file: a leftover temporary
// file shows up here.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicFileTest, NewFileIsPrivateAndWhole) {
    SettingsSandbox box;
    std::string path = box.Path("out.txt");
    std::string bytes("line\r\n\0zero", 11);
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), bytes));
    EXPECT_EQ(SettingsSandbox::Read(path), bytes);
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(AtomicFileTest, ReplacingKeepsTheModeUnlessOneIsGiven) {
    SettingsSandbox box;
    std::string path = box.Write("shared.txt", "old");
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), "new"));
    EXPECT_EQ(SettingsSandbox::Read(path), "new");
    EXPECT_EQ(ModeOf(path), 0644u);

    ASSERT_TRUE(WriteFileAtomically(path.c_str(), "newer", 0640));
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(Entries(box.Root()),
              (std::vector<std::string>{"home", "install", "shared.txt", "tmp"}));
}

// A write that fails half way (the file-size limit applies even to root)
// leaves the old file and no temporary file behind.
TEST(AtomicFileTest, FailedWriteKeepsTheOldFile) {
    SettingsSandbox box;
    std::string folder = box.Make("data");
    std::string path = box.Write("data/return.t252", "old contents");

    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = WriteFileAtomically(path.c_str(), std::string(100000, 'x'));
    int error = errno;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(SettingsSandbox::Read(path), "old contents");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"return.t252"});
}

TEST(AtomicFileTest, ImpossibleTargetsFailCleanly) {
    SettingsSandbox box;
    box.Write("plain", "a file");
    box.Make("folder/inside");
    struct Case {
        const char* relative;
        int error;
    } cases[] = {
        {"plain/child.txt", ENOTDIR},  // the folder is a file
        {"missing/child.txt", ENOENT}, // the folder does not exist
        {"folder", EISDIR},            // a folder is in the way
        {"folder/", EISDIR},           // no file name at all
    };
    for (const auto& c : cases) {
        errno = 0;
        EXPECT_FALSE(WriteFileAtomically(box.Path(c.relative).c_str(), "x")) << c.relative;
        EXPECT_EQ(errno, c.error) << c.relative;
    }
    EXPECT_EQ(SettingsSandbox::Read(box.Path("plain")), "a file");
    EXPECT_EQ(Entries(box.Path("folder")), std::vector<std::string>{"inside"});
}

TEST(AtomicFileTest, LinkAtTheTargetIsReplacedNotFollowed) {
    SettingsSandbox box;
    std::string victim = box.Write("victim.txt", "keep me");
    std::string link = box.Path("settings.ini");
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(link.c_str(), "mine"));
    EXPECT_EQ(SettingsSandbox::Read(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(SettingsSandbox::Read(link), "mine");
}

TEST(AtomicFileTest, ProgramNamesBecomeUtf8FileNames) {
    SettingsSandbox box;
    CString path = CString(box.Path("").c_str()) + "r\xe9sum\xe9\\note.txt"; // "résumé\note.txt"
    box.Make("r\xc3\xa9sum\xc3\xa9");
    ASSERT_TRUE(WriteFileAtomically(path, "x"));
    EXPECT_EQ(SettingsSandbox::Read(box.Path("r\xc3\xa9sum\xc3\xa9/note.txt")), "x");
}

#include "Sundry/Sundry.h"
#include "frame_sandbox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

using namespace sundry;
namespace fs = std::filesystem;

TEST(SundryPathTest, SlashTail) {
    const struct {
        const char* path;
        const char* withTail;
        const char* withoutTail;
    } cases[] = {
        {"", "", ""},
        {"/a", "/a/", "/a"},
        {"/a/", "/a/", "/a"},
        {"a\\", "a\\", "a"},     // a Windows separator counts too
        {"/a//", "/a//", "/a/"}, // one separator removed, no more
        {"/", "/", "/"},         // the root stays the root
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetDirectorySlashTail(c.path), c.withTail) << c.path;
        EXPECT_EQ(RemoveDirectorySlashTail(c.path), c.withoutTail) << c.path;
    }
}

// The Windows-only cases; the rest is held against Python's posixpath.
TEST(SundryPathTest, SplittingQuotedAndBackslashPaths) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* fullName;
    } cases[] = {
        {"\"/a/report.final.pdf\"", "\"/a/", "report.final", "report.final.pdf"},
        {"C\\docs\\t2.t252", "C\\docs\\", "t2", "t2.t252"},
        {"/a.b/c", "/a.b/", "c", "c"}, // a dot in the folder is no extension
        {"/a/", "/a/", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileDirectory(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetFullFileName(c.path), c.fullName) << c.path;
    }
}

TEST(SundryPathTest, ValidFileNames) {
    const struct {
        const char* name;
        const char* valid;
    } cases[] = {
        {"My Co. Ltd: 2025/T2", "My_Co_Ltd_2025T2"},
        {"a<b>c|d\"e*f?g\\h", "abcdefgh"},
        {"  ", "__"},
    };
    for (const auto& c : cases) {
        CString name = c.name;
        GetValidFileName(name);
        EXPECT_EQ(name, c.valid) << c.name;
    }
}

TEST(SundryPathTest, AccentedLettersInNames) {
    CString name = "Caf\xE9 \xC9t\xE9.t252"; // Windows-1252 accents
    EXPECT_EQ(IsDialetInFileName(name), 1);
    RemoveDialetFromFileName(name);
    EXPECT_EQ(name, "Caf t.t252");
    EXPECT_EQ(IsDialetInFileName(name), 0);
}

TEST(SundryPathTest, PathExistsWithWildcards) {
    FrameSandbox box;
    const std::string dir = box.Make("returns");
    box.Write("returns/Return [2025].t252", "x");
    box.Write("returns/A.T252", "x");
    box.Write("returns/notes", "x");
    box.Make("returns/empty");
    const struct {
        std::string path;
        int exists;
    } cases[] = {
        {dir + "/Return [2025].t252", TRUE}, // '[' is a plain character
        {dir + "/Return [2025]*", TRUE},
        {dir + "/Return [2]*", FALSE},
        {dir + "/*.t252", TRUE}, // A.T252: without regard to case
        {dir + "/?.t252", TRUE},
        {dir + "/??.t252", FALSE},
        {dir + "/*.pdf", FALSE},
        {dir + "/no*.*", TRUE}, // "notes" has no extension
        {dir + "/*", TRUE},
        {dir + "/empty/*", FALSE},
        {dir + "/e*y/*", FALSE}, // wildcards only in the last component
        {dir + "/empty", TRUE},
        {dir + "/empty/", FALSE}, // a trailing separator
        {dir + "/missing", FALSE},
        {"/", FALSE},
        {"", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathExists(c.path.c_str()), c.exists) << c.path;
}

TEST(SundryPathTest, FolderExistsAlsoForFiles) {
    FrameSandbox box;
    EXPECT_TRUE(FolderExists(box.Make("folder").c_str()));
    EXPECT_TRUE(FolderExists(box.Write("file", "x").c_str()));
    EXPECT_FALSE(FolderExists(box.Path("missing").c_str()));
    EXPECT_FALSE(FolderExists(""));
}

TEST(SundryPathTest, CreateDirMakesEveryLevel) {
    FrameSandbox box;
    const std::string deep = box.Path("x/y/z");
    EXPECT_EQ(CreateDir(deep.c_str()), 0u);
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(CreateDir((deep + "/").c_str()), 0u); // already there

    box.Write("file", "x");
    EXPECT_EQ(CreateDir(box.Path("file/y/z").c_str()), static_cast<unsigned long>(ENOTDIR));
    EXPECT_EQ(CreateDir(box.Path("file").c_str()), static_cast<unsigned long>(EEXIST));
    EXPECT_EQ(CreateDir(""), static_cast<unsigned long>(ENOENT));
}

TEST(SundryPathTest, CreateDirInAReadOnlyFolderGivesItsErrno) {
    FrameSandbox box;
    box.Make("locked");
    fs::permissions(box.Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string deep = box.Path("locked/a/b");
    EXPECT_TRUE(box.AsPlainUser("locked", [&] { return CreateDir(deep.c_str()) == EACCES; }));
    EXPECT_FALSE(fs::exists(box.Path("locked/a")));
}

TEST(SundryPathTest, FindStringInBinary) {
    const struct {
        std::string text;
        std::string data;
        int position;
    } cases[] = {
        {"bc", "abc", 1},
        {"", "abc", 0},
        {"x", "abc", -1},
        {"abc", "ab", -1},
        {"a", "", -1},
        {"", "", -1},
        {std::string("\0z", 2), std::string("ab\0\0z", 5), 3}, // zero bytes count
    };
    for (const auto& c : cases) {
        CByteArray data;
        for (const char b : c.data)
            data.Add(static_cast<BYTE>(b));
        EXPECT_EQ(FindStringInBinary(CString(c.text), data), c.position)
            << c.text << " in " << c.data;
    }
}

#include "Sundry/Sundry.h"
#include "frame_sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace sundry;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const CByteArray& data) {
    return std::string(reinterpret_cast<const char*>(data.GetData()),
                       static_cast<size_t>(data.GetSize()));
}

std::set<std::string> Listed(const char* folder, const char* extension, bool recursive) {
    CStringArray paths;
    paths.Add("left over from before");
    GetFolderFileList(folder, paths, extension, recursive);
    std::set<std::string> set;
    for (int i = 0; i < paths.GetSize(); ++i)
        EXPECT_TRUE(set.insert(paths[i].str()).second) << "twice: " << paths[i];
    return set;
}

} // namespace

TEST(SundryFilesTest, TempNamesAreNamesOnly) {
    FrameSandbox box;
    CString first, second;
    ASSERT_EQ(MakeTempFilename(first, "ps"), 0);
    ASSERT_EQ(MakeTempFilename(second, "ps"), 0);
    EXPECT_EQ(first, second); // nothing was made, so the name is still free
    EXPECT_EQ(first.Left(box.TempFolder().size() + 1), CString(box.TempFolder() + "~"));
    EXPECT_EQ(first.Right(3), ".ps");
    EXPECT_FALSE(fs::exists(first.str()));

    std::ofstream(first.str()) << "taken";
    ASSERT_EQ(MakeTempFilename(second, "ps"), 0);
    EXPECT_NE(second, first);

    CString bare;
    ASSERT_EQ(MakeTempFilename(bare, ""), 0);
    EXPECT_EQ(bare.Find('.', static_cast<int>(box.TempFolder().size())), -1);
}

TEST(SundryFilesTest, TempNamesNeedTheirFolder) {
    FrameSandbox box;
    box.Set("TMPDIR", box.Write("not-a-folder", "x"));
    CString name = "unchanged";
    EXPECT_EQ(MakeTempFilename(name, "ps"), -1);
    EXPECT_EQ(name, "unchanged");

    box.Set("XDG_DOCUMENTS_DIR", box.Path("not-a-folder"));
    EXPECT_EQ(MakeTempFilenameEx(name, "bmp"), -1);

    box.Set("XDG_DOCUMENTS_DIR", box.Path("docs"));
    ASSERT_EQ(MakeTempFilenameEx(name, "bmp"), 0);
    EXPECT_EQ(name.Left(box.Path("docs/Harbinlow/tmp/~").size()),
              CString(box.Path("docs/Harbinlow/tmp/~")));
    EXPECT_TRUE(fs::is_directory(box.Path("docs/Harbinlow/tmp")));
}

TEST(SundryFilesTest, ReadingWholeFiles) {
    FrameSandbox box;
    std::string big(250000, 'x'); // more than two pieces of 102,400 bytes
    big[123456] = '\0';
    const std::string file = box.Write("big.bin", big);

    CByteArray data;
    data.Add('!');
    int error = -1;
    ASSERT_TRUE(ReadBinFileEx(file.c_str(), data, &error));
    EXPECT_EQ(Bytes(data), "!" + big); // appended
    EXPECT_EQ(error, -1);

    EXPECT_EQ(ReadTextFile(file.c_str()).str(), big);                  // zero bytes kept
    EXPECT_EQ(GetFileText(file.c_str()).str(), big.substr(0, 123456)); // ends at the zero

    const std::string missing = box.Path("missing");
    EXPECT_FALSE(ReadBinFileEx(missing.c_str(), data, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(ReadBinFileEx(missing.c_str(), data, nullptr));
    EXPECT_EQ(ReadTextFile(missing.c_str()), "");
    EXPECT_EQ(GetFileText(missing.c_str()), "");
    EXPECT_EQ(GetFileText(box.Make("folder").c_str()), "");
}

TEST(SundryFilesTest, WriteTextFileKeepsBytesAndReplacesWhole) {
    FrameSandbox box;
    const std::string file = box.Path("out/letter.txt");
    box.Make("out");
    ASSERT_TRUE(WriteTextFile("line 1\r\nline 2\n\xE9", file.c_str()));
    EXPECT_EQ(SettingsSandbox::Read(file), "line 1\r\nline 2\n\xE9");
    ASSERT_TRUE(WriteTextFile("short", file.c_str()));
    EXPECT_EQ(SettingsSandbox::Read(file), "short");
    EXPECT_FALSE(WriteTextFile("x", box.Path("missing/folder/file").c_str()));
    EXPECT_FALSE(WriteTextFile("x", ""));
}

TEST(SundryFilesTest, WriteTextFileIntoAReadOnlyFolderKeepsTheOldFile) {
    FrameSandbox box;
    const std::string file = box.Write("locked/return.txt", "old");
    fs::permissions(box.Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(box.AsPlainUser("locked", [&] { return !WriteTextFile("new", file.c_str()); }));
    EXPECT_EQ(SettingsSandbox::Read(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(box.Path("locked")), fs::directory_iterator()),
              1);
}

TEST(SundryFilesTest, WriteTextFileLeavesAReadOnlyFile) {
    FrameSandbox box;
    const std::string file = box.Write("mine/return.txt", "old");
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_TRUE(box.AsPlainUser("mine", [&] { return !WriteTextFile("new", file.c_str()); }));
    EXPECT_EQ(SettingsSandbox::Read(file), "old");
}

TEST(SundryFilesTest, FolderListings) {
    FrameSandbox box;
    const std::string dir = box.Make("list");
    for (const char* name :
         {"A.T252", "a.t2520", "b.t252", "sub/c.t252", "sub/deeper/d.T252", "sub/e.pdf"})
        box.Write(std::string("list/") + name, "x");
    fs::create_directory_symlink("..", box.Path("list/sub/loop.t252")); // a way back up

    EXPECT_EQ(Listed(dir.c_str(), "t252", false),
              (std::set<std::string>{dir + "/A.T252", dir + "/b.t252"}));
    EXPECT_EQ(Listed(dir.c_str(), "T252", true),
              (std::set<std::string>{dir + "/A.T252", dir + "/b.t252", dir + "/sub/c.t252",
                                     dir + "/sub/deeper/d.T252", dir + "/sub/loop.t252"}));
    // Without recursion a sub-folder is an entry like any other.
    EXPECT_EQ(Listed((dir + "/sub/").c_str(), "", false),
              (std::set<std::string>{dir + "/sub/c.t252", dir + "/sub/deeper", dir + "/sub/e.pdf",
                                     dir + "/sub/loop.t252"}));
}

TEST(SundryFilesTest, FolderListingsRefuseTheRootAndNothing) {
    FrameSandbox box;
    for (const std::string& folder :
         std::vector<std::string>{"", "/", "//", box.Path("missing"), box.Write("file", "x")}) {
        CStringArray paths;
        paths.Add("old");
        EXPECT_FALSE(GetFolderFileList(folder.c_str(), paths, "", true)) << folder;
        EXPECT_EQ(paths.GetSize(), 0) << folder;
    }
}

TEST(SundryFilesTest, SizesAndTimes) {
    FrameSandbox box;
    const std::string file = box.Write("return.t252", "12345");
    const struct timespec times[2] = {{1700000000, 0}, {1700000000, 250000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    EXPECT_EQ(GetFileSize(file.c_str()), 5u);
    FILETIME written{};
    ASSERT_TRUE(GetFileWriteTime(file.c_str(), written));
    // 100 ns steps since 1601: the Unix epoch is 11,644,473,600 s later.
    EXPECT_EQ(FileTimeToTicks(written),
              (1700000000ull + 11644473600ull) * 10000000ull + 2500000ull);
    COleDateTime local;
    ASSERT_TRUE(GetFileTime(file.c_str(), local));
    EXPECT_EQ(local.Format("%Y/%m/%d %H:%M:%S"),
              COleDateTime(static_cast<std::time_t>(1700000000)).Format("%Y/%m/%d %H:%M:%S"));

    EXPECT_EQ(GetFileSize(box.Path("missing").c_str()), 0u);
    EXPECT_FALSE(GetFileWriteTime(box.Path("missing").c_str(), written));
    EXPECT_FALSE(GetFileWriteTime(box.Make("folder").c_str(), written));
    EXPECT_FALSE(GetFileTime(box.Path("missing").c_str(), local));
}

TEST(SundryFilesTest, TimesOfAReadOnlyFileAreRefused) {
    FrameSandbox box;
    const std::string file = box.Write("mine/return.t252", "x");
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_TRUE(box.AsPlainUser("mine", [&] {
        FILETIME written{};
        COleDateTime local;
        return !GetFileWriteTime(file.c_str(), written) && !GetFileTime(file.c_str(), local);
    }));
}

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(PathsTest, AppendPathSeparatorAddsOneWhenMissing) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"", ""},   {"/home/a", "/home/a/"}, {"/home/a/", "/home/a/"}, {"data\\", "data\\"},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppendPathSeparator(c.path), c.expected) << c.path;
}

TEST(PathsTest, JoinPathNeverDoublesSeparators) {
    struct Case {
        const char* dir;
        const char* name;
        const char* expected;
    } cases[] = {
        {"", "Vexa.dat", "Vexa.dat"},
        {"/opt/h", "Vexa.dat", "/opt/h/Vexa.dat"},
        {"/opt/h/", "/Vexa.dat", "/opt/h/Vexa.dat"},
        {"/opt/h", "T2Data/Vexa.dat", "/opt/h/T2Data/Vexa.dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.dir, c.name), c.expected) << c.dir << " + " << c.name;
}

TEST(PathsTest, FileSystemNamesAreUtf8WithSlashes) {
    // "Données\Été.t252" in Windows-1252
    CString program("Donn\xe9"
                    "es\\\xc9t\xe9.t252");
    std::string fs = ToFsPath(program);
    EXPECT_EQ(fs, "Donn\xc3\xa9"
                  "es/\xc3\x89t\xc3\xa9.t252");
    EXPECT_EQ(FromFsPath(fs), CString("Donn\xe9"
                                      "es/\xc9t\xe9.t252"));
}

TEST(PathsTest, GetFullPathNameResolvesNamesWithoutTheDisk) {
    std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"/a/b/../c/./d.xls", "/a/c/d.xls"},
        {"/a\\b\\no such.xls", "/a/b/no such.xls"},
        {"/../..", "/"},
        {"x/../y.xls", cwd + "/y.xls"},
        {"/a//b/", "/a/b/"},
    };
    for (const auto& c : cases) {
        char buffer[512];
        LPSTR file = nullptr;
        DWORD n = GetFullPathNameA(c.name, sizeof buffer, buffer, &file);
        EXPECT_EQ(std::string(buffer), c.expected) << c.name;
        EXPECT_EQ(n, c.expected.size()) << c.name;
    }
    char small[4];
    EXPECT_EQ(GetFullPathNameA("/abc/def", sizeof small, small, nullptr), 9u);
    EXPECT_EQ(GetFullPathNameA("", sizeof small, small, nullptr), 0u);
    char buffer[64];
    LPSTR file = nullptr;
    GetFullPathNameA("/dir/name.txt", sizeof buffer, buffer, &file);
    EXPECT_STREQ(file, "name.txt");
}

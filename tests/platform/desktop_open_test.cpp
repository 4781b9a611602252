// Opening documents with the desktop's program: a stand-in xdg-open first
// on PATH records the arguments it was given.
#include "platform/desktop_open.h"

#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DesktopOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        std::ofstream script(m_dir.Path("xdg-open"));
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$OPENER_LOG\"\n"
               << "exit \"${OPENER_EXIT:-0}\"\n";
        script.close();
        ::chmod(m_dir.Path("xdg-open").c_str(), 0700);
        ::setenv("PATH", (m_dir.Path() + ":" + m_oldPath).c_str(), 1);
        ::setenv("OPENER_LOG", m_dir.Path("log").c_str(), 1);
        ::unsetenv("OPENER_EXIT");
    }
    void TearDown() override {
        ::setenv("PATH", m_oldPath.c_str(), 1);
        ::unsetenv("OPENER_LOG");
        ::unsetenv("OPENER_EXIT");
    }
    // The count of arguments, then each argument, one a line; empty when
    // the stand-in never ran.
    std::vector<std::string> Arguments() {
        std::ifstream in(m_dir.Path("log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::remove(m_dir.Path("log").c_str());
        return lines;
    }

    ScratchDir m_dir{"desktop-open"};
    std::string m_oldPath;
};

} // namespace

TEST_F(DesktopOpenTest, WebAddressIsOneArgumentThatNoShellReads) {
    const char* url = "https://example.invalid/a b;touch pwned$(touch pwned2)&x=`id`";
    EXPECT_TRUE(OpenWithDesktop(url));
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(std::ifstream("pwned").good());
    EXPECT_FALSE(std::ifstream("pwned2").good());
}

TEST_F(DesktopOpenTest, FilesOpenByPathInUtf8) {
    std::string file = m_dir.Path("r\xC3\xA9sum\xC3\xA9.pdf");
    std::ofstream(file) << "x";
    CString target = CString::FromUtf8(file);
    EXPECT_TRUE(OpenWithDesktop(target));
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"1", file}));
}

TEST_F(DesktopOpenTest, NameStartingWithDashIsNoOption) {
    char old[4096];
    ASSERT_TRUE(::getcwd(old, sizeof old));
    ASSERT_EQ(::chdir(m_dir.Path().c_str()), 0);
    std::ofstream("-v") << "x";
    bool opened = OpenWithDesktop("-v");
    std::vector<std::string> args = Arguments();
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(args, (std::vector<std::string>{"1", "./-v"}));
}

TEST_F(DesktopOpenTest, RefusedTargetsNeverReachTheOpener) {
    for (const char* target : {"", "javascript:alert(1)", "no-such-file.txt", "smb://host/share",
                               "https://example.invalid/\nsecond line"}) {
        EXPECT_FALSE(OpenWithDesktop(target)) << target;
        EXPECT_TRUE(Arguments().empty()) << target;
    }
}

TEST_F(DesktopOpenTest, OpenerFailureIsReported) {
    ::setenv("OPENER_EXIT", "4", 1);
    EXPECT_FALSE(OpenWithDesktop("https://example.invalid/"));
    EXPECT_EQ(Arguments().size(), 2u);
}

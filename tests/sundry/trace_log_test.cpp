// The trace log is settled once per process, so each case runs the probe
// program (linked with the shared library) as a process of its own.
#include "frame_sandbox.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Probe(std::vector<CString> args) {
    args.insert(args.begin(), FRAME_PROBE);
    const CapturedRun run = RunAndCapture(args, 60000);
    EXPECT_TRUE(run.finished && run.exitCode == 0) << args[1];
    return run.output;
}

std::string LogPath(const FrameSandbox& box) {
    return box.TempFolder() + "harbinlow.log";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Each line without its time stamp; a line without a well-formed stamp is
// kept whole, so it shows in the comparison.
std::vector<std::string> Unstamped(const std::string& log) {
    static const std::regex stamp(R"(^\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\] )");
    std::vector<std::string> lines;
    for (const std::string& line : Lines(log))
        lines.push_back(std::regex_replace(line, stamp, ""));
    return lines;
}

const std::vector<std::string> kLoadLines = {
    "----------------------------- ",
    "CSundryApp Started",
    "CSundryApp::InitInstance Starting",
    "CSundryApp::InitInstance done",
};

void Seed(const FrameSandbox& box, const std::string& text) {
    fs::create_directories(box.TempFolder());
    fs::permissions(box.TempFolder(), fs::perms::owner_all);
    std::ofstream(LogPath(box), std::ios::binary) << text;
}

} // namespace

TEST(SundryTraceLogTest, LoadingStartsAFreshLog) {
    FrameSandbox box;
    box.WriteSettings("[Settings]\r\nTraceLog=1\r\n");
    Seed(box, "old run\n");
    Probe({"nothing"});
    EXPECT_EQ(Unstamped(SettingsSandbox::Read(LogPath(box))), kLoadLines);
    struct stat st;
    ASSERT_EQ(::lstat(LogPath(box).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(SundryTraceLogTest, LinesOfTheCallers) {
    FrameSandbox box;
    box.WriteSettings("[Settings]\nTraceLog=1\n");
    const struct {
        std::vector<CString> call;
        std::vector<std::string> written; // after the load lines
    } cases[] = {
        {{"CMainFrame::Verify", "one\r\ntwo\nthree"}, {"CMainFrame::Verify one||two|three"}},
        {{"two\nlines", "a\nb"}, {"two", "lines a|b"}}, // the source is written as it is
        {{"CBeginningDlg::LoadList", "count", "-5"}, {"CBeginningDlg::LoadList count -5"}},
        {{"", ""}, {" "}}, // "] " and the blank between source and text
    };
    for (const auto& c : cases) {
        std::vector<CString> args = c.call;
        args.insert(args.begin(), "log");
        EXPECT_EQ(Probe(args), "1\n");
        std::vector<std::string> expected = kLoadLines;
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        const std::string log = SettingsSandbox::Read(LogPath(box));
        EXPECT_EQ(Unstamped(log), expected); // a fresh log each run
        EXPECT_EQ(log.back(), '\n');
    }
}

TEST(SundryTraceLogTest, OnlyTheValueOneSwitchesTracingOn) {
    const struct {
        const char* settings; // nullptr: no settings file
        bool on;
    } cases[] = {
        {"[Settings]\nTraceLog=1\n", true},
        {"[settings]\ntracelog = 01\n", true}, // names without regard to case; atoi
        {"[Settings]\nTraceLog=1 (on)\n", true},
        {"[Settings]\nTraceLog=0\n", false},
        {"[Settings]\nTraceLog=true\n", false},
        {"[Settings]\nTraceLog=\n", false},
        {"[Settings]\nTraceLog=2\n", false},
        {"[Sundry]\nTraceLog=1\n", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        FrameSandbox box;
        if (c.settings)
            box.WriteSettings(c.settings);
        Seed(box, "seeded\n");
        const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, LogPath(box).c_str(), old, 0), 0);

        EXPECT_EQ(Probe({"log", "source", "text"}), c.on ? "1\n" : "0\n")
            << (c.settings ? c.settings : "no file");
        struct stat st;
        ASSERT_EQ(::stat(LogPath(box).c_str(), &st), 0);
        if (c.on) {
            EXPECT_EQ(Unstamped(SettingsSandbox::Read(LogPath(box))).size(), 5u) << c.settings;
        } else {
            EXPECT_EQ(SettingsSandbox::Read(LogPath(box)), "seeded\n")
                << (c.settings ? c.settings : "no file");
            EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
        }
    }
}

TEST(SundryTraceLogTest, ChangingTheSwitchMidRunChangesNothing) {
    FrameSandbox box;
    box.WriteSettings("[Settings]\nTraceLog=1\n");
    EXPECT_EQ(Probe({"flip", "0"}), "1\n1\n");
    EXPECT_EQ(Unstamped(SettingsSandbox::Read(LogPath(box))).size(), 6u);

    FrameSandbox off;
    off.WriteSettings("[Settings]\nTraceLog=0\n");
    EXPECT_EQ(Probe({"flip", "1"}), "0\n0\n");
    EXPECT_FALSE(fs::exists(LogPath(off)));
}

TEST(SundryTraceLogTest, TwoThreadsLeaveWholeLines) {
    FrameSandbox box;
    box.WriteSettings("[Settings]\nTraceLog=1\n");
    EXPECT_EQ(Probe({"threads", "1000"}), "2000\n");
    const std::string log = SettingsSandbox::Read(LogPath(box));
    ASSERT_EQ(log.back(), '\n');
    const std::vector<std::string> lines = Lines(log);
    ASSERT_EQ(lines.size(), 2004u);
    const std::regex whole(R"(^\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\] (first|second) line \d+$)");
    int threadLines = 0;
    for (size_t i = 4; i < lines.size(); ++i)
        threadLines += std::regex_match(lines[i], whole);
    EXPECT_EQ(threadLines, 2000);
}

TEST(SundryTraceLogTest, ALinkAtTheLogPathLeavesItsTargetAlone) {
    FrameSandbox box;
    box.WriteSettings("[Settings]\nTraceLog=1\n");
    const std::string target = box.Write("victim.txt", "precious\n");
    fs::create_directories(box.TempFolder());
    fs::create_symlink(target, LogPath(box));
    Probe({"nothing"});
    EXPECT_EQ(SettingsSandbox::Read(target), "precious\n");
    EXPECT_FALSE(fs::is_symlink(LogPath(box)));
    EXPECT_EQ(Unstamped(SettingsSandbox::Read(LogPath(box))), kLoadLines);
}

TEST(SundryTraceLogTest, AnUnsafeTemporaryFolderGetsNoLog) {
    FrameSandbox box;
    box.WriteSettings("[Settings]\nTraceLog=1\n");
    const std::string elsewhere = box.Make("elsewhere");
    fs::create_directory_symlink(elsewhere,
                                 box.Path("tmp/harbinlow-" + std::to_string(::geteuid())));
    EXPECT_EQ(Probe({"log", "source", "text"}), "0\n");
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST(SundryTraceLogTest, AForeignTemporaryFolderGetsNoLog) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    FrameSandbox box;
    box.WriteSettings("[Settings]\nTraceLog=1\n");
    const std::string folder = box.Make("tmp/harbinlow-0");
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    EXPECT_EQ(Probe({"log", "source", "text"}), "0\n");
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(SundryTraceLogTest, WithoutAnInstallationTheSwitchComesFromTheWindowsFolder) {
    FrameSandbox box;
    box.WriteMachineRegistry("");
    box.WriteSettings("[Settings]\nTraceLog=1\n"); // no longer the installation's
    EXPECT_EQ(Probe({"log", "source", "text"}), "0\n");
    box.Write("home/.config/harbinlow/Harbinlow.ini", "[Settings]\nTraceLog=1\n");
    EXPECT_EQ(Probe({"log", "source", "text"}), "1\n");
}

TEST(SundryTraceLogTest, TheCurrentFolderIsNeverRead) {
    FrameSandbox box;
    box.WriteMachineRegistry("");
    const std::string here = box.Make("here");
    box.Write("here/Harbinlow.ini", "[Settings]\nTraceLog=1\n");
    Process probe;
    ProcessOptions options;
    options.workingDirectory = here.c_str();
    options.output = ProcessStream::Capture;
    ASSERT_TRUE(probe.Start({FRAME_PROBE, "log", "source", "text"}, options));
    ASSERT_EQ(probe.Wait(60000), ProcessWait::Finished);
    EXPECT_EQ(probe.Output(), "0\n");
    EXPECT_FALSE(fs::exists(here + "/harbinlow.log"));
}

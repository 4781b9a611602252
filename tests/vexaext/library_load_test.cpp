// The library's load and unload: string table, registered messages and
// trace lines. Loading happens once per process, so the checks run probe
// programs linked with the shared library and with its static twin.
#include "VexaExt/frame/LibraryMessages.h"
#include "platform/process.h"
#include "platform/string_table.h"
#include "platform/window/message_queue.h"
#include "tests/sundry/frame_sandbox.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::vector<std::string> Probe(const char* program, std::vector<CString> args) {
    args.insert(args.begin(), program);
    const CapturedRun run = RunAndCapture(args, 60000);
    EXPECT_TRUE(run.finished && run.exitCode == 0) << program << " " << args[1];
    return Lines(run.output);
}

// The trace log's lines without their time stamps.
std::vector<std::string> LogLines(const FrameSandbox& box) {
    static const std::regex stamp(R"(^\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\] )");
    std::vector<std::string> lines;
    for (const std::string& line : Lines(SettingsSandbox::Read(box.TempFolder() + "harbinlow.log")))
        lines.push_back(std::regex_replace(line, stamp, ""));
    return lines;
}

constexpr const char* kLibraryString = "Failed to create inplace editor!";

TEST(VexaExtLibraryTest, ItsStringsStandBehindTheProgramsOwn) {
    for (const char* probe : {VEXAEXT_PROBE, VEXAEXT_STATIC_PROBE}) {
        const std::vector<std::string> lines = Probe(probe, {"strings"});
        ASSERT_EQ(lines.size(), 4u) << probe;
        EXPECT_EQ(lines[0], "The program's string 1") << probe;
        EXPECT_EQ(lines[1], kLibraryString) << probe;
        EXPECT_EQ(lines[3], kLibraryString) << probe; // once the program's table is gone
    }
    // The shared library registered its table first, yet stands behind.
    const std::vector<std::string> shared = Probe(VEXAEXT_PROBE, {"strings"});
    ASSERT_EQ(shared.size(), 4u);
    EXPECT_LT(shared[2].find("VexaExt "), shared[2].find("VexaExtProbe ")) << shared[2];

    CString text;
    EXPECT_TRUE(LoadStringFromModule("VexaExt", 1, text));
    EXPECT_EQ(text, kLibraryString);
}

TEST(VexaExtLibraryTest, ItsMessagesAreRegisteredOnceWhenItLoads) {
    const std::vector<std::string> shared = Probe(VEXAEXT_PROBE, {"messages"});
    ASSERT_EQ(shared.size(), 3u);
    const unsigned first = std::stoul(shared[0]), dateTime = std::stoul(shared[1]),
                   hyperlink = std::stoul(shared[2]);
    EXPECT_GE(dateTime, 0xC000u);
    EXPECT_LT(dateTime, first); // before the program's own first one
    EXPECT_LT(hyperlink, first);
    EXPECT_NE(dateTime, hyperlink);

    // The static twin registers them when they are first needed.
    const std::vector<std::string> twin = Probe(VEXAEXT_STATIC_PROBE, {"messages"});
    ASSERT_EQ(twin.size(), 3u);
    EXPECT_GT(std::stoul(twin[1]), std::stoul(twin[0]));

    const UINT registered = vexaext::DateTimeEditMessage();
    EXPECT_EQ(registered, RegisterWindowMessage("WM_DATETIME_EDIT"));
    vexaext::RegisterLibraryMessages();
    EXPECT_EQ(vexaext::DateTimeEditMessage(), registered);
    EXPECT_EQ(vexaext::HyperlinkClickedMessage(), RegisterWindowMessage("WM_XHYPERLINK_CLICKED"));
    EXPECT_NE(vexaext::HyperlinkClickedMessage(), registered);
}

TEST(VexaExtLibraryTest, LoadAndUnloadAreTraced) {
    FrameSandbox box;
    box.WriteSettings("[Settings]\r\nTraceLog=1\r\n");
    Probe(VEXAEXT_PROBE, {"log", "working"});
    const std::vector<std::string> expected = {
        "----------------------------- ",
        "CSundryApp Started",
        "CSundryApp::InitInstance Starting",
        "CSundryApp::InitInstance done",
        "VexaExt Loaded",
        "probe working",
        "VexaExt Unloaded",
    };
    EXPECT_EQ(LogLines(box), expected);

    // The static twin is no loaded library: no lines of its own.
    Probe(VEXAEXT_STATIC_PROBE, {"log", "working"});
    EXPECT_EQ(LogLines(box), std::vector<std::string>{"probe working"});
}

TEST(VexaExtLibraryTest, NothingIsTracedWhenTracingIsOff) {
    FrameSandbox box;
    box.WriteSettings("[Settings]\r\nTraceLog=0\r\n");
    EXPECT_EQ(Probe(VEXAEXT_PROBE, {"log", "working"}), std::vector<std::string>{"0"});
    EXPECT_TRUE(LogLines(box).empty());
}

} // namespace

#include "Sundry/Sundry.h"
#include "frame_sandbox.h"
#include "platform/process.h"
#include "platform/responder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

using namespace sundry;
namespace fs = std::filesystem;

namespace {

// A runtime tree whose java does nothing.
std::string FakeRuntime(const FrameSandbox& box, const std::string& home) {
    const std::string java = box.Write(home + "/bin/java", "#!/bin/sh\nexit 0\n");
    fs::permissions(java, fs::perms::owner_all);
    return java;
}

std::string RealJavaOnPath() {
    const CapturedRun which = RunAndCapture({"sh", "-c", "command -v java"}, 60000);
    if (which.output.empty())
        return {};
    char real[PATH_MAX];
    return ::realpath(which.output.substr(0, which.output.find('\n')).c_str(), real) ? real : "";
}

constexpr const char* kNotFound =
    "Java Runtime Environment(JRE) 32 bit is not found.\n\n"
    "Click OK button to download Java, then double click the downloaded file to Install.\n\n"
    "Try again after the Java installation.";

} // namespace

TEST(SundryJavaTest, TheSystemRuntimeIsFoundFirst) {
    const std::string java = RealJavaOnPath();
    if (java.empty())
        GTEST_SKIP() << "no java on PATH";
    FrameSandbox box;
    FakeRuntime(box, "jre"); // a private runtime too: the registered one wins
    box.WriteMachineRegistry(box.Install(),
                             "key \"Software\\\\brimwell\\\\OpenJRE\"\nvalue \"INSTALLDIR\" sz \"" +
                                 box.Path("jre") + "\"\n");
    ScriptedResponder responder;
    ResponderScope scope(responder);
    CString version, library;
    EXPECT_EQ(GetJavaHomePath(&version, &library).str(), java);
    const std::string home = java.substr(0, java.size() - std::string("/bin/java").size());
    EXPECT_EQ(GetJREHomePath(0).str(), home);
    EXPECT_TRUE(std::regex_match(version.str(), std::regex(R"(\d+(\.\d+)*)"))) << version;
    EXPECT_EQ(library.str(), home + "/lib/server/libjvm.so");
    EXPECT_TRUE(responder.Requests().empty());
}

TEST(SundryJavaTest, PrivateRuntimes) {
    const struct {
        const char* what;
        bool named;       // the OpenJRE key names the tree
        const char* tree; // where the tree is
    } cases[] = {
        {"named by the registry", true, "somewhere/OpenJRE"},
        {"beside the installation", false, "OpenJRE"},
    };
    for (const auto& c : cases) {
        FrameSandbox box;
        box.Set("PATH", "");
        const std::string java = FakeRuntime(box, c.tree);
        box.WriteMachineRegistry(
            box.Install(),
            c.named ? "key \"Software\\\\brimwell\\\\OpenJRE\"\nvalue \"INSTALLDIR\" sz \"" +
                          box.Path(c.tree) + "\"\n"
                    : "");
        ScriptedResponder responder;
        ResponderScope scope(responder);
        CString version = "unchanged";
        EXPECT_EQ(GetJavaHomePath(&version).str(), java) << c.what;
        EXPECT_EQ(version, "unchanged") << c.what;
        EXPECT_TRUE(responder.Requests().empty()) << c.what;
    }
}

TEST(SundryJavaTest, NoRuntimeAtAll) {
    for (const int answer : {IDOK, IDCANCEL}) {
        FrameSandbox box;
        box.Set("PATH", "");
        box.WriteSettings("[Sundry]\nJavaDownloadPage=https://example.invalid/java\n");
        ScriptedResponder responder;
        ResponderScope scope(responder);
        responder.Answer(answer);
        EXPECT_EQ(GetJavaHomePath(), "");
        const auto boxes = responder.MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, kNotFound);
        EXPECT_EQ(boxes[0].type & MB_TYPEMASK, MB_OKCANCEL);
        EXPECT_EQ(responder.OpenedDocuments(),
                  answer == IDOK ? std::vector<CString>{"https://example.invalid/java"}
                                 : std::vector<CString>{});
        EXPECT_TRUE(responder.Failures().empty());
    }
}

TEST(SundryJavaTest, EveryPathTriedIsLoggedInOrder) {
    FrameSandbox box;
    box.Set("PATH", "");
    const std::string install = box.Make("Programs/Harbinlow");
    box.WriteMachineRegistry(install);
    box.Write("Programs/Harbinlow/Harbinlow.ini", "[Settings]\nTraceLog=1\n");
    const CapturedRun run = RunAndCapture({FRAME_PROBE, "java"}, 60000);
    EXPECT_EQ(run.output, "\n");
    const std::string log = SettingsSandbox::Read(box.TempFolder() + "harbinlow.log");
    std::vector<std::string> sources;
    const std::regex line(
        R"(\] (\S+(?: 64 bit path| JavaHomePath1| OpenJRE path| Current OpenJRE path)) ?(.*))");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        sources.push_back((*it)[1].str() + "=" + (*it)[2].str());
    EXPECT_EQ(sources,
              (std::vector<std::string>{
                  "::GetJavaHomePath JavaHomePath1=",
                  "CMainFrame::RunSubmitProgram 64 bit path=",
                  "::GetJavaHomePath OpenJRE path=",
                  "::GetJavaHomePath Current OpenJRE path=" + box.Path("Programs/OpenJRE/bin/java"),
              }));
}

/*
 * Starts real Unix programs and checks what comes back: exit codes, captured or redirected output,
 * start errors, timeouts and the fate of a program that is let go. The usual path is Start, then
 * Wait, then the exit code and the output, which are final only once the program has ended.
 * RunAndCapture covers that path in one call and returns a record of the result. Two tests start
 * the same Process again, and nothing of the earlier run may show up in the later one.
 */
#include "platform/process.h"
#include "platform/syserr.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The script stays one argument, so its quotes, pipes and redirections are handled by sh and not
// by Process.
std::vector<CString> Shell(const char* script) {
    return {"/bin/sh", "-c", script};
}

// A file that cannot be opened gives an empty string, so the comparison with the expected text
// fails.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(ProcessTest, ExitCodesComeBack) {
    struct Case {
        std::vector<CString> argv;
        DWORD code;
    };
    // A program ended by a signal reports 128 plus the signal's number. $$ is the shell's own id,
    // so the shell ends itself with SIGTERM, 15, and the code is 143.
    const Case cases[] = {
        {{"/bin/true"}, 0},     {{"/bin/false"}, 1},
        {{"true"}, 0}, // looked up in PATH
        {Shell("exit 42"), 42}, {Shell("kill -TERM $$"), 128 + SIGTERM},
    };
    for (const Case& c : cases) {
        Process p;
        ASSERT_TRUE(p.Start(c.argv)) << c.argv.back().str();
        EXPECT_EQ(p.Wait(INFINITE), ProcessWait::Finished) << c.argv.back().str();
        EXPECT_FALSE(p.IsRunning());
        EXPECT_EQ(p.ExitCode(), c.code) << c.argv.back().str();
    }
}

// Arguments reach the program one by one, untouched by any shell, and the
// program's Windows-1252 text arrives as UTF-8.
TEST(ProcessTest, ArgumentsPassUninterpreted) {
    // The "sh" after the script becomes $0, so "$@" begins at "a b". printf repeats its format for
    // each argument, so a split, dropped or expanded one would show in the brackets.
    CapturedRun run = RunAndCapture({"/bin/sh", "-c", "printf '[%s]' \"$@\"", "sh", "a b", "$HOME",
                                     "x;y`id`", "\"q\"", "", "Soci\xE9t\xE9"});
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.output, "[a b][$HOME][x;y`id`][\"q\"][][Soci\xC3\xA9t\xC3\xA9]");
}

TEST(ProcessTest, CapturesBothStreamsApartOrJoined) {
    ProcessOptions apart;
    apart.output = ProcessStream::Capture;
    apart.error = ProcessStream::Capture;
    Process p;
    ASSERT_TRUE(p.Start(Shell("echo out; echo err >&2; echo more"), apart));
    ASSERT_EQ(p.Wait(INFINITE), ProcessWait::Finished);
    EXPECT_EQ(p.Output(), "out\nmore\n");
    EXPECT_EQ(p.ErrorOutput(), "err\n");

    ProcessOptions joined;
    joined.output = ProcessStream::Capture;
    joined.error = ProcessStream::ToOutput;
    // The finished Process is started again: the exact comparisons below fail if text of the first
    // run is still held.
    ASSERT_TRUE(p.Start(Shell("echo out; echo err >&2"), joined));
    ASSERT_EQ(p.Wait(INFINITE), ProcessWait::Finished);
    EXPECT_EQ(p.Output(), "out\nerr\n");
    EXPECT_EQ(p.ErrorOutput(), "");
}

// More than a pipe holds: the wait must read while the program writes.
TEST(ProcessTest, LargeOutputDoesNotStallTheProgram) {
    // The limit turns a stalled pipe into a failed check instead of a test that hangs.
    CapturedRun run = RunAndCapture(Shell("head -c 3000000 /dev/zero | tr '\\000' x"), 60000);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.output.size(), 3000000u);
    EXPECT_EQ(run.output.find_first_not_of('x'), std::string::npos);
}

TEST(ProcessTest, WorkingFolderAndFileRedirection) {
    ScratchDir dir("process");
    ProcessOptions options;
    options.workingDirectory = CString::FromUtf8(dir.Path());
    options.output = ProcessStream::File;
    options.outputFile = CString::FromUtf8(dir.Path("out.txt"));
    options.error = ProcessStream::File;
    options.errorFile = CString::FromUtf8(dir.Path()) + "\\err.txt"; // as Windows data spells it
    {
        // The inner block closes the stream, so the old line is on disk before the program starts.
        std::ofstream old(dir.Path("out.txt"));
        old << "old content that must go away\n";
    }
    Process p;
    ASSERT_TRUE(p.Start(Shell("pwd; echo oops >&2"), options));
    ASSERT_EQ(p.Wait(INFINITE), ProcessWait::Finished);
    // One comparison proves two things: pwd ran in the chosen folder, and the file was emptied
    // rather than appended to.
    EXPECT_EQ(ReadWholeFile(dir.Path("out.txt")), dir.Path() + "\n");
    EXPECT_EQ(ReadWholeFile(dir.Path("err.txt")), "oops\n");

    options.output = ProcessStream::Null;
    ASSERT_TRUE(p.Start(Shell("echo gone"), options));
    ASSERT_EQ(p.Wait(INFINITE), ProcessWait::Finished);
    // echo reports a failed write in its exit code, so 0 shows that the discarded stream was still
    // writable.
    EXPECT_EQ(p.ExitCode(), 0u);
}

TEST(ProcessTest, StartFailuresAreReported) {
    ScratchDir dir("process");
    struct Case {
        const char* what;
        std::vector<CString> argv;
        ProcessOptions options;
        DWORD error;
    };
    ProcessOptions missingFolder;
    missingFolder.workingDirectory = CString::FromUtf8(dir.Path("missing"));
    ProcessOptions missingOutputFolder;
    missingOutputFolder.output = ProcessStream::File;
    missingOutputFolder.outputFile = CString::FromUtf8(dir.Path("missing/out.txt"));
    const Case cases[] = {
        {"missing program", {"/no/such/program"}, {}, ERROR_FILE_NOT_FOUND},
        {"missing program in PATH", {"no-such-program-anywhere"}, {}, ERROR_FILE_NOT_FOUND},
        {"empty argument vector", {}, {}, ERROR_INVALID_PARAMETER},
        {"missing working folder", {"/bin/true"}, missingFolder, ERROR_FILE_NOT_FOUND},
        {"output in a missing folder", {"/bin/true"}, missingOutputFolder, ERROR_FILE_NOT_FOUND},
        {"a folder is no program", {"/"}, {}, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        Process p;
        // Cleared first, so that the code left by an earlier case cannot pass for this one's.
        SetLastError(0);
        EXPECT_FALSE(p.Start(c.argv, c.options)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        EXPECT_EQ(p.Wait(0), ProcessWait::Failed) << c.what;
    }
}

TEST(ProcessTest, TimeoutThenTerminate) {
    Process p;
    ASSERT_TRUE(p.Start({"/bin/sleep", "30"}));
    EXPECT_EQ(p.Wait(50), ProcessWait::Timeout);
    EXPECT_TRUE(p.IsRunning());
    EXPECT_EQ(p.ExitCode(), STILL_ACTIVE);
    // Wait(0) right after this must already see the end. The code is the 7 passed in, not 128 plus
    // a signal, and a second Terminate cannot replace it.
    EXPECT_TRUE(p.Terminate(7));
    EXPECT_EQ(p.Wait(0), ProcessWait::Finished);
    EXPECT_EQ(p.ExitCode(), 7u);
    EXPECT_FALSE(p.Terminate(9));
    EXPECT_EQ(p.ExitCode(), 7u);

    // exec puts sleep in the shell's place, so no child is left holding the pipe when time runs
    // out. Text written before the limit is still returned.
    CapturedRun run = RunAndCapture(Shell("echo started; exec sleep 30"), 300);
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.output, "started\n");
}

// Letting go of a running program neither ends it nor leaves it unreaped.
TEST(ProcessTest, ClosedProgramRunsOnAndIsReaped) {
    Process p;
    ASSERT_TRUE(p.Start({"/bin/sleep", "0.3"}));
    int pid = p.Id();
    p.Close();
    // Signal 0 sends nothing and only asks whether the process exists. An ended but unreaped
    // process still exists, so ESRCH at the end proves that it was reaped.
    EXPECT_EQ(kill(pid, 0), 0);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (kill(pid, 0) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

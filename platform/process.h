// Starting other programs: an argument vector handed to the program as is
// (no shell ever sees it), an optional working folder, and standard output
// and error inherited, discarded, written to a file or captured. The
// program's own text (Windows-1252) is turned into the system's UTF-8 here;
// the folder and file paths go through ToFsPath.
// Waits run on the real clock, whatever clock tests install.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/types.h"

#include <string>
#include <vector>

constexpr DWORD STILL_ACTIVE = 259;

enum class ProcessStream {
    Inherit,  // the caller's own stream
    Null,     // discarded
    File,     // created or truncated, the path in the options
    Capture,  // collected while waiting (Output, ErrorOutput)
    ToOutput, // standard error only: joins standard output
};

struct ProcessOptions {
    CString workingDirectory; // empty: the caller's
    ProcessStream output = ProcessStream::Inherit;
    CString outputFile;
    ProcessStream error = ProcessStream::Inherit;
    CString errorFile;
};

enum class ProcessWait { Finished, Timeout, Failed };

// One started program. Standard input is the null device. The program gets a
// process group of its own, and Terminate ends the whole group. Destroying
// or closing the object leaves a running program running.
class PLATFORM_API Process {
public:
    Process() = default;
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // argv[0] is the program: a path, or a name looked up in PATH. False
    // with the last error set when it cannot be started (the program, the
    // working folder or an output file missing or refused).
    bool Start(const std::vector<CString>& argv, const ProcessOptions& options = {});
    // Waits up to ms milliseconds (INFINITE: until the end), collecting
    // captured output meanwhile. Failed when nothing was started.
    ProcessWait Wait(DWORD ms);
    bool IsRunning();
    // The exit status; STILL_ACTIVE while running; 128 + the signal number
    // when a signal ended it; the code given to Terminate after one;
    // ERROR_GEN_FAILURE when another waiter took the status first.
    DWORD ExitCode();
    // Ends the program at once (SIGKILL to its group). False when it was not
    // running.
    bool Terminate(DWORD exitCode = 1);
    // Lets go of the program; one still running is reaped when it ends.
    void Close();

    // Captured bytes as the program wrote them (the caller converts).
    const std::string& Output() const { return m_output; }
    const std::string& ErrorOutput() const { return m_errorOutput; }
    int Id() const { return m_pid; }

private:
    bool Reap(bool block);
    void Collect(int waitMs);
    void Drain();
    void ClosePipes();

    int m_pid = -1;
    bool m_finished = false;
    DWORD m_exitCode = STILL_ACTIVE;
    int m_outputPipe = -1;
    int m_errorPipe = -1;
    std::string m_output;
    std::string m_errorOutput;
};

struct CapturedRun {
    bool started = false;
    bool finished = false; // false: the time ran out and the program was ended
    DWORD exitCode = STILL_ACTIVE;
    std::string output; // standard output; standard error is inherited
};

// The file of the program PATH finds first under that name (an executable
// regular file in an absolute folder; never the current folder), as PATH
// names it; "" when none.
PLATFORM_API std::string FindProgramOnPath(const std::string& name);

// Runs a program to its end (or the time-out) and returns its output.
PLATFORM_API CapturedRun RunAndCapture(const std::vector<CString>& argv,
                                       DWORD timeoutMs = INFINITE);

#include "platform/process.h"

#include "platform/paths.h"
#include "platform/syserr.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kStepMs = 10;

// File descriptors the parent opened for one start; closed when it ends.
class StartFiles {
public:
    ~StartFiles() {
        for (int fd : m_fds)
            close(fd);
    }
    int Keep(int fd) {
        if (fd >= 0)
            m_fds.push_back(fd);
        return fd;
    }
    void Forget(int fd) { m_fds.erase(std::remove(m_fds.begin(), m_fds.end(), fd), m_fds.end()); }

private:
    std::vector<int> m_fds;
};

class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
};

DWORD ExitCodeFromStatus(int status) {
    if (WIFEXITED(status))
        return static_cast<DWORD>(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return 128 + static_cast<DWORD>(WTERMSIG(status));
    return STILL_ACTIVE;
}

// Opens where a child stream goes; -1 with the last error set on failure.
// For a capture, readEnd receives the parent's end of the pipe.
int OpenStream(ProcessStream how, const CString& file, StartFiles& files, int& readEnd) {
    int fd = -1;
    switch (how) {
    case ProcessStream::Null:
        fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        break;
    case ProcessStream::File:
        fd = open(ToFsPath(file).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        break;
    case ProcessStream::Capture: {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            break;
        files.Keep(ends[0]);
        fcntl(ends[0], F_SETFL, O_NONBLOCK);
        readEnd = ends[0];
        fd = ends[1];
        break;
    }
    default:
        return -1;
    }
    if (fd < 0)
        SetLastErrorFromErrno();
    return files.Keep(fd);
}

// Reads what is there without waiting; closes the pipe at its end.
void ReadAvailable(int& fd, std::string& into) {
    char buffer[65536];
    while (fd >= 0) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n == 0) {
                close(fd);
                fd = -1;
            }
            return;
        }
    }
}

} // namespace

Process::~Process() {
    Close();
}

bool Process::Start(const std::vector<CString>& argv, const ProcessOptions& options) {
    Close();
    m_finished = false;
    m_exitCode = STILL_ACTIVE;
    m_output.clear();
    m_errorOutput.clear();
    if (argv.empty() || argv[0].IsEmpty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }

    StartFiles files;
    SpawnSetup setup;
    int outputRead = -1, errorRead = -1;
    int input = files.Keep(open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (input < 0) {
        SetLastErrorFromErrno();
        return false;
    }
    posix_spawn_file_actions_adddup2(&setup.actions, input, STDIN_FILENO);
    if (options.output != ProcessStream::Inherit && options.output != ProcessStream::ToOutput) {
        int fd = OpenStream(options.output, options.outputFile, files, outputRead);
        if (fd < 0)
            return false;
        posix_spawn_file_actions_adddup2(&setup.actions, fd, STDOUT_FILENO);
    }
    if (options.error == ProcessStream::ToOutput) {
        posix_spawn_file_actions_adddup2(&setup.actions, STDOUT_FILENO, STDERR_FILENO);
    } else if (options.error != ProcessStream::Inherit) {
        int fd = OpenStream(options.error, options.errorFile, files, errorRead);
        if (fd < 0)
            return false;
        posix_spawn_file_actions_adddup2(&setup.actions, fd, STDERR_FILENO);
    }
    // Nothing else the program has open leaks into the child.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
    std::string folder = ToFsPath(options.workingDirectory);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&setup.actions, folder.c_str());

    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&setup.attr, &none);
    posix_spawnattr_setsigdefault(&setup.attr, &all);
    posix_spawnattr_setpgroup(&setup.attr, 0);
    posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETPGROUP);

    std::vector<std::string> args;
    for (const CString& a : argv)
        args.push_back(a.ToUtf8());
    std::vector<char*> pointers;
    for (std::string& a : args)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);

    pid_t pid = -1;
    int rc = posix_spawnp(&pid, pointers[0], &setup.actions, &setup.attr, pointers.data(), environ);
    if (rc != 0) {
        SetLastError(LastErrorFromErrno(rc));
        return false;
    }
    m_pid = pid;
    files.Forget(outputRead);
    files.Forget(errorRead);
    m_outputPipe = outputRead;
    m_errorPipe = errorRead;
    return true;
}

bool Process::Reap(bool block) {
    if (m_pid < 0 || m_finished)
        return m_finished;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(m_pid, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == m_pid) {
        m_finished = true;
        m_exitCode = ExitCodeFromStatus(status);
    } else if (r < 0) {
        // Someone else reaped it; its status is lost.
        m_finished = true;
        m_exitCode = ERROR_GEN_FAILURE;
    }
    return m_finished;
}

void Process::Collect(int waitMs) {
    pollfd fds[2];
    int count = 0;
    for (int fd : {m_outputPipe, m_errorPipe})
        if (fd >= 0)
            fds[count++] = pollfd{fd, POLLIN, 0};
    if (count == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        return;
    }
    if (poll(fds, static_cast<nfds_t>(count), waitMs) > 0)
        Drain();
}

void Process::Drain() {
    ReadAvailable(m_outputPipe, m_output);
    ReadAvailable(m_errorPipe, m_errorOutput);
}

ProcessWait Process::Wait(DWORD ms) {
    if (m_pid < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ProcessWait::Failed;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        Drain();
        if (Reap(false)) {
            // Everything it wrote is in the pipes by now.
            Drain();
            return ProcessWait::Finished;
        }
        int step = kStepMs;
        if (ms != INFINITE) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return ProcessWait::Timeout;
            step = static_cast<int>(std::min<long long>(left.count(), kStepMs));
        }
        Collect(step);
    }
}

bool Process::IsRunning() {
    return m_pid >= 0 && !Reap(false);
}

DWORD Process::ExitCode() {
    Reap(false);
    return m_exitCode;
}

bool Process::Terminate(DWORD exitCode) {
    if (!IsRunning()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    kill(-m_pid, SIGKILL);
    kill(m_pid, SIGKILL);
    Reap(true);
    Drain();
    m_exitCode = exitCode;
    return true;
}

void Process::ClosePipes() {
    for (int* fd : {&m_outputPipe, &m_errorPipe})
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
}

void Process::Close() {
    ClosePipes();
    if (m_pid >= 0 && !Reap(false)) {
        pid_t pid = m_pid;
        std::thread([pid] {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
    m_pid = -1;
}

CapturedRun RunAndCapture(const std::vector<CString>& argv, DWORD timeoutMs) {
    CapturedRun run;
    Process process;
    ProcessOptions options;
    options.output = ProcessStream::Capture;
    if (!process.Start(argv, options))
        return run;
    run.started = true;
    run.finished = process.Wait(timeoutMs) == ProcessWait::Finished;
    if (!run.finished)
        process.Terminate();
    run.exitCode = process.ExitCode();
    run.output = process.Output();
    return run;
}

std::string FindProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string::npos)
        return {};
    const std::string folders = path;
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder[0] != '/')
            continue;
        const std::string candidate = folder + "/" + name;
        struct stat st;
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

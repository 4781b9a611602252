// Runs the settings probe as a second process (same environment, so the same
// private home) and gives back what it printed.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// Starts the probe with its output going to outputFd (-1: inherited).
inline pid_t StartSettingsProbe(std::vector<std::string> args, int outputFd = -1,
                                int closeFd = -1) {
    args.insert(args.begin(), SETTINGS_PROBE);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    if (closeFd >= 0)
        posix_spawn_file_actions_addclose(&actions, closeFd);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the probe; expects it to end with code 0.
inline void WaitSettingsProbe(pid_t pid) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "probe status " << status;
}

inline std::string RunSettingsProbe(std::vector<std::string> args) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "<no pipe>";
    pid_t pid = StartSettingsProbe(std::move(args), pipeFds[1], pipeFds[0]);
    ::close(pipeFds[1]);
    std::string output;
    char chunk[256];
    for (ssize_t n; pid > 0 && (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        output.append(chunk, n);
    ::close(pipeFds[0]);
    if (pid <= 0)
        return "<not started>";
    WaitSettingsProbe(pid);
    return output;
}

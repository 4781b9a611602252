// The output of a shell command line: the program's GUI tests drive
// xdotool, ImageMagick and their peers through it.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace gui_test {

inline std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

namespace detail {

// The sessions of the background scripts the running case started.
inline std::vector<long>& BackgroundSessions() {
    static std::vector<long> sessions;
    return sessions;
}

inline void EndBackgroundScripts() {
    for (long session : BackgroundSessions())
        ::kill(-static_cast<pid_t>(session), SIGKILL);
    BackgroundSessions().clear();
}

// The GUI tests share one screen, one case after another: keys a script
// still sends after its case ended would land in the next case's windows.
class BackgroundScriptsEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { EndBackgroundScripts(); }
    void OnTestProgramEnd(const testing::UnitTest&) override { EndBackgroundScripts(); }
};

inline bool RegisterBackgroundScriptsEnd() {
    static const bool registered =
        (testing::UnitTest::GetInstance()->listeners().Append(new BackgroundScriptsEnd), true);
    return registered;
}

} // namespace detail

// A user's actions (xdotool, screenshots) run by a shell in the background
// while the test pumps the program's events. The script runs in a session
// of its own, and the session is ended with the case that started it.
inline void Background(const std::string& script) {
    detail::RegisterBackgroundScriptsEnd();
    std::string quoted = "'";
    for (char c : script)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    // Not a process group leader, setsid makes the session without a fork:
    // the number printed is the session's.
    const std::string pid = Shell("setsid sh -c " + quoted + " >/dev/null 2>&1 </dev/null & echo $!");
    const long session = std::strtol(pid.c_str(), nullptr, 10);
    if (session > 1)
        detail::BackgroundSessions().push_back(session);
}

} // namespace gui_test

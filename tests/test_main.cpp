// The main of every GoogleTest program. A process runs a whole suite, so a
// case that hangs must still fail alone and by its name:
// HARBINLOW_TEST_CASE_TIMEOUT (seconds) arms an alarm for each case, and when
// it rings the case's name is written and the process ends. A forked child
// does not inherit the alarm; a death test's re-run arms its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Written before each case, read by the signal handler.
char g_timedOutLine[640];
size_t g_timedOutLength;
unsigned g_caseSeconds;

void OnCaseTimeLimit(int) {
    // Only async-signal-safe calls here.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, g_timedOutLine, g_timedOutLength);
    ::_exit(124);
}

class CaseTimeLimit : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        std::fflush(stdout);
        const int length = std::snprintf(g_timedOutLine, sizeof g_timedOutLine,
                                         "\n[  TIMEOUT ] %s.%s ran longer than %u s\n",
                                         info.test_suite_name(), info.name(), g_caseSeconds);
        g_timedOutLength = length < 0 ? 0 : std::min(size_t(length), sizeof g_timedOutLine - 1);
        ::alarm(g_caseSeconds);
    }
    void OnTestEnd(const testing::TestInfo&) override { ::alarm(0); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (const char* text = std::getenv("HARBINLOW_TEST_CASE_TIMEOUT")) {
        const long seconds = std::strtol(text, nullptr, 10);
        if (seconds > 0) {
            g_caseSeconds = unsigned(seconds);
            struct sigaction action = {};
            action.sa_handler = OnCaseTimeLimit;
            sigemptyset(&action.sa_mask);
            ::sigaction(SIGALRM, &action, nullptr);
            testing::UnitTest::GetInstance()->listeners().Append(new CaseTimeLimit);
        }
    }
    return RUN_ALL_TESTS();
}

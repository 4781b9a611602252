#include "peer.h"
#include "../private_home.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

extern char** environ;

namespace sundry_test {
namespace {

constexpr char kSeparator = '\x1f';
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kScript = HARBINLOW_SOURCE_DIR "/tests/oracle/sundry_peer.py";

// Runs the script with stdin and stdout redirected to files; no shell.
bool RunScript(const std::string& mode, const std::string& in, const std::string& out) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {kPython, kScript, mode};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, kPython, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::vector<std::string> AskPeer(const std::string& mode, const std::vector<std::string>& cases) {
    const auto in = (PrivateDir() / (mode + ".in")).string();
    const auto out = (PrivateDir() / (mode + ".out")).string();
    {
        std::ofstream file(in, std::ios::binary);
        for (const auto& c : cases)
            file << c << '\n';
    }
    if (!RunScript(mode, in, out)) {
        ADD_FAILURE() << "the peer script failed in mode " << mode;
        return {};
    }
    std::ifstream file(out, std::ios::binary);
    std::vector<std::string> answers;
    for (std::string line; std::getline(file, line);)
        answers.push_back(line);
    if (answers.size() != cases.size()) {
        ADD_FAILURE() << "the peer gave " << answers.size() << " answers to " << cases.size()
                      << " cases in mode " << mode;
        return {};
    }
    return answers;
}

std::string PackList(const std::vector<std::string>& items) {
    std::string line = std::to_string(items.size());
    for (const auto& item : items)
        line += kSeparator + item;
    return line;
}

std::vector<std::string> UnpackList(const std::string& line) {
    std::vector<std::string> parts(1);
    for (const char c : line) {
        if (c == kSeparator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    const std::size_t count = std::stoul(parts.front());
    parts.erase(parts.begin());
    EXPECT_EQ(parts.size(), count) << "a list that does not match its count: " << line;
    return parts;
}

} // namespace sundry_test

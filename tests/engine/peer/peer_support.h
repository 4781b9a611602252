// Runs an oracle script with Debian's own Python and hands back its lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// script: a file name under tests/oracle/.
inline std::vector<std::string> RunPythonOracle(const std::string& script,
                                                const std::string& arguments) {
    // The shell splits this line at blanks, so one string can carry several arguments, and a path
    // passed in must not contain a blank.
    std::string command =
        "/usr/bin/python3 " HARBINLOW_SOURCE_DIR "/tests/oracle/" + script + " " + arguments;
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return lines;
    }
    std::string line;
    // An int keeps EOF apart from the byte 0xFF. A line is handed back only once its newline is
    // read, so scripts must end their last line too.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    // Waits for the script to end. A failing script fails the test, but its lines are still
    // returned.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return lines;
}

inline std::vector<std::string> RunOracle(const std::string& arguments) {
    return RunPythonOracle("cp_tables.py", arguments);
}

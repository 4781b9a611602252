// The output of a shell command line: the program's GUI tests drive
// xdotool, ImageMagick and their peers through it.
#pragma once

#include <cstdio>
#include <string>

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

} // namespace gui_test

// The process's peak resident size in KB, for the drivers' reports: the
// high-water mark of its own memory since it started (VmHWM), not the
// rusage figure, which also keeps the parent's resident size from before
// the exec (a Python script's tens of megabytes). 0 when unreadable.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline long PeakResidentKb() {
    long kb = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr)
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                kb = std::strtol(line + 6, nullptr, 10);
        std::fclose(status);
    }
    return kb;
}

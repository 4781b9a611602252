// For fuzz targets whose reader takes a path: one private file per process,
// removed at exit, rewritten with each input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz_input {

inline const std::string& Path() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern =
            std::string(folder != nullptr && *folder ? folder : "/tmp") + "/fuzz-input-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            std::abort();
        close(fd);
        return pattern;
    }();
    // Registered once the path is made, so the removal runs before the
    // path's own destructor (exit runs them in reverse order).
    static const bool removedAtExit = [] {
        std::atexit([] { std::remove(path.c_str()); });
        return true;
    }();
    (void)removedAtExit;
    return path;
}

// The input's bytes as the whole file; its path.
inline const std::string& Write(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(Path().c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size))
        std::abort();
    std::fclose(file);
    return Path();
}

} // namespace fuzz_input

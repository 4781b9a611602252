// Any bytes as a profile file: every list and value reads without fault, and
// a value written into the file reads back while the other sections stay.
#include "platform/profile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        const char* base = std::getenv("HARBINLOW_TEST_TMP");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/profile-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        ::setenv("HOME", pattern.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
        return pattern;
    }();
    return folder;
}

std::vector<std::string> List(const char* section, const char* file) {
    std::vector<char> buffer(1 << 16);
    GetPrivateProfileStringA(section, nullptr, "", buffer.data(), buffer.size(), file);
    std::vector<std::string> names;
    for (const char* p = buffer.data(); *p; p += names.back().size() + 1)
        names.emplace_back(p);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string file = Folder() + "/input.ini";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> sections = List(nullptr, file.c_str());
    for (const std::string& section : sections) {
        for (const std::string& key : List(section.c_str(), file.c_str())) {
            char value[64];
            DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value,
                                               sizeof value, file.c_str());
            if (n >= sizeof value || value[n] != '\0')
                std::abort();
            GetPrivateProfileIntA(section.c_str(), key.c_str(), 0, file.c_str());
        }
    }

    if (WritePrivateProfileStringA("fuzz section", "fuzz key", "fuzz value", file.c_str())) {
        char value[64];
        GetPrivateProfileStringA("Fuzz Section", "FUZZ KEY", "", value, sizeof value, file.c_str());
        if (std::string(value) != "fuzz value")
            std::abort();
        std::vector<std::string> after = List(nullptr, file.c_str());
        for (const std::string& section : sections)
            if (std::find(after.begin(), after.end(), section) == after.end())
                std::abort();
    }
    ::unlink(file.c_str());
    return 0;
}

// Dumps an INI-form file as the program's profile reader gives it: one line
// "section<TAB>key<TAB>value" per key, in the file's order, the bytes as
// read (Windows-1252). The peers hold it against their own reading.
//   profile_dump FILE
#include "platform/profile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The zero-separated names the reader lists.
std::vector<std::string> Names(const char* section, const char* file) {
    std::vector<char> buffer(1 << 20);
    const DWORD n = GetPrivateProfileStringA(section, nullptr, "", buffer.data(),
                                             static_cast<DWORD>(buffer.size()), file);
    std::vector<std::string> names;
    for (DWORD at = 0; at < n;) {
        std::string name(buffer.data() + at);
        at += static_cast<DWORD>(name.size()) + 1;
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: profile_dump FILE\n", stderr);
        return 2;
    }
    std::vector<char> sections(1 << 20);
    const DWORD n = GetPrivateProfileSectionNamesA(sections.data(),
                                                   static_cast<DWORD>(sections.size()), argv[1]);
    for (DWORD at = 0; at < n;) {
        const std::string section(sections.data() + at);
        at += static_cast<DWORD>(section.size()) + 1;
        if (section.empty())
            continue;
        for (const std::string& key : Names(section.c_str(), argv[1])) {
            char value[512] = {};
            GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value,
                                     argv[1]);
            std::printf("%s\t%s\t%s\n", section.c_str(), key.c_str(), value);
        }
        if (Names(section.c_str(), argv[1]).empty())
            std::printf("%s\t\t\n", section.c_str());
    }
    return 0;
}

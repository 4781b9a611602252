// A second process for the persistence tests: it reads or writes one
// setting through the platform layer and prints what it read.
//   settings_probe profile-get FILE SECTION KEY
//   settings_probe profile-set FILE SECTION KEY VALUE
#include "platform/profile.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int ProfileGet(char** arg) {
    char buffer[512];
    GetPrivateProfileStringA(arg[1], arg[2], "<missing>", buffer, sizeof buffer, arg[0]);
    std::printf("%s\n", buffer);
    return 0;
}

int ProfileSet(char** arg) { return WritePrivateProfileStringA(arg[1], arg[2], arg[3], arg[0]) ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
    struct Command {
        const char* name;
        int arguments;
        int (*run)(char**);
    } commands[] = {
        {"profile-get", 3, ProfileGet},
        {"profile-set", 4, ProfileSet},
    };
    for (const auto& c : commands)
        if (argc == c.arguments + 2 && std::strcmp(argv[1], c.name) == 0) return c.run(argv + 2);
    std::fprintf(stderr, "settings_probe: unknown command\n");
    return 2;
}

// A program linked with the Sundry shared library, run as a process of its
// own by the tests and the peer checks: loading the library is part of what
// is checked. Each command prints its answers, one a line.
//   frame_probe list FOLDER EXTENSION RECURSIVE(0|1)
//   frame_probe mkdir PATH...           -> the CreateDir code of each
//   frame_probe stat PATH               -> size, then last-write time in Unix seconds
//   frame_probe split PATH...           -> name, full name, folder of each
#include "Sundry/Sundry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace sundry;

namespace {

CString Arg(const char* utf8) { return CString::FromUtf8(utf8); }
void Print(const CString& text) { std::printf("%s\n", text.ToUtf8().c_str()); }

int List(char** arg) {
    CStringArray paths;
    if (!GetFolderFileList(Arg(arg[0]), paths, Arg(arg[1]), std::atoi(arg[2]) != 0)) return 1;
    for (int i = 0; i < paths.GetSize(); ++i) Print(paths[i]);
    return 0;
}

int MakeFolder(char** arg) {
    for (; *arg; ++arg) std::printf("%lu\n", CreateDir(Arg(*arg)));
    return 0;
}

int Status(char** arg) {
    FILETIME written{};
    if (!GetFileWriteTime(Arg(arg[0]), written)) return 1;
    constexpr unsigned long long kTicksPerSecond = 10000000ull, kUnixEpochSeconds = 11644473600ull;
    std::printf("%llu\n%llu\n", GetFileSize(Arg(arg[0])),
                FileTimeToTicks(written) / kTicksPerSecond - kUnixEpochSeconds);
    return 0;
}

int Split(char** arg) {
    for (; *arg; ++arg) {
        Print(GetFileName(Arg(*arg)));
        Print(GetFullFileName(Arg(*arg)));
        Print(GetFileDirectory(Arg(*arg)));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const struct Command {
        const char* name;
        int arguments;  // -1: one or more
        int (*run)(char**);
    } commands[] = {
        {"list", 3, List},
        {"mkdir", -1, MakeFolder},
        {"stat", 1, Status},
        {"split", -1, Split},
    };
    for (const auto& c : commands)
        if (argc >= 2 && std::strcmp(argv[1], c.name) == 0 &&
            (c.arguments < 0 ? argc > 2 : argc == c.arguments + 2))
            return c.run(argv + 2);
    std::fprintf(stderr, "frame_probe: unknown command\n");
    return 2;
}

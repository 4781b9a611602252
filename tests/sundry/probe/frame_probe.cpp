// A program linked with the Sundry shared library, run as a process of its
// own by the tests and the peer checks: loading the library is part of what
// is checked. Each command prints its answers, one a line.
//   frame_probe list FOLDER EXTENSION RECURSIVE(0|1)
//   frame_probe mkdir PATH...           -> the CreateDir code of each
//   frame_probe stat PATH               -> size, then last-write time in Unix seconds
//   frame_probe split PATH...           -> name, full name, folder of each
//   frame_probe nothing                 (the library's load-time lines only)
//   frame_probe log SOURCE TEXT [NUMBER] -> the SaveLog result
//   frame_probe threads COUNT           -> how many of 2 x COUNT lines were written
//   frame_probe flip VALUE              -> SaveLog results before and after
//                                          TraceLog is set to VALUE
//   frame_probe regget KEY VALUE MACHINE(0|1) -> the text, or <missing>
//   frame_probe savecheck PATH          -> the CheckFileSavePath result
//   frame_probe java                    -> the GetJavaHomePath result
//   frame_probe documents               -> the documents folder
//   frame_probe ip                      -> the GetIPAddress result
//   frame_probe localip                 (GetLocalIPAddress prints)
#include "Sundry/Sundry.h"
#include "platform/profile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

using namespace sundry;

namespace {

CString Arg(const char* utf8) {
    return CString::FromUtf8(utf8);
}
void Print(const CString& text) {
    std::printf("%s\n", text.ToUtf8().c_str());
}

int List(char** arg) {
    CStringArray paths;
    if (!GetFolderFileList(Arg(arg[0]), paths, Arg(arg[1]), std::atoi(arg[2]) != 0))
        return 1;
    for (int i = 0; i < paths.GetSize(); ++i)
        Print(paths[i]);
    return 0;
}

int MakeFolder(char** arg) {
    for (; *arg; ++arg)
        std::printf("%lu\n", CreateDir(Arg(*arg)));
    return 0;
}

int Status(char** arg) {
    FILETIME written{};
    if (!GetFileWriteTime(Arg(arg[0]), written))
        return 1;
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

int Nothing(char**) {
    return 0;
}

int Log(char** arg) {
    std::printf("%d\n", arg[2] ? SaveLog(Arg(arg[0]), Arg(arg[1]), std::atoi(arg[2]))
                               : SaveLog(Arg(arg[0]), Arg(arg[1])));
    return 0;
}

int Threads(char** arg) {
    const int count = std::atoi(arg[0]);
    int written[2] = {0, 0};
    auto writer = [count](int* total, const char* source) {
        for (int i = 0; i < count; ++i)
            *total += SaveLog(source, "line", i);
    };
    std::thread first(writer, &written[0], "first");
    std::thread second(writer, &written[1], "second");
    first.join();
    second.join();
    std::printf("%d\n", written[0] + written[1]);
    return 0;
}

int Flip(char** arg) {
    const int before = SaveLog("before", "flip");
    const CString settings = SetDirectorySlashTail(GetInstallDir()) + "Harbinlow.ini";
    if (!WritePrivateProfileStringA("Settings", "TraceLog", arg[0], settings))
        return 1;
    std::printf("%d\n%d\n", before, SaveLog("after", "flip"));
    return 0;
}

int RegistryGet(char** arg) {
    CString value = "<missing>";
    GetRegString(arg[0], arg[1], value, std::atoi(arg[2]));
    Print(value);
    return 0;
}

int SaveCheck(char** arg) {
    std::printf("%d\n", CheckFileSavePath(Arg(arg[0])));
    return 0;
}

int Java(char**) {
    Print(GetJavaHomePath());
    return 0;
}

int Documents(char**) {
    Print(GetMyDocumentsFolder());
    return 0;
}

int PublicAddress(char**) {
    Print(GetIPAddress());
    return 0;
}

int LocalAddress(char**) {
    return GetLocalIPAddress();
}

} // namespace

int main(int argc, char** argv) {
    const struct Command {
        const char* name;
        int fewest, most; // arguments
        int (*run)(char**);
    } commands[] = {
        {"list", 3, 3, List},          {"mkdir", 1, 999, MakeFolder},
        {"stat", 1, 1, Status},        {"split", 1, 999, Split},
        {"nothing", 0, 0, Nothing},    {"log", 2, 3, Log},
        {"threads", 1, 1, Threads},    {"flip", 1, 1, Flip},
        {"regget", 3, 3, RegistryGet}, {"savecheck", 1, 1, SaveCheck},
        {"java", 0, 0, Java},          {"documents", 0, 0, Documents},
        {"ip", 0, 0, PublicAddress},   {"localip", 0, 0, LocalAddress},
    };
    for (const auto& c : commands)
        if (argc >= 2 && std::strcmp(argv[1], c.name) == 0 && argc - 2 >= c.fewest &&
            argc - 2 <= c.most)
            return c.run(argv + 2);
    std::fprintf(stderr, "frame_probe: unknown command\n");
    return 2;
}

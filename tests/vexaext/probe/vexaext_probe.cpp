// A program with a string table of its own, linked either with the
// controls library as a shared library (vexaext_probe) or with its static
// twin (vexaext_static_probe), run as a process of its own: loading the
// library is what is checked. Each command prints its answers, one a line.
//   messages  -> a name the program registers first, then the numbers of
//                "WM_DATETIME_EDIT" and "WM_XHYPERLINK_CLICKED" asked by name
//   strings   -> string 1, string 1 of module "VexaExt", the modules in
//                registration order, then string 1 once the program's table
//                is gone
//   log TEXT  -> writes one trace line of its own
#include "Sundry/TraceLog.h"
#include "platform/string_table.h"
#include "platform/window/message_queue.h"

#include <cstdio>
#include <cstring>

namespace {

void Print(const CString& text) {
    std::printf("%s\n", text.GetString());
}

void Messages() {
    std::printf("%u\n", RegisterWindowMessage("VexaExtProbeFirst"));
    std::printf("%u\n", RegisterWindowMessage("WM_DATETIME_EDIT"));
    std::printf("%u\n", RegisterWindowMessage("WM_XHYPERLINK_CLICKED"));
}

void Strings() {
    Print(LoadResourceString(1));
    CString text;
    LoadStringFromModule("VexaExt", 1, text);
    Print(text);
    CString modules;
    for (const std::string& name : RegisteredStringTables())
        modules += (name + " ").c_str();
    Print(modules);
    UnregisterStringTable("VexaExtProbe");
    Print(LoadResourceString(1));
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "messages") == 0) {
        Messages();
    } else if (argc >= 2 && std::strcmp(argv[1], "strings") == 0) {
        Strings();
    } else if (argc >= 3 && std::strcmp(argv[1], "log") == 0) {
        std::printf("%d\n", sundry::SaveLog("probe", argv[2]));
    } else {
        std::fprintf(stderr, "usage: vexaext_probe messages|strings|log TEXT\n");
        return 2;
    }
    return 0;
}

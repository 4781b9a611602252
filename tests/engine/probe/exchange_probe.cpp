// The engine's side of the text and search peer checks
// (tests/oracle/exchange_peer.py): a worksheet window as a host makes one,
// a workbook file loaded into it with Load, then
//   engine_exchange_probe text BOOK PREFIX
//       for each sheet n (0-based): ExportRangeText of its used range (raw
//       values) into PREFIX<n>-range.txt and SaveDataFile with values only
//       into PREFIX<n>-values.txt; prints "sheet <n>"
//   engine_exchange_probe count BOOK FLAGS PATTERN [FLAGS PATTERN ...]
//       for each sheet and pair: CountMatches over the whole sheet and the
//       steps of NewSearch/SearchNext until 0; prints
//       "count <n> <flags> <matches> <steps> <pattern>"
//   engine_exchange_probe xls BOOK OUT
//       SaveDataFile of the book as an Excel 97 file
//   engine_exchange_probe --each
//       the commands above one a line on standard input, words separated
//       by tabs, in one process (starting the sanitizer build costs more
//       than a command); each answer is a line "--- STATUS SIZE" and then
//       the SIZE bytes the command printed
// Exits 1 when an operation fails.
#include "engine/GRX.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/view/ctrl_wnd.h"
#include "engine/view/iface_load.h"
#include "engine/view/iface_search.h"
#include "engine/view/window_view.h"
#include "platform/globalmem.h"
#include "platform/window.h"
#include "tools/each_request.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

CWBWindowView* ViewOf(HWND worksheet) {
    return CWBCtrlWnd::FromHandle(worksheet)->Control().View();
}

bool WriteBlock(HGLOBAL block, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << static_cast<const char*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return out.good();
}

int ExportText(HWND worksheet, const std::string& prefix, FILE* out) {
    CWBWindowView* view = ViewOf(worksheet);
    for (long n = 1; n <= GetCount(worksheet); ++n) {
        SetIndex(worksheet, n);
        // The used range: from its first stored row and column to its last.
        const CWBRange used = view->GetSheet()->GetUsedRange();
        HGLOBAL block = nullptr;
        const std::string stem = prefix + std::to_string(n - 1);
        if (ExportRangeText(view, used.row1 + 1, used.col1 + 1, used.row2 + 1, used.col2 + 1, 1,
                            &block) != WBERR_NONE ||
            !WriteBlock(block, stem + "-range.txt"))
            return 1;
        const long saved = SaveDataFile(worksheet, (stem + "-values.txt").c_str(), 1);
        if (saved != 0) {
            std::fprintf(out, "save %ld\n", saved);
            return 1;
        }
        std::fprintf(out, "sheet %ld\n", n - 1);
    }
    return 0;
}

int Count(HWND worksheet, int argc, char* const* argv, FILE* out) {
    CWBWindowView* view = ViewOf(worksheet);
    for (long n = 1; n <= GetCount(worksheet); ++n)
        for (int i = 0; i + 1 < argc; i += 2) {
            const auto flags = static_cast<SHORT>(std::strtol(argv[i], nullptr, 0));
            const char* pattern = argv[i + 1];
            LONG matches = -1;
            if (CountMatches(view, pattern, n, -1, -1, 0, 0, flags, &matches) != WBERR_NONE)
                return 1;
            NewSearch(worksheet, pattern, n, -1, -1, 0, 0, flags);
            long row = 0, col = 0, steps = 0;
            while (steps <= 100'000 && SearchNext(worksheet, row, col) == 1)
                ++steps;
            ReleaseSrch(worksheet);
            std::fprintf(out, "count %ld %d %d %ld %s\n", n - 1, static_cast<int>(flags),
                        static_cast<int>(matches), steps, pattern);
        }
    return 0;
}

// One command on a worksheet window of its own, as a host makes one.
int RunCommand(const std::vector<std::string>& words, FILE* out) {
    if (words.size() < 3) {
        std::fprintf(stderr, "usage: engine_exchange_probe text|count|xls BOOK ...\n");
        return 2;
    }
    std::vector<char*> args;
    for (const std::string& word : words)
        args.push_back(const_cast<char*>(word.c_str()));
    const std::string& command = words[0];
    HWND parent = CreateWindowEx(0, "ProbeFrame", "probe", WS_OVERLAPPED, 0, 0, 640, 480, nullptr,
                                 nullptr, nullptr, nullptr);
    RECT place{0, 0, 600, 400};
    HWND worksheet = CreateWS("GRX_CTRL", "probe", 0, place, parent, 1, nullptr);
    int result = 1;
    if (worksheet != nullptr && Load(worksheet, args[1]) >= 0) {
        if (command == "text")
            result = ExportText(worksheet, words[2], out);
        else if (command == "count")
            result = Count(worksheet, static_cast<int>(args.size()) - 2, args.data() + 2, out);
        else if (command == "xls")
            result = SaveDataFile(worksheet, args[2], 0) == 0 ? 0 : 1;
    }
    ReleaseWS(worksheet);
    DestroyWindow(parent);
    return result;
}

// Every command of --each through one process.
int RunEach() { return ServeEachRequest(RunCommand); }

} // namespace

int main(int argc, char** argv) {
    WNDCLASS frameClass{};
    frameClass.lpfnWndProc = DefWindowProc;
    frameClass.lpszClassName = "ProbeFrame";
    RegisterClass(&frameClass);
    const int result = argc == 2 && std::string(argv[1]) == "--each"
                           ? RunEach()
                           : RunCommand(std::vector<std::string>(argv + 1, argv + argc), stdout);
    GRXLibraryDetach();
    return result;
}

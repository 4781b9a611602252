// A year carried for the peer script: last year's return made from the
// carry fixtures, saved as a return file would save it and as Excel 97,
// then read into a new return as an old file is and saved as Excel 97 too.
// The installation, home and registry come from the environment.
//
//   carry_peer_probe last LAST.xls BLOCK
//     S8 held, the class amounts of S8 page 2 B96:B117 entered (row r
//     gets r * 12.5 + 0.37), recalculated; the details block (with the
//     amounts recorded before a save) written to BLOCK, the book to
//     LAST.xls.
//   carry_peer_probe next BLOCK NEXT.xls
//     a new return holding S8 reads BLOCK as a file of version 280 and is
//     saved to NEXT.xls.
#include "tests/program/forms/lines_test_support.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/archive.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct CarryProbeView {
    AppOptions options;
    LinesReturnHost host;
    HWND window = nullptr;
    DetailsViewCore core{&host, options};

    bool Load() {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "CarryProbeView";
        RegisterClass(&wc);
        window = CreateWindowEx(0, "CarryProbeView", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
        host.view = &core;
        if (!core.CreateWorksheet(window) || !core.LoadMainWorkbook())
            return false;
        if (!AddFormPages(core, forms::S8))
            return false;
        host.held.insert(forms::S8);
        return true;
    }
};

int Last(const char* book, const char* blockPath) {
    CarryProbeView view;
    if (!view.Load())
        return 1;
    const int sheet = view.core.SheetIndexOf(forms::S8, 2);
    for (int row = 96; row <= 117; ++row)
        view.core.EnterCellAmount(sheet, row, 2, row * 12.5 + 0.37, TRUE, FALSE);
    view.core.GetSheet()->Recal();
    CArchive out;
    view.core.SerializeData(out, TRUE);
    std::ofstream(blockPath, std::ios::binary) << out.GetBuffer();
    return view.core.GetSheet()->SaveDataFile(book, 0) == 0 ? 0 : 1;
}

int Next(const char* blockPath, const char* book) {
    CarryProbeView view;
    if (!view.Load())
        return 1;
    view.host.fileVersion = 280;
    view.host.importedOrOld = TRUE;
    std::ifstream in(blockPath, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CArchive block(bytes);
    view.core.SerializeData(block, TRUE);
    view.core.GetSheet()->Recal();
    return view.core.GetSheet()->SaveDataFile(book, 0) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "last") == 0)
        return Last(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "next") == 0)
        return Next(argv[2], argv[3]);
    std::fputs("usage: carry_peer_probe last LAST.xls BLOCK | next BLOCK NEXT.xls\n", stderr);
    return 2;
}

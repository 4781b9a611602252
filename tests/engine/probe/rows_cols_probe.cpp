// The engine's side of the rows-and-columns peer check
// (tests/oracle/rows_cols_xlrd_peer.py): loads IN into a worksheet window
// with Load, changes row heights, column widths (in units and in twips),
// hidden rows and columns and frozen panes through the exports, saves the
// book as an Excel 97 file OUT, and prints what the exports read back:
//   row <n> <height in twips>        col <n> <width in 1/256 units>
//   twips <n> <twips asked> <twips read back>
//   hide <row|col> <n> <0|1>         a change of the hidden flag asked for
//   hiddenrow <n>  hiddencol <n>     every hidden one among the first rows
//                                    and columns, as the engine reads them
//   frozen <rows> <cols>             save <error>
// (rows and columns 1-based). Exits 1 when the load or the save fails.
//   engine_rows_cols_probe IN OUT
#include "engine/GRX.h"
#include "engine/view/ctrl_wnd.h"
#include "engine/view/iface_rows_cols.h"
#include "engine/view/window_view.h"
#include "platform/window.h"
#include "tests/engine/host/probe_worksheet.h"

#include <cstdio>

namespace {

struct SizeChange {
    long row;
    long col;
    int size;
};
// Rows in twips, columns in 1/256 of the digit.
constexpr SizeChange kSizes[] = {{2, 0, 600},   {5, 0, 1'000}, {9, 0, 180},
                                 {0, 2, 4'000}, {0, 4, 1'280}, {0, 7, 9'000}};
struct TwipsChange {
    long col;
    short twips;
};
constexpr TwipsChange kTwips[] = {{3, 1'440}, {6, 2'500}};
struct HiddenChange {
    bool rows;
    long index;
    int hidden;
};
// The fixture hides row 6 and column 8.
constexpr HiddenChange kHidden[] = {{true, 12, 1}, {true, 13, 1}, {true, 6, 0},
                                    {false, 9, 1}, {false, 8, 0}, {false, 11, 1}};
constexpr long kScannedRows = 40;
constexpr long kScannedCols = 20;
constexpr long kFrozenRows = 2;
constexpr long kFrozenCols = 1;

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: engine_rows_cols_probe IN OUT\n");
        return 2;
    }
    HWND parent = nullptr;
    HWND worksheet = MakeProbeWorksheet(&parent);
    if (worksheet == nullptr || Load(worksheet, argv[1]) < 0)
        return 1;

    for (const SizeChange& change : kSizes)
        SetCellSize(worksheet, change.row, change.col, change.size);
    for (const TwipsChange& change : kTwips)
        SetColWidthTp(worksheet, change.col, change.twips);
    for (const HiddenChange& change : kHidden)
        SetRowColHid(worksheet, change.index, change.index, change.hidden, change.rows ? 1 : 0);
    SetStatRows(worksheet, kFrozenRows);
    SetStatCols(worksheet, kFrozenCols);

    for (const SizeChange& change : kSizes) {
        if (change.row > 0)
            std::printf("row\t%ld\t%ld\n", change.row, GetCellSize(worksheet, change.row, 0));
        else
            std::printf("col\t%ld\t%ld\n", change.col, GetCellSize(worksheet, 0, change.col));
    }
    for (const TwipsChange& change : kTwips) {
        std::printf("col\t%ld\t%ld\n", change.col, GetCellSize(worksheet, 0, change.col));
        std::printf("twips\t%ld\t%d\t%d\n", change.col, change.twips,
                    GetColWidthTp(worksheet, change.col));
    }
    for (const HiddenChange& change : kHidden)
        std::printf("hide\t%s\t%ld\t%d\n", change.rows ? "row" : "col", change.index,
                    change.hidden);
    for (long row = 1; row <= kScannedRows; ++row)
        if (GetRowHid(worksheet, row) != 0)
            std::printf("hiddenrow\t%ld\n", row);
    CWBWindowView* view = CWBCtrlWnd::FromHandle(worksheet)->Control().View();
    for (long col = 1; col <= kScannedCols; ++col) {
        // No export reads a column's flag.
        int hidden = 0;
        if (GetColHidden(view, col, &hidden) == WBERR_NONE && hidden != 0)
            std::printf("hiddencol\t%ld\n", col);
    }
    std::printf("frozen\t%ld\t%ld\n", GetStatRows(worksheet), GetStatCols(worksheet));

    // Saved through the export, as a host saves: the window's panes travel.
    const long saved = SaveDataFile(worksheet, argv[2], 0);
    std::printf("save\t%ld\n", saved);

    ReleaseWS(worksheet);
    DestroyWindow(parent);
    GRXLibraryDetach();
    return saved == 0 ? 0 : 1;
}

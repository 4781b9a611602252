// Finding where a row's value is typed when the entry cell lies far to the
// right: FindEntryColumn selects and reads each cell it passes, so its cost
// grows with the distance. The row is made on the installation's "Ref"
// sheet (it has no "R" column, so the scan may run to column 100): the
// first unlocked cell without a formula at or left of column 59, with the
// cell 40 columns to its right given the entry format ";;;".
//   usage: entry_column_bench [benchmark options]
// The installation is the build tree (its T2Data/tpl), or
// HARBINLOW_INSTALL_DIR.
#include "tests/program/forms/lines_test_support.h"
#include "tests/program/forms/quiet_return_host.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDistance = 40;
constexpr int kLastStart = 59;
constexpr int kRowsSearched = 400;

HWND g_frame = nullptr;
AppOptions g_options;

struct EntryColumnBench {
    QuietReturnHost host;
    DetailsViewCore view{&host, g_options};
    int sheet = -1;
    int row = 0, col = 0;

    // The starting cell, with its entry cell made kDistance columns right.
    bool Load() {
        if (!view.CreateWorksheet(g_frame) || !view.LoadMainWorkbook())
            return false;
        sheet = view.SheetIndexOf("Ref");
        if (sheet < 0)
            return false;
        CSheet_main& book = *view.GetSheet();
        book.SetIndex(sheet);
        for (int r = 1; r <= kRowsSearched; ++r)
            for (int c = 1; c <= kLastStart; ++c) {
                book.SetSel(r, c, r, c);
                int locked = 0, hidden = 0;
                book.GetProt(&locked, &hidden);
                if (locked || !book.GetCellFormula(sheet, r, c).IsEmpty() || !Clear(r, c))
                    continue;
                book.SetSel(r, c + kDistance, r, c + kDistance);
                book.SetCellSetting(";;;");
                row = r;
                col = c;
                book.SetSel(r, c, r, c);
                return true;
            }
        return false;
    }
    // No entry cell before the one the bench places.
    bool Clear(int r, int c) {
        CSheet_main& book = *view.GetSheet();
        for (int scan = c + 1; scan <= c + kDistance; ++scan) {
            book.SetSel(r, scan, r, scan);
            if (book.GetCellSetting() == ";;;")
                return false;
        }
        return true;
    }
};

void BM_FindEntryColumnFortyColumnsRight(benchmark::State& state) {
    EntryColumnBench b;
    if (!b.Load()) {
        state.SkipWithError("main.t does not load or its Ref sheet has no unlocked cell to start");
        return;
    }
    int entry = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.view.FindEntryColumn(b.sheet, b.row, b.col, &entry));
    if (entry != b.col + kDistance)
        state.SkipWithError("the entry cell was not found where the bench placed it");
    state.counters["cells read"] = kDistance;
}
BENCHMARK(BM_FindEntryColumnFortyColumnsRight)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "EntryColumnBench";
    RegisterClass(&wc);
    g_frame = CreateWindowEx(0, "EntryColumnBench", "", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                             nullptr, nullptr, nullptr, nullptr);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindow(g_frame);
    return 0;
}

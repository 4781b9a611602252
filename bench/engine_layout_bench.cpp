// The pane layout: both axes laid out on a 65,536-row sheet scrolled to its
// end (rows of mixed heights, some hidden), cell rectangles converted there
// and far away from the laid-out part, and the font cache finding a font.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/font.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/window/face_templates.h"
#include "engine/core/window/font_cache.h"

#include "bench_book.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// A view of a book whose sheet has runs of taller and hidden rows, its
// screen state laid out over a 1,600 x 1,000 window.
struct LaidOutSheet {
    LaidOutSheet() {
        book = NewBenchBook().release();
        book->AddRef();
        CWBSheet& sheet = *book->GetSheet(0);
        for (LONG row = 0; row < 65'536; row += 1'000) {
            sheet.SetRowHeight(row, row + 99, 510, false, false);
            sheet.SetRowHidden(row + 500, row + 509, true);
        }
        view.SetBookSheet(book, 0, true, 0, false);
        view.EnsureLayout();
        view.Screen().SetSheetArea({0, 0, 1'600, 1'000});
    }
    ~LaidOutSheet() {
        view.SetBookSheet(nullptr, 0, false, 0, false);
        book->Release(0);
    }
    CWBBook* book = nullptr;
    CWBView view;
};

void BM_LayoutBothAxesAtTheSheetsEnd(benchmark::State& state) {
    LaidOutSheet laid;
    ViewInfo& screen = laid.view.Screen();
    for (auto _ : state) {
        screen.Rows().ScrollIntoView(65'535);
        screen.Columns().ScrollIntoView(255);
        screen.Rows().SetFlag(AxisInfo::kNeedsLayout, true);
        screen.Columns().SetFlag(AxisInfo::kNeedsLayout, true);
        screen.Relayout();
        benchmark::DoNotOptimize(screen.Rows().FirstScrolled());
    }
}
BENCHMARK(BM_LayoutBothAxesAtTheSheetsEnd)->Unit(benchmark::kMicrosecond);

void BM_CellRectanglesAtTheSheetsEnd(benchmark::State& state) {
    LaidOutSheet laid;
    ViewInfo& screen = laid.view.Screen();
    screen.Rows().ScrollIntoView(65'535);
    screen.Relayout();
    const LONG first = screen.Rows().FirstScrolled();
    RECT rect;
    for (auto _ : state) {
        // One on the screen, one at the sheet's start (extrapolated back
        // over every run), one spanning the sheet.
        benchmark::DoNotOptimize(screen.CellsToRect(first + 5, 3, first + 9, 7, &rect));
        benchmark::DoNotOptimize(screen.CellsToRect(10, 0, 20, 2, &rect));
        benchmark::DoNotOptimize(screen.CellsToRect(0, 0, 65'535, 255, &rect));
    }
}
BENCHMARK(BM_CellRectanglesAtTheSheetsEnd)->Unit(benchmark::kMicrosecond);

// Eight fonts found in turn: each is found among the cached ones.
void BM_FontCacheFind(benchmark::State& state) {
    NewBenchBook();
    LOGFONT fonts[8];
    for (int i = 0; i < 8; ++i) {
        fonts[i] = FindFaceTemplate("Arial")->logFont;
        fonts[i].lfHeight = -(10 + i);
    }
    FontCache& cache = TheFontCache();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Find(fonts[i]));
        i = (i + 1) & 7;
    }
}
BENCHMARK(BM_FontCacheFind);
} // namespace

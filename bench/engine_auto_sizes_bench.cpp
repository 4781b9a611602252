// Fitting ten columns to 1,000 rows of numbers and texts, as a column
// choice of the program's forms does: every cell formatted and measured in
// its font on the screen state's memory DC.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"

#include "bench_book.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr LONG kFittedRows = 1'000;
constexpr LONG kFittedColumns = 10;

void BM_AutoFitColumnsOver1000Rows(benchmark::State& state) {
    CWBBook* book = NewBenchBook().release();
    book->AddRef();
    CWBSheet& sheet = *book->GetSheet(0);
    for (LONG row = 0; row < kFittedRows; ++row)
        for (LONG col = 0; col < kFittedColumns; ++col) {
            if (col % 2 == 0) {
                sheet.SetCellNumber(row, col, row * 1'234.5 + col);
            } else {
                const std::string text = "Line " + std::to_string(row * kFittedColumns + col);
                sheet.SetCellText(row, col, text.c_str());
            }
        }
    CWBView view;
    view.SetBookSheet(book, 0, true, 0, false);
    view.EnsureLayout();
    for (auto _ : state) {
        // Reset first, so every run measures and widens every column.
        benchmark::DoNotOptimize(
            view.AutoFitColumns(0, 0, kFittedRows - 1, kFittedColumns - 1, true));
    }
    view.SetBookSheet(nullptr, 0, false, 0, false);
    book->Release(0);
}
BENCHMARK(BM_AutoFitColumnsOver1000Rows)->Unit(benchmark::kMillisecond);

} // namespace

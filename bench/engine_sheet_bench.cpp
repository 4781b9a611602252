// A sheet of 200,000 cells: filling it, walking it with the cell and
// formula iterators, its used range, and FindValue down 65,536 rows.
#include "engine/core/book/book.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/fmla_cell.h"

#include "bench_book.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// Times building a large sheet and the main ways of going through it. The fill benchmark creates a
// new book in each iteration, so creating and destroying the book count too. The others build
// their sheet once and only read it in the timed loop. Counts and results go to DoNotOptimize so
// that the compiler keeps the work.
constexpr LONG kRows = 20'000;
constexpr LONG kCols = 10; // 200,000 cells

// Every tenth cell a formula cell.
void Fill(CWBSheet& sheet) {
    for (LONG row = 0; row < kRows; ++row)
        for (LONG col = 0; col < kCols; ++col) {
            // With 10 columns this is true just for column 0, so a sheet gets 20,000 formula
            // cells, one at the start of each row, and 180,000 numbers.
            if ((row * kCols + col) % 10 == 0)
                sheet.GetRowCreate(row)->SetCell(static_cast<int>(col), CWBFmlaCell::New(4));
            else
                sheet.CreateCell(row, col)->Value().SetNumber(static_cast<double>(row + col));
        }
}

void BM_Fill200kCells(benchmark::State& state) {
    for (auto _ : state) {
        auto book = NewBenchBook();
        Fill(*book->GetSheet(0));
        benchmark::DoNotOptimize(book->GetSheet(0)->GetLastRow());
    }
}
BENCHMARK(BM_Fill200kCells)->Unit(benchmark::kMillisecond);

void BM_CellIter(benchmark::State& state) {
    auto book = NewBenchBook();
    Fill(*book->GetSheet(0));
    for (auto _ : state) {
        // This iterator is bound to one sheet when it is built, while CWBFmlaIter below gets the
        // whole book in First. Both signal the end with null.
        CWBCellIter iter(book->GetSheet(0));
        long count = 0;
        for (CWBCell* cell = iter.First(); cell != nullptr; cell = iter.Next())
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_CellIter)->Unit(benchmark::kMillisecond);

void BM_FmlaIter(benchmark::State& state) {
    auto book = NewBenchBook();
    Fill(*book->GetSheet(0));
    for (auto _ : state) {
        CWBFmlaIter iter;
        long count = 0;
        for (CWBFmlaCell* cell = iter.First(book.get()); cell != nullptr; cell = iter.Next())
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_FmlaIter)->Unit(benchmark::kMillisecond);

void BM_UsedRange(benchmark::State& state) {
    auto book = NewBenchBook();
    Fill(*book->GetSheet(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(book->GetSheet(0)->GetUsedRange());
}
BENCHMARK(BM_UsedRange)->Unit(benchmark::kMillisecond);

void BM_FindValue65536Rows(benchmark::State& state) {
    auto book = NewBenchBook();
    CWBSheet* sheet = book->GetSheet(0);
    // Each cell holds its own row number, so the column is sorted as an ascending match needs, and
    // the value looked for sits in the last row, the far end of a downward search.
    for (LONG row = 0; row <= kWBMaxRow; ++row)
        sheet->CreateCell(row, 0)->Value().SetNumber(static_cast<double>(row));
    CWBValue last;
    last.SetNumber(static_cast<double>(kWBMaxRow));
    const int match = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Both outputs are reset in each iteration, so no result carries over from the search
        // before.
        LONG index = 0;
        CWBCell* cell = nullptr;
        benchmark::DoNotOptimize(sheet->FindValue(last, {0, 0, kWBMaxRow, 0}, nullptr, match,
                                                  kFindDown, 0, &index, &cell));
    }
}
BENCHMARK(BM_FindValue65536Rows)
    ->Arg(kFindExact)
    ->Arg(kFindAscending)
    ->Unit(benchmark::kMillisecond);
} // namespace

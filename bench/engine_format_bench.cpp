// Format changes: a font change over whole columns of a sheet with 100,000
// cells, a border change over a 10,000-cell range, and borders on whole
// columns that cross formatted rows.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/format_request.h"

#include "bench_book.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// 10,000 rows of 10 numbers.
void Fill100k(CWBSheet& sheet) {
    for (LONG row = 0; row < 10'000; ++row)
        for (LONG col = 0; col < 10; ++col) sheet.CreateCell(row, col)->Value().SetNumber(static_cast<double>(row + col));
}

// Alternates bold and regular so every round changes every cell.
void BM_FontChangeOnWholeColumns100kCells(benchmark::State& state) {
    auto book = NewBenchBook();
    CWBSheet& sheet = *book->GetSheet(0);
    Fill100k(sheet);
    bool bold = true;
    for (auto _ : state) {
        CWBFormatRequest request(book.get());
        request.m_mask = CWBFormatRequest::kBold;
        request.m_bold = bold;
        bold = !bold;
        benchmark::DoNotOptimize(sheet.ApplyFormatToRowCol({0, 0, kWBMaxRow, 9}, request, false));
    }
}
BENCHMARK(BM_FontChangeOnWholeColumns100kCells)->Unit(benchmark::kMillisecond);

void BM_BorderChangeOn10kCellRange(benchmark::State& state) {
    auto book = NewBenchBook();
    CWBSheet& sheet = *book->GetSheet(0);
    Fill100k(sheet);
    BYTE style = 1;
    for (auto _ : state) {
        CWBFormatRequest request(book.get());
        request.m_mask = CWBFormatRequest::kBorderMask;
        for (CWBFormatRequest::Line& line : request.m_lines) line.style = style;
        style = style == 1 ? 2 : 1;
        benchmark::DoNotOptimize(sheet.ApplyFormatToRange({100, 0, 1'099, 9}, request));
    }
}
BENCHMARK(BM_BorderChangeOn10kCellRange)->Unit(benchmark::kMillisecond);
// Every line of the request depends on the position; rows 100 to 5,099 carry
// a format of their own, so every column crosses them.
void BM_BorderChangeOnWholeColumnsCrossingRows(benchmark::State& state) {
    auto book = NewBenchBook();
    CWBSheet& sheet = *book->GetSheet(0);
    Fill100k(sheet);
    CWBFormatRequest italic(book.get());
    italic.m_mask = CWBFormatRequest::kItalic;
    italic.m_italic = true;
    sheet.ApplyFormatToRowCol({100, 0, 5'099, kWBMaxCol}, italic, false);
    BYTE style = 1;
    for (auto _ : state) {
        CWBFormatRequest request(book.get());
        request.m_mask = CWBFormatRequest::kBorderMask;
        for (CWBFormatRequest::Line& line : request.m_lines) line.style = style;
        style = style == 1 ? 2 : 1;
        benchmark::DoNotOptimize(sheet.ApplyFormatToRowCol({0, 2, kWBMaxRow, 7}, request, false));
    }
}
BENCHMARK(BM_BorderChangeOnWholeColumnsCrossingRows)->Unit(benchmark::kMillisecond);
} // namespace

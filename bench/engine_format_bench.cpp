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
        for (LONG col = 0; col < 10; ++col)
            sheet.CreateCell(row, col)->Value().SetNumber(static_cast<double>(row + col));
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

// Every border line of a range, alternating styles 1 and 2 so that every
// round changes every position.
void BorderRounds(benchmark::State& state, CWBBook& book, CWBSheet& sheet, const CWBRange& range) {
    BYTE style = 1;
    for (auto _ : state) {
        CWBFormatRequest request(&book);
        request.m_mask = CWBFormatRequest::kBorderMask;
        for (CWBFormatRequest::Line& line : request.m_lines)
            line.style = style;
        style = style == 1 ? 2 : 1;
        const bool wholeLines = range.IsWholeColumns() || range.IsWholeRows();
        benchmark::DoNotOptimize(wholeLines ? sheet.ApplyFormatToRowCol(range, request, false)
                                            : sheet.ApplyFormatToRange(range, request));
    }
}

void BM_BorderChangeOn10kCellRange(benchmark::State& state) {
    auto book = NewBenchBook();
    CWBSheet& sheet = *book->GetSheet(0);
    Fill100k(sheet);
    BorderRounds(state, *book, sheet, {100, 0, 1'099, 9});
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
    BorderRounds(state, *book, sheet, {0, 2, kWBMaxRow, 7});
}
BENCHMARK(BM_BorderChangeOnWholeColumnsCrossingRows)->Unit(benchmark::kMillisecond);
} // namespace

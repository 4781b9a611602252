// Recalculation of one sheet of 50,000 rows and 100,000 formulas: column A
// constants, B1 = A1 and Bn = B(n-1) + An (one chain 50,000 cells long),
// Cn = SUM(An:A(n+9)). Measured: building the chain, a full recalculation,
// and incremental ones after changing A1 (everything changes) and A50000
// (almost nothing does). Counters give formula cells per second.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/fmla_cell.h"

#include "bench_book.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr LONG kRows = 50'000;
constexpr double kFormulas = 2.0 * kRows;

void Word(std::vector<BYTE>& out, LONG w) {
    out.push_back(static_cast<BYTE>(w & 0xFF));
    out.push_back(static_cast<BYTE>((w >> 8) & 0xFF));
}
void Ref(std::vector<BYTE>& out, LONG row, LONG col) {
    out.push_back(ptgRef + kPtgClassRef);  // value class (0x44)
    Word(out, row);
    Word(out, 0xC000 | col);
}

void PutFormula(CWBSheet& sheet, LONG row, LONG col, const std::vector<BYTE>& tokens) {
    sheet.GetRowCreate(row)->SetCell(static_cast<int>(col),
                                     CWBFmlaCell::New(tokens.data(), static_cast<int>(tokens.size()), &sheet, row, col));
}

std::unique_ptr<CWBBook> NewRecalcBook() {
    std::unique_ptr<CWBBook> book = NewBenchBook();
    CWBSheet& sheet = *book->GetSheet(0);
    for (LONG row = 0; row < kRows; ++row) {
        sheet.CreateCell(row, 0)->Value().SetNumber(static_cast<double>(row % 7));
        std::vector<BYTE> b;
        Ref(b, row, 0);
        if (row > 0) {
            Ref(b, row - 1, 1);
            b.push_back(ptgAdd);
        }
        PutFormula(sheet, row, 1, b);
        std::vector<BYTE> c{ptgArea};  // reference class
        Word(c, row);
        Word(c, std::min(row + 9, kRows - 1));
        Word(c, 0xC000);
        Word(c, 0xC000);
        c.insert(c.end(), {ptgAttr, kAttrSum, 0, 0});
        PutFormula(sheet, row, 2, c);
    }
    book->SetFlags(CWBBook::kStructureChanged);
    return book;
}

void SetA(CWBBook& book, LONG row, double x) {
    CWBSheet& sheet = *book.GetSheet(0);
    sheet.GetCell(row, 0)->Value().SetNumber(x);
    sheet.MarkDirty({row, 0});
}

void Report(benchmark::State& state) {
    state.counters["cells/s"] =
        benchmark::Counter(kFormulas * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BuildChain(benchmark::State& state) {
    auto book = NewRecalcBook();
    for (auto _ : state) {
        book->SetFlags(CWBBook::kChainRebuild);
        BuildCalcChain(*book);
    }
    Report(state);
}
BENCHMARK(BM_BuildChain)->Unit(benchmark::kMillisecond);

void BM_FullRecalc(benchmark::State& state) {
    auto book = NewRecalcBook();
    book->Recalc(-1);
    for (auto _ : state) {
        book->SetFlags(CWBBook::kRecalcPending);
        book->GetSheet(0)->MarkRangeDirty({0, 0, kWBMaxRow, kWBMaxCol});
        book->ClearOptions(CWBBook::kIncremental);
        book->Recalc(-1);
        book->SetOptions(CWBBook::kIncremental);
    }
    Report(state);
}
BENCHMARK(BM_FullRecalc)->Unit(benchmark::kMillisecond);

void IncrementalAfter(benchmark::State& state, LONG row) {
    auto book = NewRecalcBook();
    book->Recalc(-1);
    double x = 100;
    for (auto _ : state) {
        SetA(*book, row, ++x);
        book->Recalc(-1);
    }
    Report(state);
}
void BM_IncrementalAfterA1(benchmark::State& state) { IncrementalAfter(state, 0); }
void BM_IncrementalAfterA50000(benchmark::State& state) { IncrementalAfter(state, kRows - 1); }
BENCHMARK(BM_IncrementalAfterA1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncrementalAfterA50000)->Unit(benchmark::kMillisecond);
} // namespace

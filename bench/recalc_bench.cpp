// Recalculation of one sheet of 50,000 rows and 100,000 formulas: column A
// constants, B1 = A1 and Bn = B(n-1) + An (one chain 50,000 cells long),
// Cn = SUM(An:A(n+9)). Measured:
//   BuildChain          building the chain alone
//   FullRecalc          what every load does: every formula dirty, the chain
//                       built, every formula evaluated
//   WalkAll             every formula evaluated over the built chain
//   TypedEdit/25000     a number typed into A25001 and the recalculation it
//                       asks for: 25,000 running totals change
//   TypedEdit/leaf      the same in A50000: one total and a few sums change
// The first full recalculation of this process is timed once and printed
// beside the warm repeats. Counters give formula cells per second.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/fmla_cell.h"

#include "bench_book.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr LONG kRows = 50'000;
constexpr double kFormulas = 2.0 * kRows;

void Word(std::vector<BYTE>& out, LONG w) {
    out.push_back(static_cast<BYTE>(w & 0xFF));
    out.push_back(static_cast<BYTE>((w >> 8) & 0xFF));
}
void Ref(std::vector<BYTE>& out, LONG row, LONG col) {
    out.push_back(ptgRef + kPtgClassRef); // value class (0x44)
    Word(out, row);
    Word(out, 0xC000 | col);
}

void PutFormula(CWBSheet& sheet, LONG row, LONG col, const std::vector<BYTE>& tokens) {
    sheet.GetRowCreate(row)->SetCell(
        static_cast<int>(col),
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
        std::vector<BYTE> c{ptgArea}; // reference class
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

// The state a load leaves: every formula cell dirty, the chain to build.
void MarkAllForRecalc(CWBBook& book) {
    CWBSheet& sheet = *book.GetSheet(0);
    for (LONG row = 0; row < kRows; ++row)
        for (LONG col = 1; col <= 2; ++col) {
            auto* cell = static_cast<CWBFmlaCell*>(sheet.GetCell(row, col));
            cell->SetCalcFlags(cell->GetCalcFlags() | CWBFmlaCell::kDirty);
        }
    book.SetFlags(CWBBook::kStructureChanged);
}

void Report(benchmark::State& state) {
    state.counters["cells/s"] = benchmark::Counter(
        kFormulas * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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
        state.PauseTiming();
        MarkAllForRecalc(*book);
        state.ResumeTiming();
        book->Recalc(-1);
    }
    Report(state);
}
BENCHMARK(BM_FullRecalc)->Unit(benchmark::kMillisecond);

void BM_WalkAll(benchmark::State& state) {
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
BENCHMARK(BM_WalkAll)->Unit(benchmark::kMillisecond);

// Types numbers into A(row + 1), each different from the last, and lets
// the book recalculate as after a user's entry.
void TypedEdit(benchmark::State& state, LONG row) {
    auto book = NewRecalcBook();
    book->Recalc(-1);
    CWBSheet& sheet = *book->GetSheet(0);
    int x = 100;
    for (auto _ : state) {
        const std::string text = std::to_string(++x);
        if (sheet.EnterCellText(nullptr, row, 0, text.c_str()) != WBERR_NONE ||
            book->RecalcIfNeeded(0) != WBERR_NONE)
            state.SkipWithError("the edit failed");
    }
    Report(state);
}
void BM_TypedEdit25000(benchmark::State& state) {
    TypedEdit(state, kRows / 2);
}
void BM_TypedEditLeaf(benchmark::State& state) {
    TypedEdit(state, kRows - 1);
}
BENCHMARK(BM_TypedEdit25000)->Name("BM_TypedEdit/25000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedEditLeaf)->Name("BM_TypedEdit/leaf")->Unit(benchmark::kMillisecond);

void FirstRun() {
    auto book = NewRecalcBook();
    const auto start = std::chrono::steady_clock::now();
    book->Recalc(-1);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("first full recalculation in this process (chain built): %.1f ms\n", ms);
}
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FirstRun();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

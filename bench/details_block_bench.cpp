// The return file's details block and the work around a save and an
// import, on a return made from the installation's "main":
//   - a block of 5,000 entered values stored, then read and applied;
//   - the amounts recorded before every save with S8, S4, INSTALMENT and
//     SUMMARY held (a few hundred engine reads and map updates);
//   - 300 imported lines written by form and line number over T2's nine
//     pages (each one searched through the mapping column).
//   usage: details_block_bench [benchmark options]
// The installation is the build tree (its T2Data/tpl), or
// HARBINLOW_INSTALL_DIR.
#include "tests/program/forms/quiet_return_host.h"
#include "tests/program/forms/lines_test_support.h"

#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/archive.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <set>

namespace {

// A return that holds the forms given and answers no question.
class BenchReturn : public QuietReturnHost {
public:
    std::set<FORM_TYPE> held;
    bool IsOpening() const override { return true; }
    FORM_TYPE GetSelectedFormId(int*) const override { return forms::T2; }
    BOOL HasForm(FORM_TYPE form) const override { return held.count(form) != 0; }
    int GetFileVersion() const override { return kReturnFileVersion; }
};

HWND g_frame = nullptr;
AppOptions g_options;

struct LoadedReturn {
    BenchReturn host;
    DetailsViewCore view{&host, g_options};
    bool Load() { return view.CreateWorksheet(g_frame) && view.LoadMainWorkbook(); }
};

constexpr int kEntries = 5000;
constexpr int kEntryColumns = 50;

// 5,000 amounts on "Ref", 100 rows of 50 columns from row 300.
std::string MakeBlock(LoadedReturn& source) {
    const int ref = source.view.SheetIndexOf("Ref");
    for (int i = 0; i < kEntries; ++i)
        source.view.EnterCellAmount(ref, 300 + i / kEntryColumns, 1 + i % kEntryColumns, i * 1.25,
                                    FALSE, TRUE);
    CArchive out;
    WriteDetailsBlock(out, source.view.Entries(), {}, {});
    return out.GetBuffer();
}

void BM_StoreBlock(benchmark::State& state) {
    LoadedReturn r;
    if (!r.Load()) {
        state.SkipWithError("main.t does not load");
        return;
    }
    MakeBlock(r);
    for (auto _ : state) {
        CArchive out;
        WriteDetailsBlock(out, r.view.Entries(), r.view.Comments(), r.view.Overrides());
        benchmark::DoNotOptimize(out.GetBuffer().size());
    }
}
BENCHMARK(BM_StoreBlock)->Unit(benchmark::kMillisecond);

void BM_LoadBlock(benchmark::State& state) {
    LoadedReturn source;
    if (!source.Load()) {
        state.SkipWithError("main.t does not load");
        return;
    }
    const std::string block = MakeBlock(source);
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<LoadedReturn>();
        if (!target->Load()) {
            state.SkipWithError("main.t does not load");
            return;
        }
        state.ResumeTiming();
        CArchive in(block);
        target->view.SerializeData(in, TRUE);
        benchmark::DoNotOptimize(target->view.Entries().size());
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadBlock)->Unit(benchmark::kMillisecond);

void BM_StoreCalculatedEntries(benchmark::State& state) {
    LoadedReturn r;
    if (!r.Load()) {
        state.SkipWithError("main.t does not load");
        return;
    }
    r.host.held = {forms::S8, forms::S4, forms::INSTALMENT, forms::SUMMARY};
    for (auto _ : state) {
        r.view.StoreCalculatedEntries();
        benchmark::DoNotOptimize(r.view.Entries().size());
    }
    state.counters["entries"] = static_cast<double>(r.view.Entries().size());
}
BENCHMARK(BM_StoreCalculatedEntries)->Unit(benchmark::kMillisecond);

void BM_SetLineValue300Lines(benchmark::State& state) {
    LoadedReturn r;
    if (!r.Load()) {
        state.SkipWithError("main.t does not load");
        return;
    }
    if (!AddFormPages(r.view, forms::T2)) {
        state.SkipWithError("the T2 template does not load");
        return;
    }
    r.host.held = {forms::T2};
    int written = 0;
    for (auto _ : state) {
        written = 0;
        for (int line = 1; line <= 300; ++line)
            written += r.view.SetLineValue(line, forms::T2, line * 1.5, "", 0) ? 1 : 0;
    }
    state.counters["lines written"] = written;
}
BENCHMARK(BM_SetLineValue300Lines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DetailsBlockBench";
    RegisterClass(&wc);
    g_frame = CreateWindowEx(0, "DetailsBlockBench", "", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                             nullptr, nullptr, nullptr, nullptr);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindow(g_frame);
    return 0;
}

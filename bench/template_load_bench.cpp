// Loading "main", the workbook every return starts from, as the program's
// template loader does: the file's bytes read, the filler bytes taken out
// and the engine's reader run on the scrambled block (mode 1). Also the
// reader alone, the bytes already in memory. The counter gives sheets per
// second.
//   usage: template_load_bench [MAIN.t] [benchmark options]
// Without a path it loads the build's T2Data/tpl/main.t.
#include "Ledgerly/forms/template_fillers.h"
#include "tools/tplc/tpl_engine.h"
#include "tools/tplc/tpl_file.h"

#include "engine/core/book/book.h"
#include "platform/globalmem.h"

#include "template_bench_main.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string g_path = HARBINLOW_BINARY_DIR "/T2Data/tpl/main.t";

void Load(benchmark::State& state, bool fromFile) {
    std::vector<unsigned char> file;
    if (!tpl::ReadWholeFile(g_path, file)) {
        state.SkipWithError("cannot read the template");
        return;
    }
    int sheets = 0;
    for (auto _ : state) {
        if (fromFile && !tpl::ReadWholeFile(g_path, file))
            state.SkipWithError("cannot read the template");
        std::vector<unsigned char> block = file;
        template_fillers::RemoveFillers(block);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, block.size());
        std::memcpy(GlobalLock(memory), block.data(), block.size());
        GlobalUnlock(memory);
        state.PauseTiming();
        tpl::BookRef book = tpl::BookRef::Empty();
        state.ResumeTiming();
        if (book->ReadBinaryFile(memory, 1) != WBERR_NONE)
            state.SkipWithError("the template does not load");
        sheets = book->GetSheetCount();
        GlobalFree(memory);
        state.PauseTiming();
        book = tpl::BookRef();
        state.ResumeTiming();
    }
    state.counters["sheets"] = sheets;
    state.counters["sheets/s"] = benchmark::Counter(
        static_cast<double>(sheets) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_LoadMainFromFile(benchmark::State& state) {
    Load(state, true);
}
void BM_LoadMainFromMemory(benchmark::State& state) {
    Load(state, false);
}
BENCHMARK(BM_LoadMainFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMainFromMemory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunTemplateBenchmarks(argc, argv, g_path);
}

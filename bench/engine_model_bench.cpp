// Row runs under random edits over a whole row axis, and value comparison
// over mixed kinds.
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/model/rowcol_runs.h"
#include "engine/core/model/value.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {
// Times two parts of the cell model: changing row sizes in a run list, and comparing pairs of
// values. Both draw from generators with fixed seeds. The run list is kept across iterations, so
// an edit works on what the earlier ones left, while the values are built once and only read in
// the timed loop.
void BM_RandomRunEdits(benchmark::State& state) {
    std::mt19937 random(7);
    std::uniform_int_distribution<LONG> row(0, 65'535);
    std::uniform_int_distribution<int> size(0, 3);
    CWBRowColInfo rows;
    rows.Init(65'535, 255, true, 255);
    for (auto _ : state) {
        LONG a = row(random);
        // An edit covers 1 to 64 rows and is cut off at the last row: 65,500 plus 63 becomes
        // 65,535.
        LONG b = std::min<LONG>(a + row(random) % 64, 65'535);
        rows.SetSizeRaw(a, b, static_cast<WORD>(200 + 50 * size(random)), false);
        benchmark::DoNotOptimize(rows.GetSize(row(random)));
    }
    state.counters["runs"] = rows.RunCount();
}
BENCHMARK(BM_RandomRunEdits);

void BM_CompareMixedValues(benchmark::State& state) {
    String::Init(nullptr, kEngineStringModule, true);
    std::mt19937 random(11);
    std::vector<CWBValue> values(1'024);
    for (std::size_t i = 0; i < values.size(); ++i) {
        switch (random() % 4) {
        case 0:
            values[i].SetNumber(static_cast<double>(random() % 1'000) / 7);
            break;
        case 1:
            values[i].SetText(("text " + std::to_string(random() % 100)).c_str());
            break;
        case 2:
            values[i].SetBool(random() % 2 == 0);
            break;
        default:
            break; // empty
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const CWBValue& a = values[i % values.size()];
        // Step 0 pairs values 0 and 3, step 1 pairs 1 and 10. The indexes differ by 6i + 3, which
        // is odd, so with 1,024 values none is compared with itself.
        const CWBValue& b = values[(i * 7 + 3) % values.size()];
        benchmark::DoNotOptimize(a.Compare(b, true));
        ++i;
    }
}
BENCHMARK(BM_CompareMixedValues);
} // namespace

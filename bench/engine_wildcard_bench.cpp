// Wildcard matching: plain patterns, and the many-star patterns that a
// recursive matcher would take exponential time over.
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/wildcard.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
void BM_WildcardPlain(benchmark::State& state) {
    String::Init(nullptr, kEngineStringModule, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrMatchWildcard("S1?0*", "S100 Balance sheet information"));
        benchmark::DoNotOptimize(StrMatchWildcard("*sheet*", "S100 Balance sheet information"));
    }
}

void BM_WildcardManyStars(benchmark::State& state) {
    String::Init(nullptr, kEngineStringModule, true);
    std::string text(static_cast<std::size_t>(state.range(0)), 'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(StrMatchWildcard("*a*a*a*a*a*a*a*a*b", text.c_str()));
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_WildcardPlain);
BENCHMARK(BM_WildcardManyStars)->RangeMultiplier(4)->Range(64, 16'384)->Complexity();

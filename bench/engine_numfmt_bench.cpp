// Number formats: a million values through common codes, and compiling the
// 64 built-in formats.
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/numfmt/builtin_formats.h"
#include "engine/core/numfmt/date_names.h"
#include "engine/core/numfmt/fmt_out.h"
#include "engine/core/numfmt/format_chars.h"
#include "engine/core/numfmt/num_fmt.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {
// Times the two halves of number formatting: running compiled codes over values, and compiling the
// codes. Both benchmarks first call the shared setup, whose static initializer runs once per
// process, so either can be run alone or in any order. The formatting run compiles one code and
// draws its numbers before timing starts.
void Start() {
    static const bool ready = [] {
        String::Init(nullptr, kEngineStringModule, true);
        TheLocale().Init();
        InitFormatCharacters();
        InitDateNames();
        return true;
    }();
    (void)ready;
}

void BM_FormatMillionValues(benchmark::State& state) {
    Start();
    // The benchmark argument indexes this table, so the DenseRange(0, 6) at the registration must
    // change with the number of codes.
    static const char* const kCodes[] = {"General", "#,##0.00", "#,##0_);[Red](#,##0)",
                                         "0.00%",   "0.00E+00", "yyyy/m/d h:mm",
                                         "# ?/?"};
    CWBNumFmt format;
    format.Compile(kCodes[state.range(0)], nullptr, 2);
    std::mt19937_64 rng(1);
    // No value is negative, so the second, red section of the third code is compiled but not
    // chosen.
    std::uniform_real_distribution<double> values(0, 60000);
    std::vector<double> numbers(1'000'000);
    for (double& n : numbers)
        n = values(rng);
    for (auto _ : state) {
        for (double n : numbers) {
            // The text is picked up through FmtOut(); reading its length marks the result as used.
            format.Format(FmtValue::Number(n));
            benchmark::DoNotOptimize(FmtOut().length);
        }
    }
    state.SetLabel(kCodes[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(numbers.size()));
}

void BM_CompileBuiltins(benchmark::State& state) {
    Start();
    const auto& rows = BuiltinFormats();
    for (auto _ : state) {
        for (const BuiltinFormatRow& row : rows) {
            // A new object for every row puts its construction and destruction into the measured
            // time.
            CWBNumFmt format;
            benchmark::DoNotOptimize(format.Compile(row.finalText.c_str(), nullptr, 2));
        }
    }
}
} // namespace

BENCHMARK(BM_FormatMillionValues)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileBuiltins);

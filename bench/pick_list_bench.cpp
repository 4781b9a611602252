// The largest pick lists the in-cell editor fills, as every selection
// change that shows them does: a GIFI description category of 600 codes
// read key by key from Vexa.dat and sorted by description, and the 920
// NAICS codes of Vexa1.dat with "(Empty)" first and the cell's value
// selected. The data files are written into a private installation first.
#include "Ledgerly/forms/PickLists.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kGifiCodes = 600;
constexpr int kNaicsCodes = 920;

// A private installation with the two data files, made once.
const bool g_installed = [] {
    const std::filesystem::path install =
        std::filesystem::temp_directory_path() / "harbinlow_pick_list_bench";
    std::filesystem::create_directories(install / "T2Data");
    std::ofstream vexa(install / "T2Data" / "Vexa.dat", std::ios::binary);
    vexa << "[ASSETS]\r\n";
    int key = 0;
    for (int i = 0; i < kGifiCodes; ++i) {
        if (i % 50 == 0)
            vexa << key++ << "=---Heading " << i / 50 << "---\r\n";
        // Descriptions in no order, as the codes run.
        vexa << key++ << "=" << 1000 + i << ":Asset description " << (i * 7919) % 10007
             << " of the balance sheet\r\n";
    }
    std::ofstream vexa1(install / "T2Data" / "Vexa1.dat", std::ios::binary);
    vexa1 << "[NAICSCODE]\r\n";
    for (int i = 0; i < kNaicsCodes; ++i)
        vexa1 << i << "=" << 111110 + i * 10 << ":Industry described at some length " << i
              << "\r\n";
    std::ofstream(install / "registry-machine.txt")
        << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
        << install.string() << "\"\n";
    ::setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
    return true;
}();

void GifiDescriptionsSorted(benchmark::State& state) {
    for (auto _ : state) {
        PickListItems list;
        FillGifiDescriptionList("AssetsDes", &list);
        benchmark::DoNotOptimize(list.GetCount());
        if (list.GetCount() != kGifiCodes)
            state.SkipWithError("the GIFI category was not read");
    }
}
BENCHMARK(GifiDescriptionsSorted)->Unit(benchmark::kMillisecond);

void NaicsCodesWithSelection(benchmark::State& state) {
    PickListContext context;
    context.value = "120000";
    for (auto _ : state) {
        PickListItems list;
        FillPickList("CELL_FORMAT_NAICS_CODE", context, list);
        benchmark::DoNotOptimize(list.GetCurSel());
        if (list.GetCount() != kNaicsCodes + 1)
            state.SkipWithError("the NAICS codes were not read");
    }
}
BENCHMARK(NaicsCodesWithSelection)->Unit(benchmark::kMillisecond);

} // namespace

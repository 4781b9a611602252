// Filling the industry code dialog's NAICS list from a full-size
// IndustryCode.dat, as each opening and each rested keyword does: the file
// read and split, then the lines without a keyword and for "farm". The file
// (about 2,000 codes of every level, each with a quoted description of
// several lines, as the classification publishes them) is written into a
// private folder first.
#include "Ledgerly/shell/IndustryCodeLists.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& FullSizeNaicsFile() {
    static const std::string path = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "harbinlow_industry_codes_bench";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "IndustryCode.dat";
        std::ofstream out(file, std::ios::binary);
        out << "Code,Title,Description\r\n";
        const std::string paragraph =
            "This industry comprises establishments primarily engaged in the activity its title "
            "names, including related support work, \"\"custom\"\" services and trade, farms and "
            "plants of every size.";
        auto row = [&](const std::string& code, int n) {
            out << code << ",\"Industry " << n << ", described\",\"" << paragraph << "\n\n"
                << paragraph << "\n\nExclusions: see " << n + 1 << ".\"\r\n";
        };
        int n = 0;
        for (int sector = 11; sector < 31; ++sector) {
            row(std::to_string(sector), n++);
            for (int sub = 1; sub <= 5; ++sub) {
                const std::string s3 = std::to_string(sector) + std::to_string(sub);
                row(s3, n++);
                for (int group = 1; group <= 3; ++group) {
                    const std::string s4 = s3 + std::to_string(group);
                    row(s4, n++);
                    for (int industry = 1; industry <= 2; ++industry) {
                        const std::string s5 = s4 + std::to_string(industry);
                        row(s5, n++);
                        for (int national = 0; national <= 2; national += 2)
                            row(s5 + std::to_string(national), n++);
                    }
                }
            }
        }
        return file.string();
    }();
    return path;
}

void BM_FillNaicsList(benchmark::State& state) {
    const CString path(FullSizeNaicsFile());
    for (auto _ : state) {
        const std::vector<NaicsRow> rows = LoadNaicsRows(path);
        benchmark::DoNotOptimize(NaicsListLines(rows, CString(), false));
    }
}
BENCHMARK(BM_FillNaicsList)->Unit(benchmark::kMillisecond);

void BM_FillNaicsListForKeyword(benchmark::State& state) {
    const CString path(FullSizeNaicsFile());
    for (auto _ : state) {
        const std::vector<NaicsRow> rows = LoadNaicsRows(path);
        benchmark::DoNotOptimize(NaicsListLines(rows, "farm", false));
    }
}
BENCHMARK(BM_FillNaicsListForKeyword)->Unit(benchmark::kMillisecond);

} // namespace

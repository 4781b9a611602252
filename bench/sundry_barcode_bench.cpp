// Encoding a PDF417 symbol and writing its PostScript: the largest Macro
// segment the program can ask for, and an ordinary 1 KB text.
#include "Sundry/BarcodeFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

CString BenchFile() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / "harbinlow-barcode-bench.ps").string();
    return CString(path.c_str());
}

void LargestMacroSegment(benchmark::State& state) {
    // 1,100 bytes fill a segment in byte compaction (926 codewords with the block).
    std::string text(1100, '\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(i * 131 + 7);
    CString body(text.data(), static_cast<int>(text.size()));
    for (auto _ : state) {
        CString ps = BenchFile();
        benchmark::DoNotOptimize(sundry::CreateMacroPDF417Barcode(body, 1, 3, "X", ps));
    }
}
BENCHMARK(LargestMacroSegment);

void OneKilobyteText(benchmark::State& state) {
    std::string text;
    while (text.size() < 1024)
        text += "Line 100 of Schedule 50, amount 12345.67; ";
    text.resize(1024);
    for (auto _ : state) {
        CString ps = BenchFile();
        benchmark::DoNotOptimize(sundry::CreatePDF417Barcode(text.c_str(), ps));
    }
}
BENCHMARK(OneKilobyteText);

} // namespace

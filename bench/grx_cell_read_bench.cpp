// Reading cells the way the program reads its forms: 10,000 cells of a
// worksheet window through GetCellValue, as numbers (no buffer) and as
// texts (a buffer of the exports' size), on the current sheet and on a
// sheet named by number. Only GRX's public header past the parent window.
#include "engine/GRX.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
constexpr long kRows = 100;
constexpr long kCols = 100; // 10,000 cells

class Worksheet {
public:
    Worksheet() {
        WNDCLASS frameClass{};
        frameClass.lpfnWndProc = DefWindowProc;
        frameClass.lpszClassName = "BenchFrame";
        RegisterClass(&frameClass);
        m_parent = CreateWindowEx(0, "BenchFrame", "bench", WS_OVERLAPPED, 0, 0, 640, 480, nullptr,
                                  nullptr, nullptr, nullptr);
        RECT place{0, 0, 600, 400};
        m_worksheet = CreateWS("GRX_CTRL", "bench", 0, place, m_parent, 1, nullptr);
        for (long row = 1; row <= kRows; ++row)
            for (long col = 1; col <= kCols; ++col)
                SetCellValue(m_worksheet, 0, row, col, static_cast<double>(row * 1000 + col) / 8,
                             nullptr);
    }
    ~Worksheet() {
        ReleaseWS(m_worksheet);
        DestroyWindow(m_parent);
        GRXLibraryDetach();
    }
    HWND Handle() const { return m_worksheet; }

private:
    HWND m_parent = nullptr;
    HWND m_worksheet = nullptr;
};

Worksheet& Sheet() {
    static Worksheet worksheet;
    return worksheet;
}

void ReadCells(benchmark::State& state, long sheet, bool asText) {
    HWND worksheet = Sheet().Handle();
    std::vector<char> text(GRX_TEXT_BUFFER_SIZE);
    for (auto _ : state) {
        double sum = 0;
        for (long row = 1; row <= kRows; ++row)
            for (long col = 1; col <= kCols; ++col)
                sum += GetCellValue(worksheet, sheet, row, col, asText ? text.data() : nullptr);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}

void BM_GetCellValueNumbers(benchmark::State& state) {
    ReadCells(state, 0, false);
}
void BM_GetCellValueTexts(benchmark::State& state) {
    ReadCells(state, 0, true);
}
void BM_GetCellValueNumbersOfSheet1(benchmark::State& state) {
    ReadCells(state, 1, false);
}
void BM_GetCellValueTextsOfSheet1(benchmark::State& state) {
    ReadCells(state, 1, true);
}

BENCHMARK(BM_GetCellValueNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCellValueTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCellValueNumbersOfSheet1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCellValueTextsOfSheet1)->Unit(benchmark::kMillisecond);
} // namespace

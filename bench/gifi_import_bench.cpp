// Importing a GIFI file of 5,000 rows into the balance sheet S100, built in
// the bench as three pages of a workbook: the text split by the reader, the
// rows placed by code (each searching its column group), every amount and
// code entered as typed. The file cycles through 300 codes of both groups
// and pages, so most rows find the row their code took before. Each run
// starts from empty pages (the entries of the run before are removed
// untimed).
//   usage: gifi_import_bench [benchmark options]
#include "tests/program/forms/quiet_return_host.h"
#include "Ledgerly/forms/CsvParser.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/GifiImportPlan.h"
#include "Ledgerly/forms/GifiImportSheets.h"
#include "Ledgerly/shell/AppOptions.h"
#include "engine/GRX.h"
#include "platform/window.h"
#include "platform/window/headless_backend.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kRows = 5000;
constexpr int kPages = 3;

HWND g_frame = nullptr;
AppOptions g_options;
QuietReturnHost g_return;
DetailsViewCore* g_view = nullptr;

CString MakeFile() {
    std::string text = "Code,Amount\r\n";
    // 150 asset codes from 1001 and 150 equity and liability codes from 2620.
    for (int i = 0; i < kRows; ++i) {
        const int slot = i % 300;
        const int code = slot < 150 ? 1001 + slot : 2620 + (slot - 150) * 7;
        text += std::to_string(code) + ",\"$" + std::to_string(1000 + i) + ",250.50\"\r\n";
    }
    return CString(text.c_str());
}

void ImportOnce(const CString& text) {
    CsvParser reader;
    reader.Open(text, CsvParser::DelimiterOf(text), true);
    GifiImportPlanner planner(forms::S100, 0, 0);
    GifiImportSheets sheets(*g_view, forms::S100);
    CsvParser::Row row;
    while (reader.ReadRow(row))
        if (!planner.AddRow(row, sheets))
            break;
    benchmark::DoNotOptimize(planner.ImportedRows());
}

void BM_ImportS100(benchmark::State& state) {
    const CString text = MakeFile();
    for (auto _ : state) {
        ImportOnce(text);
        state.PauseTiming();
        for (int page = 1; page <= kPages; ++page)
            g_view->ClearSheetEntries(g_view->SheetNameOf(forms::S100, page), TRUE);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportS100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "GifiImportBench";
    RegisterClass(&wc);
    g_frame = CreateWindowEx(0, "GifiImportBench", "", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                             nullptr, nullptr, nullptr, nullptr);
    int code = 0;
    {
        DetailsViewCore view(&g_return, g_options);
        g_view = &view;
        if (!view.CreateWorksheet(g_frame)) {
            std::fprintf(stderr, "the engine makes no worksheet\n");
            return 1;
        }
        HWND book = view.GetSheet()->GetSafeHwnd();
        for (int page = 1; page <= kPages; ++page) {
            const int index = static_cast<int>(view.GetSheet()->GetCount()) + 1;
            const CString name = view.SheetNameOf(forms::S100, page);
            InsertWS(book, index, 1);
            SetWSName(book, index, name);
            view.MapSheet(name, index);
        }
        if (view.SheetIndexOf(forms::S100, kPages) < 0) {
            std::fprintf(stderr, "the bench's S100 has no page %d\n", kPages);
            code = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
        }
        benchmark::Shutdown();
        view.ReleaseWorksheet();
        DefaultHeadlessBackend().PumpMessages();
    }
    DestroyWindow(g_frame);
    GRXLibraryDetach();
    return code;
}

// The tax-line lookups of a return, on a workbook built here: a nine-page
// T2 whose every page maps a line on each of its rows 2 to 259 (every
// fifth line read from a cell of its row, as templates do for lines shown
// beside the amount), and a three-page S100 mapped the same way with GIFI
// codes. Timed:
// - the main frame's line search for the line on the last mapped row of the
//   last page, cold (an empty cache: the whole form is read) and warm (the
//   cached answer);
// - GetLineValues for that line, which reads every page each time;
// - an ordinary GIFI code on the last row of S100's last page, which the
//   search reads again on every call.
//   usage: line_lookup_bench [benchmark options]
#include "tests/program/forms/quiet_return_host.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/LineCellLookup.h"
#include "engine/GRX.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/window/headless_backend.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Where the bench's forms keep their lines: the line column "R" and the
// mapping column "N" right of it, the value cells in B and the cells a line
// number is read from in C.
constexpr int kLineCol = 26, kMapCol = 27, kValueCol = 2, kLineCellCol = 3;
constexpr int kFirstRow = 2, kLastRow = 259;
constexpr int kT2Pages = 9, kS100Pages = 3;
// The line on T2's last mapped row of its last page.
constexpr int kLastT2Line = kT2Pages * 1000 + kLastRow;
// An ordinary GIFI code (not a total) on S100's last row of its last page.
constexpr int kGifiCode = 1001;

class BenchReturn : public QuietReturnHost {
public:
    DetailsViewCore* view = nullptr;
    LineCellLookup* lookup = nullptr;

    FORM_TYPE GetSelectedFormId(int*) const override { return forms::T2; }
    BOOL HasForm(FORM_TYPE form) const override { return form == forms::T2 || form == forms::S100; }
    CString FindLineCell(int line, FORM_TYPE form, int* page, int* row, int* col, int* lineRow,
                         int* lineCol) override {
        return lookup->FindLineCell(line, form, view, page, row, col, lineRow, lineCol);
    }
};

HWND g_frame = nullptr;
AppOptions g_options;
BenchReturn g_return;
DetailsViewCore* g_view = nullptr;

void PutText(HWND book, int sheet, int row, int col, const CString& text) {
    SetCellValue(book, sheet, row, col, 0, text);
}

// The pages of a form appended to the workbook and mapped; line(page, row)
// gives the line each row maps.
template <typename LineOf> void AddForm(const char* code, int pages, LineOf line) {
    HWND book = g_view->GetSheet()->GetSafeHwnd();
    for (int page = 1; page <= pages; ++page) {
        const int index = static_cast<int>(g_view->GetSheet()->GetCount()) + 1;
        CString name;
        name.Format("%s_%d", code, page);
        InsertWS(book, index, 1);
        SetWSName(book, index, name);
        g_view->MapSheet(name, index);
        PutText(book, index, 1, kLineCol, "R");
        PutText(book, index, 1, kMapCol, "N");
        for (int row = kFirstRow; row <= kLastRow; ++row) {
            CString number;
            number.Format("%d", line(page, row));
            CString item;
            if (row % 5 == 0) {
                PutText(book, index, row, kLineCellCol, number);
                item = "B,C";
            } else {
                item.Format("B,%s", number.GetString());
            }
            PutText(book, index, row, kMapCol, item);
            g_view->GetSheet()->SetCellValue(index, row, kValueCol, row * 1.25);
        }
    }
}

void BM_FindLineCellCold(benchmark::State& state) {
    for (auto _ : state) {
        LineCellLookup lookup;
        int page = 0, row = 0, col = 0;
        benchmark::DoNotOptimize(lookup.FindLineCell(kLastT2Line, forms::T2, g_view, &page, &row,
                                                     &col, nullptr, nullptr));
    }
}
BENCHMARK(BM_FindLineCellCold)->Unit(benchmark::kMicrosecond);

void BM_FindLineCellWarm(benchmark::State& state) {
    LineCellLookup lookup;
    int page = 0, row = 0, col = 0;
    if (lookup.FindLineCell(kLastT2Line, forms::T2, g_view, &page, &row, &col, nullptr, nullptr)
            .IsEmpty())
        state.SkipWithError("the line is not mapped");
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup.FindLineCell(kLastT2Line, forms::T2, g_view, &page, &row,
                                                     &col, nullptr, nullptr));
}
BENCHMARK(BM_FindLineCellWarm)->Unit(benchmark::kMicrosecond);

void BM_GetLineValues(benchmark::State& state) {
    for (auto _ : state) {
        CArray<double, double> values;
        benchmark::DoNotOptimize(
            g_view->GetLineValues(kLastT2Line, forms::T2, FALSE, nullptr, &values));
    }
}
BENCHMARK(BM_GetLineValues)->Unit(benchmark::kMicrosecond);

void BM_GifiLineEveryTime(benchmark::State& state) {
    LineCellLookup lookup;
    int page = 0, row = 0, col = 0;
    if (lookup.FindLineCell(kGifiCode, forms::S100, g_view, &page, &row, &col, nullptr, nullptr)
            .IsEmpty())
        state.SkipWithError("the code is not mapped");
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup.FindLineCell(kGifiCode, forms::S100, g_view, &page, &row,
                                                     &col, nullptr, nullptr));
}
BENCHMARK(BM_GifiLineEveryTime)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "LineLookupBench";
    RegisterClass(&wc);
    g_frame = CreateWindowEx(0, "LineLookupBench", "", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                             nullptr, nullptr, nullptr, nullptr);
    int code = 0;
    {
        DetailsViewCore view(&g_return, g_options);
        LineCellLookup lookup;
        g_view = &view;
        g_return.view = &view;
        g_return.lookup = &lookup;
        if (!view.CreateWorksheet(g_frame)) {
            std::fprintf(stderr, "the engine makes no worksheet\n");
            return 1;
        }
        AddForm("T2", kT2Pages, [](int page, int row) { return page * 1000 + row; });
        // Codes that are no GIFI total, the ordinary code last.
        AddForm("S100", kS100Pages, [](int page, int row) {
            return page == kS100Pages && row == kLastRow ? kGifiCode : 50000 + page * 1000 + row;
        });
        int page = 0, row = 0, col = 0;
        if (lookup.FindLineCell(kLastT2Line, forms::T2, &view, &page, &row, &col, nullptr,
                                nullptr) != "8!B259") {
            std::fprintf(stderr, "the bench's T2 does not map its last line\n");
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

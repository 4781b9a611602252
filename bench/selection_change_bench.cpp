// The editing controller's cost on one page: the installation's T2 page 1
// (from its template) shown in a headless view whose in-cell editor is a
// stand-in that records what it is shown.
//   - OnSelChange on every cell of the page's area, one cell after the
//     other, as a user's clicks come (check boxes toggled, editors shown,
//     refusals decided);
//   - MoveToInputCell forward from the page's first input cell until no
//     input cell follows, as Tab pressed through the page.
//   usage: selection_change_bench [benchmark options]
// The installation is the build tree (its T2Data/tpl), or
// HARBINLOW_INSTALL_DIR.
#include "tests/program/forms/lines_test_support.h"
#include "tests/program/forms/quiet_return_host.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

namespace {

class SelectionBenchReturn : public QuietReturnHost {
public:
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return forms::T2;
    }
    BOOL HasForm(FORM_TYPE form) const override { return form == forms::T2; }
    // The page is laid out when shown: its area found, what lies beyond
    // hidden, as a user first sees it.
    bool IsLayoutRequested() const override { return true; }
};

// The editor as the controller sees it: shown and hidden, never typed in.
class SelectionBenchView : public DetailsViewCore {
public:
    using DetailsViewCore::DetailsViewCore;
    bool visible = false;
    long shows = 0;
    bool IsEditorVisible() const override { return visible; }
    int ShowCellEditor(const CString&, const RECT&, int, const CString&, BOOL,
                       const CString&) override {
        visible = true;
        ++shows;
        return 0;
    }
    void HideCellEditor() override { visible = false; }
    bool IsEditorFocused() const override { return visible; }
};

HWND g_frame = nullptr;
AppOptions g_options;

struct SelectionBench {
    SelectionBenchReturn host;
    SelectionBenchView view{&host, g_options};
    bool Load() {
        FORM_TYPE form = forms::T2;
        if (!view.CreateWorksheet(g_frame) || !view.LoadMainWorkbook() ||
            !AddFormPages(view, forms::T2))
            return false;
        view.ActivateFormPage(&form, 1);
        MoveWindow(view.GetSheet()->GetSafeHwnd(), 0, 0, 1000, 800, TRUE);
        ShowWindow(view.GetSheet()->GetSafeHwnd(), SW_SHOW);
        view.m_bLoadDone = 1;
        // The once-per-form pause of the first selection is taken here.
        view.SelectCell(1, 1);
        return true;
    }
    std::pair<long, long> Where() {
        long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        view.GetSheet()->GetSel(0, &r1, &c1, &r2, &c2);
        return {r1, c1};
    }
};

void BM_OnSelChangeEveryCell(benchmark::State& state) {
    SelectionBench b;
    if (!b.Load()) {
        state.SkipWithError("main.t or the T2 template does not load");
        return;
    }
    CSheet_main& sheet = *b.view.GetSheet();
    const long rows = sheet.GetMxRow(), cols = sheet.GetMxCol();
    for (auto _ : state)
        for (long r = 1; r <= rows; ++r)
            for (long c = 1; c <= cols; ++c) {
                sheet.SetSel(r, c, r, c);
                benchmark::DoNotOptimize(b.view.OnSelChange(TRUE));
            }
    state.SetItemsProcessed(state.iterations() * rows * cols);
    state.counters["cells"] = static_cast<double>(rows * cols);
    state.counters["editors shown"] =
        benchmark::Counter(static_cast<double>(b.view.shows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OnSelChangeEveryCell)->Unit(benchmark::kMillisecond);

void BM_MoveToInputCellAcrossThePage(benchmark::State& state) {
    SelectionBench b;
    if (!b.Load()) {
        state.SkipWithError("main.t or the T2 template does not load");
        return;
    }
    // The page's first input cell: the first the move finds from A1.
    b.view.SelectCell(1, 1);
    if (!b.view.visible)
        b.view.MoveToInputCell(TRUE, FALSE);
    const std::pair<long, long> first = b.Where();
    if (!b.view.visible) {
        state.SkipWithError("the page has no input cell");
        return;
    }
    long moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.view.SelectCell(static_cast<int>(first.first), static_cast<int>(first.second));
        state.ResumeTiming();
        moves = 0;
        while (b.view.visible) {
            const std::pair<long, long> before = b.Where();
            b.view.MoveToInputCell(TRUE, FALSE);
            if (b.Where() == before)
                break;
            ++moves;
        }
    }
    state.counters["input cells reached"] = static_cast<double>(moves);
}
BENCHMARK(BM_MoveToInputCellAcrossThePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "SelectionChangeBench";
    RegisterClass(&wc);
    g_frame = CreateWindowEx(0, "SelectionChangeBench", "", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                             nullptr, nullptr, nullptr, nullptr);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindow(g_frame);
    return 0;
}

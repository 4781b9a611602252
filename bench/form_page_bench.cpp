// Showing a form and its pages, on a return made from the installation's
// "main" with the T2's nine pages added from its template:
//   - ShowForm: the title and the nine page tabs (each read from its
//     page's "R" column);
//   - ActivateFormPage on each page, laid out afresh (the frame's layout
//     flag set: the page's area found, what lies beyond hidden, the view
//     set up, as on the page's first showing) and already laid out (only
//     the sheet switched).
//   usage: form_page_bench [benchmark options]
// The installation is the build tree (its T2Data/tpl), or
// HARBINLOW_INSTALL_DIR.
#include "tests/program/forms/lines_test_support.h"
#include "tests/program/forms/quiet_return_host.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

namespace {

// A return that holds the T2 and lays its pages out when told.
class PageBenchReturn : public QuietReturnHost {
public:
    bool layout = false;
    FORM_TYPE GetSelectedFormId(int*) const override { return forms::T2; }
    BOOL HasForm(FORM_TYPE form) const override { return form == forms::T2; }
    bool IsLayoutRequested() const override { return layout; }
};

HWND g_frame = nullptr;
AppOptions g_options;

struct PageBenchView {
    PageBenchReturn host;
    DetailsViewCore view{&host, g_options};
    bool Load() {
        return view.CreateWorksheet(g_frame) && view.LoadMainWorkbook() &&
               AddFormPages(view, forms::T2);
    }
};

constexpr int kPages = 9;

void BM_ShowForm(benchmark::State& state) {
    PageBenchView r;
    if (!r.Load()) {
        state.SkipWithError("main.t or the T2 template does not load");
        return;
    }
    FORM_TYPE form = forms::T2;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.view.ShowForm(&form));
}
BENCHMARK(BM_ShowForm)->Unit(benchmark::kMicrosecond);

void ActivatePage(benchmark::State& state, bool fresh) {
    PageBenchView r;
    if (!r.Load()) {
        state.SkipWithError("main.t or the T2 template does not load");
        return;
    }
    const int page = static_cast<int>(state.range(0));
    FORM_TYPE form = forms::T2;
    // Every page laid out once, as a user paging through the form leaves it.
    for (int p = 1; p <= kPages; ++p)
        r.view.ActivateFormPage(&form, p);
    r.host.layout = fresh;
    // From another page, as a tab click comes.
    const int other = page == 1 ? 2 : 1;
    for (auto _ : state) {
        state.PauseTiming();
        r.host.layout = false;
        r.view.ActivateFormPage(&form, other);
        r.host.layout = fresh;
        state.ResumeTiming();
        benchmark::DoNotOptimize(r.view.ActivateFormPage(&form, page));
    }
    state.counters["last row"] = static_cast<double>(r.view.GetSheet()->GetMxRow());
}

void BM_ActivateFormPageFresh(benchmark::State& state) {
    ActivatePage(state, true);
}
BENCHMARK(BM_ActivateFormPageFresh)->DenseRange(1, kPages)->Unit(benchmark::kMicrosecond);

void BM_ActivateFormPageLaidOut(benchmark::State& state) {
    ActivatePage(state, false);
}
BENCHMARK(BM_ActivateFormPageLaidOut)->DenseRange(1, kPages)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "FormPageBench";
    RegisterClass(&wc);
    g_frame = CreateWindowEx(0, "FormPageBench", "", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                             nullptr, nullptr, nullptr, nullptr);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindow(g_frame);
    return 0;
}

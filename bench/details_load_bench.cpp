// A new return made ready as the program makes it: "main" through the
// program's template loader into a details view's worksheet with its sheet
// map, the templates of the eight forms every new return starts with
// loaded into the main frame's template worksheet (those the installation
// lacks are skipped, as the program skips them), and a full recalculation
// of the return's workbook. The goal is under 100 ms on a first run. The
// engine starts with the template worksheet when the program starts; that
// is timed apart.
//
// A user makes a return once in a fresh process, so the first run of this
// process is timed once before the warm repeats and printed beside them,
// with its three steps.
//   usage: details_load_bench [benchmark options]
// The installation is the build tree (its T2Data/tpl), or
// HARBINLOW_INSTALL_DIR.
#include "tests/program/forms/quiet_return_host.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormTemplates.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/AppOptions.h"
#include "engine/GRX.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/window/headless_backend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// The forms of a new return, in the order they are added.
constexpr FORM_TYPE kStartingForms[] = {forms::T2,   forms::S1,   forms::S50,  forms::S100,
                                        forms::S125, forms::S141, forms::INFO, forms::ASSOCIATED};

class NoReturn : public QuietReturnHost {
public:
    FORM_TYPE GetSelectedFormId(int*) const override { return forms::T2; }
};

HWND g_frame = nullptr;
AppOptions g_options;
NoReturn g_host;

struct Steps {
    double window = 0, main = 0, templates = 0, recalc = 0;
    int sheets = 0, templatesLoaded = 0;
};

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// A new return's windows, kept until the caller lets them go (freeing them
// is not part of making the return ready).
// The main frame's hidden template worksheet, made at the program's start.
CSheet_main g_templates;

struct NewReturn {
    DetailsViewCore view{&g_host, g_options};
    ~NewReturn() {
        view.ReleaseWorksheet();
        // The post-load step the view posted waits for a window that went.
        DefaultHeadlessBackend().PumpMessages();
    }
};

// One new return: false when "main" does not load.
bool MakeReturn(NewReturn& made, Steps* steps) {
    auto start = std::chrono::steady_clock::now();
    DetailsViewCore& view = made.view;
    if (!view.CreateWorksheet(g_frame))
        return false;
    MoveWindow(view.GetSheet()->GetSafeHwnd(), 0, 0, 800, 600, TRUE);
    steps->window = Since(start);
    start = std::chrono::steady_clock::now();
    if (!view.LoadMainWorkbook())
        return false;
    steps->main = Since(start);
    steps->sheets = static_cast<int>(view.GetSheet()->GetCount());
    start = std::chrono::steady_clock::now();
    steps->templatesLoaded = 0;
    for (FORM_TYPE form : kStartingForms)
        steps->templatesLoaded += LoadFormTemplate(GetFormTemplateName(form), &g_templates) ? 1 : 0;
    steps->templates = Since(start);
    start = std::chrono::steady_clock::now();
    view.GetSheet()->Recal();
    steps->recalc = Since(start);
    return true;
}

void BM_NewReturnReady(benchmark::State& state) {
    Steps steps;
    for (auto _ : state) {
        auto made = std::make_unique<NewReturn>();
        if (!MakeReturn(*made, &steps))
            state.SkipWithError("main.t does not load");
        state.PauseTiming();
        made.reset();
        state.ResumeTiming();
    }
    state.counters["sheets"] = steps.sheets;
    state.counters["templates"] = steps.templatesLoaded;
}
BENCHMARK(BM_NewReturnReady)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DetailsLoadBench";
    RegisterClass(&wc);
    g_frame = CreateWindowEx(0, "DetailsLoadBench", "", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                             nullptr, nullptr, nullptr, nullptr);
    // The program starts the engine with its template worksheet before any
    // return is made.
    const auto started = std::chrono::steady_clock::now();
    if (!g_templates.Create(CSheet_main::kClassName, nullptr, 0, RECT{}, g_frame, 1071)) {
        std::fprintf(stderr, "the engine makes no worksheet\n");
        return 1;
    }
    std::printf("program start: the engine and the template worksheet %.1f ms\n", Since(started));
    Steps first;
    auto made = std::make_unique<NewReturn>();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = MakeReturn(*made, &first);
    const double total = Since(start);
    made.reset();
    if (!ok) {
        std::fprintf(stderr, "main.t does not load from the installation\n");
        return 1;
    }
    std::printf("first run in this process: a new return ready in %.1f ms (the engine window "
                "%.1f ms, main.t with its %d sheets and the sheet map %.1f ms, %d of 8 starting "
                "templates %.1f ms, recalculation %.1f ms)\n",
                total, first.window, first.sheets, first.main, first.templatesLoaded,
                first.templates, first.recalc);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_templates.Release();
    DestroyWindow(g_frame);
    GRXLibraryDetach();
    return 0;
}

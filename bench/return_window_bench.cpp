// Opening a return's window as the program opens one: the document template
// makes the document, the child frame with its splitters, the folder pane
// frame with the forms pane and the result view, and the details view,
// whose initial update loads "main" (300 sheets: "Ref" and the pages of the
// bench's forms list) with its sheet map; the frame is shown and the toolkit
// runs until it is idle. Closing the window is not timed. The first open of
// the process is printed beside the warm repeats. Needs a display
// (xvfb-run).
//   usage: return_window_bench [benchmark options]
// The installation is the bench's own (RETURN_BENCH_INSTALL), unless
// HARBINLOW_INSTALL_DIR names another.
#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/ChildFrame.h"
#include "Ledgerly/shell/VexaDoc.h"
#include "Ledgerly/shell/VexaView.h"
#include "platform/wx/controls/doc_view.h"
#include "platform/wx/wx_backend.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

AppState g_app;
CMDIFrameWnd* g_main = nullptr;
CMultiDocTemplate* g_template = nullptr;

void RunUntilIdle() {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// One return's window, opened and made ready; closing it is left to the
// caller.
CVexaDoc* OpenReturnWindow() {
    auto* doc = dynamic_cast<CVexaDoc*>(g_template->OpenDocumentFile("", g_main));
    RunUntilIdle();
    return doc;
}

void CloseReturnWindow(CVexaDoc* doc) {
    for (wxWindow* window = doc->GetDetailsPane(); window; window = window->GetParent())
        if (auto* frame = dynamic_cast<CChildFrame*>(window)) {
            frame->Destroy();
            break;
        }
    RunUntilIdle();
}

void BM_OpenReturnWindow(benchmark::State& state) {
    long sheets = 0;
    for (auto _ : state) {
        CVexaDoc* doc = OpenReturnWindow();
        if (!doc) {
            state.SkipWithError("the return's window was not made");
            return;
        }
        state.PauseTiming();
        sheets = doc->GetSheet()->GetCount();
        CloseReturnWindow(doc);
        state.ResumeTiming();
    }
    state.counters["sheets"] = double(sheets);
}
BENCHMARK(BM_OpenReturnWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("HARBINLOW_INSTALL_DIR"))
        ::setenv("HARBINLOW_INSTALL_DIR", RETURN_BENCH_INSTALL, 1);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    InstallWxBackend();
    g_main = new CMDIFrameWnd;
    g_main->Create(nullptr, wxID_ANY, "Return window bench", wxPoint(0, 0), wxSize(1200, 800));
    g_main->Show();
    CMultiDocTemplate returns(
        129, [] { return new CVexaDoc(g_app, nullptr); },
        [] { return new CChildFrame(g_app, nullptr); }, [] { return new CVexaView; });
    g_template = &returns;
    RunUntilIdle();

    const auto start = std::chrono::steady_clock::now();
    CVexaDoc* first = OpenReturnWindow();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!first) {
        std::fprintf(stderr, "the return's window was not made (is main.t installed?)\n");
        return 1;
    }
    std::printf("first open of the process: %.1f ms, main.t with %ld sheets\n", ms,
                first->GetSheet()->GetCount());
    CloseReturnWindow(first);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_main->Destroy();
    RunUntilIdle();
    wxEntryCleanup();
    return 0;
}

// Scrolling the windowed view one row at a time: each step moves the drawn
// pixels and repaints the uncovered strip at once on the headless backend's
// memory DC. One iteration is 1,000 single-row scrolls.
#include "engine/GRX.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/window_view.h"
#include "platform/window.h"
#include "platform/window/headless_backend.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
void BM_ScrollOneRowAThousandTimes(benchmark::State& state) {
    GRXLibraryAttach();
    {
        CWBWindowView view;
        view.InitB(true);
        CWBSheet* sheet = view.GetSheet();
        for (LONG row = 0; row < 2'000; ++row)
            for (LONG col = 0; col < 8; ++col)
                sheet->SetCellText(row, col, ("cell " + std::to_string(row)).c_str());
        HWND frame = CreateWindowEx(0, "GRX_WIN", "frame", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 1'000,
                                    800, nullptr, nullptr, nullptr, nullptr);
        view.CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, 0, 0, 960, 720, frame,
                      reinterpret_cast<HMENU>(1), nullptr);
        view.Attach(view.m_hWnd);
        view.BringLayoutUpToDate();
        UpdateWindow(view.m_hWnd);
        AxisInfo& rows = view.Screen().Rows();
        for (auto _ : state) {
            for (int i = 0; i < 1'000; ++i)
                rows.Scroll(1, 0, 0, 65'535, true);
            state.PauseTiming();
            rows.Scroll(6, 0, 0, 65'535, true);
            DefaultHeadlessBackend().ClearInvalidations();
            state.ResumeTiming();
            benchmark::DoNotOptimize(rows.FirstScrolled());
        }
        DestroyWindow(frame);
    }
    GRXLibraryDetach();
}
BENCHMARK(BM_ScrollOneRowAThousandTimes)->Unit(benchmark::kMillisecond);
} // namespace

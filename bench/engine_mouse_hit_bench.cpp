// A mouse move over a sheet carrying 1,000 drawing objects: the view's hit
// test walks the laid-out objects for the object trackers on every move
// without a button. One iteration is one move (alternating between two
// points, so neither repeats the last one).
#include "engine/GRX.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/window_view.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

namespace {
void BM_MouseMoveOverAThousandObjects(benchmark::State& state) {
    GRXLibraryAttach();
    {
        CWBWindowView view;
        view.InitB(true);
        HWND frame = CreateWindowEx(0, "GRX_WIN", "frame", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 1'000,
                                    800, nullptr, nullptr, nullptr, nullptr);
        view.CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, 0, 0, 960, 720, frame,
                      reinterpret_cast<HMENU>(1), nullptr);
        view.Attach(view.m_hWnd);
        view.BringLayoutUpToDate();
        CWBSheet* sheet = view.GetSheet();
        // Small overlapping objects over the first screen, half with a text.
        for (int i = 0; i < 1'000; ++i) {
            const float x = static_cast<float>(i % 12) + 0.1f * static_cast<float>(i % 7);
            const float y = static_cast<float>(i % 30) + 0.05f * static_cast<float>(i % 11);
            CWBDrawObj* object = nullptr;
            sheet->InsertDrawObject(&view, CWBDrawObj::kRectangle, x, y, x + 1.5f, y + 2.0f,
                                    &object);
            if (object != nullptr && i % 2 == 0)
                object->SetText("button");
        }
        view.EnableEvent(WBEVENT_OBJECT_EVENT, true);
        view.Screen().SetFlag(ViewInfo::kObjectLayoutPending, true);
        view.Screen().Relayout();
        const LPARAM points[2] = {MAKELPARAM(401, 303), MAKELPARAM(402, 305)};
        int n = 0;
        for (auto _ : state) {
            SendMessage(view.m_hWnd, WM_MOUSEMOVE, 0, points[n]);
            n ^= 1;
            benchmark::DoNotOptimize(view.CurrentTracker());
        }
        state.counters["laid out"] = static_cast<double>(view.Screen().LaidOutObjects().size());
        DestroyWindow(frame);
    }
    GRXLibraryDetach();
}
BENCHMARK(BM_MouseMoveOverAThousandObjects)->Unit(benchmark::kMicrosecond);
} // namespace

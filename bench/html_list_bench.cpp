// The HTML list with 500 findings of a few lines each, as the verification
// page fills it: inserting them (each measured with the markup renderer),
// re-measuring them all when the list is resized, and painting a screenful
// and the whole list, at a narrow and a wide client width.
#include "Ledgerly/forms/HtmlListCore.h"
#include "platform/gdi.h"
#include "platform/window/messages.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// The fonts the tests pin, so that heights repeat from run to run; set
// before anything loads a font.
const bool g_fontsPinned =
    ::setenv("FONTCONFIG_FILE", HARBINLOW_SOURCE_DIR "/tests/platform/fonts/fonts.conf", 1) == 0;

constexpr int kItems = 500;
constexpr int kClientHeight = 300;

class QuietHost : public HtmlListHost {
public:
    void Repaint(bool) override {}
    void UpdateNow() override {}
    void ShowScrollRange(int, int, int) override {}
    void Notify(const HtmlListNotify&) override {}
    void TakeFocus() override {}
};

CString Finding(int i) {
    const std::string n = std::to_string(i);
    return CString(("<b>Schedule " + n + "</b>, line <font color=#0000FF>" + n +
                    "</font>: the amount entered does not equal the amount carried from the "
                    "previous year.<br>Check the <i>opening balance</i> and the <u>additions"
                    "</u> of the year, then enter the difference on line 2" + n + ".")
                       .c_str());
}

void Fill(HtmlListCore& list) {
    for (int i = 0; i < kItems; ++i)
        list.InsertItem(Finding(i), 0, kHtmlItemMarkup, 0, "Go to");
}

void InsertMeasured(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QuietHost host;
        HtmlListCore list(host);
        list.Start(width, kClientHeight);
        list.SetExtendedStyle(kHtmlListGrid | kHtmlListLinks);
        Fill(list);
        benchmark::DoNotOptimize(list.TotalHeight());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(InsertMeasured)->Arg(320)->Arg(900)->Unit(benchmark::kMillisecond);

void ResizeRemeasures(benchmark::State& state) {
    QuietHost host;
    HtmlListCore list(host);
    list.Start(320, kClientHeight);
    list.SetExtendedStyle(kHtmlListGrid | kHtmlListLinks);
    Fill(list);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        list.Resize(wide ? 900 : 320, kClientHeight);
        benchmark::DoNotOptimize(list.TotalHeight());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(ResizeRemeasures)->Unit(benchmark::kMillisecond);

// range(0): the width; range(1): 0 paints the first screenful, 1 pages
// through the whole list a screenful at a time (every item drawn once), as
// a user scrolling to the end sees it.
void Paint(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const bool whole = state.range(1) != 0;
    QuietHost host;
    HtmlListCore list(host);
    list.Start(width, kClientHeight);
    list.SetExtendedStyle(kHtmlListGrid | kHtmlListLinks);
    Fill(list);
    HDC screen = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(width, kClientHeight, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(screen, bitmap);
    const int last = whole ? list.TotalHeight() - kClientHeight : 0;
    for (auto _ : state) {
        for (int top = 0; top <= last; top += kClientHeight) {
            list.VerticalScroll(SB_THUMBPOSITION, top);
            list.Paint(screen, RECT{0, 0, width, kClientHeight});
        }
    }
    SelectObject(screen, old);
    DeleteObject(bitmap);
    DeleteDC(screen);
    state.SetItemsProcessed(state.iterations() * (whole ? kItems : 1));
}
BENCHMARK(Paint)->Args({320, 0})->Args({900, 0})->Args({320, 1})->Args({900, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

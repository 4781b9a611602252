// Carrying last year's return into this year's: an old-version details
// block of 3,000 entries (identity texts, schedule rows kept as typed and as
// whole amounts, closing class balances, GIFI codes and amounts, and
// amounts no rule names) read into a return made from the installation's
// "main", each entry through the carry-forward rules.
//   usage: carry_forward_bench [benchmark options]
// The installation is the build tree (its T2Data/tpl), or
// HARBINLOW_INSTALL_DIR.
#include "tests/program/forms/quiet_return_host.h"

#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/ScrambleKey.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/archive.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Last year's return, opened from a file of version 280.
class OldReturn : public QuietReturnHost {
public:
    bool IsOpening() const override { return true; }
    FORM_TYPE GetSelectedFormId(int*) const override { return forms::T2; }
    BOOL HasForm(FORM_TYPE) const override { return TRUE; }
    int GetFileVersion() const override { return kOldVersion; }
    BOOL IsImportedOrOld() const override { return TRUE; }
    static constexpr int kOldVersion = 280;
};

HWND g_frame = nullptr;
AppOptions g_options;

struct NewYear {
    OldReturn host;
    DetailsViewCore view{&host, g_options};
    bool Load() { return view.CreateWorksheet(g_frame) && view.LoadMainWorkbook(); }
};

constexpr int kEntries = 3000;

// Entries of the kinds a return holds, in turn, over rows of their sheets.
std::string MakeOldBlock() {
    std::vector<std::pair<CString, CString>> entries;
    for (int i = 0; static_cast<int>(entries.size()) < kEntries; ++i) {
        CString key, value;
        switch (i % 6) {
        case 0: // S9 names as typed
            key.Format("S=S9_1,R=%d,C=3", 18 + i % 32);
            value.Format("0;Related %d Inc.", i);
            break;
        case 1: // S9 amounts as whole amounts
            key.Format("S=S9_1,R=%d,C=15", 18 + i % 32);
            value.Format("1;%d.25", 1000 + i);
            break;
        case 2: // S8 closing balances into next year's opening
            key.Format("S=S8_2,R=%d,C=34", 96 + i % 22);
            value.Format("1;%d.00", 5000 + i);
            break;
        case 3: // GIFI codes, checked as they arrive
            key.Format("S=S100_1,R=%d,C=3", 14 + i % 40);
            value.Format("0;%d", 1000 + (i % 40) * 10);
            break;
        case 4: // GIFI amounts one column on
            key.Format("S=S100_1,R=%d,C=4", 14 + i % 40);
            value.Format("1;%d.00", 200 + i);
            break;
        default: // an S1 amount no rule names
            key.Format("S=S1_1,R=%d,C=%d", 10 + i % 60, 4 + i % 20);
            value.Format("1;%d.00", i);
            break;
        }
        entries.emplace_back(key, value);
    }
    CArchive out;
    out << static_cast<int32_t>(entries.size());
    for (const auto& [key, value] : entries)
        out << XorString(key, kReturnFileScrambleKey) << XorString(value, kReturnFileScrambleKey);
    out << int32_t{0} << int32_t{0};
    return out.GetBuffer();
}

void BM_CarryOldBlock(benchmark::State& state) {
    const std::string block = MakeOldBlock();
    size_t carried = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<NewYear>();
        if (!target->Load()) {
            state.SkipWithError("main.t does not load");
            return;
        }
        state.ResumeTiming();
        CArchive in(block);
        target->view.SerializeData(in, TRUE);
        carried = target->view.Entries().size();
        benchmark::DoNotOptimize(carried);
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["entries carried"] = static_cast<double>(carried);
}
BENCHMARK(BM_CarryOldBlock)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CarryForwardBench";
    RegisterClass(&wc);
    g_frame = CreateWindowEx(0, "CarryForwardBench", "", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                             nullptr, nullptr, nullptr, nullptr);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindow(g_frame);
    return 0;
}

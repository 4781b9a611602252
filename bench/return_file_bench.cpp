// Saving and opening a return file of 300 sheets and 2,000 entries, headless:
// the bench's 300-sheet "main" (bench/return300) with every form of its list
// in the forms tree, 2,000 entered values spread over its sheets as the
// details block brings them, saved through the document's save (the whole
// file written, read back and the client list updated) and opened again
// through the reader into a fresh return (header checks, tree block,
// details block with each entry applied to the workbook). Making and
// closing the fresh return is not timed.
//   usage: return_file_bench [benchmark options]
// The installation is the bench's own (RETURN_BENCH_INSTALL), unless
// HARBINLOW_INSTALL_DIR names another.
#include "tests/program/forms/headless_return.h"

#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/shell/ReturnFileOpener.h"
#include "T2Data/FormCodeTable.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 2000;

AppState g_app;
HWND g_window = nullptr;
CSheet_main* g_templates = nullptr;
std::string g_folder;

// The reader's host: one fresh return per open; nothing asked.
class BenchOpener : public ReturnOpenerHost {
public:
    std::unique_ptr<FileReturn> opened;
    void PrepareToOpen() override {}
    VexaDocCore* FindOpenReturn(const CString&) override { return nullptr; }
    void ActivateReturn(VexaDocCore*) override {}
    bool AskPassword(const CString&) override { return true; }
    VexaDocCore* CreateReturn(const CString& path) override {
        opened = std::make_unique<FileReturn>(g_app, *g_templates, g_window);
        opened->doc.SetPathName(path);
        return &opened->doc;
    }
    void CloseReturn(VexaDocCore*) override { opened.reset(); }
    std::vector<CString> RecentFiles() const override { return {}; }
    void SetRecentFiles(const std::vector<CString>&) override {}
    void AddRecentReturn(const CString&) override {}
    void HideStartScreen() override {}
};

// The source return: every form of the workbook in the tree, 2,000 entries.
std::unique_ptr<FileReturn> MakeSourceReturn() {
    auto ret = std::make_unique<FileReturn>(g_app, *g_templates, g_window);
    if (!ret->ok)
        return nullptr;
    CSheet_main& sheet = *ret->view->GetSheet();
    const long sheets = sheet.GetCount();
    std::set<int> added;
    for (long index = 1; index <= sheets; ++index) {
        const FORM_TYPE form = GetFormTypeFromName(sheet.GetWSName(static_cast<int>(index)));
        if (static_cast<int>(form) > 3 && added.insert(static_cast<int>(form)).second)
            ret->pane->AddForm(form, FALSE, FALSE, FALSE);
    }
    std::map<CString, CString> entries;
    for (int i = 0; i < kEntries; ++i) {
        const long index = 1 + i % sheets;
        CString key, value;
        key.Format("S=%s,R=%d,C=%d", sheet.GetWSName(static_cast<int>(index)).GetString(),
                   10 + i / static_cast<int>(sheets), 3 + i % 5);
        // An entered amount: its kind (1, number), ";" and the text.
        value.Format("1;%d.00", 1000 + i);
        entries[key] = value;
    }
    CArchive block;
    WriteDetailsBlock(block, entries, {}, {});
    CArchive in(block.GetBuffer());
    ret->view->SerializeData(in, TRUE);
    return ret;
}

void BM_SaveReturn(benchmark::State& state) {
    const std::unique_ptr<FileReturn> source = MakeSourceReturn();
    if (!source) {
        state.SkipWithError("the return was not made (is main.t installed?)");
        return;
    }
    const std::string path = g_folder + "/save.t252";
    for (auto _ : state)
        if (!source->doc.OnSaveDocument(path.c_str()))
            state.SkipWithError("the save failed");
    state.counters["sheets"] = double(source->view->GetSheet()->GetCount());
    state.counters["entries"] = double(source->view->Entries().size());
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_SaveReturn)->Unit(benchmark::kMillisecond);

void BM_OpenReturn(benchmark::State& state) {
    const std::string path = g_folder + "/open.t252";
    {
        const std::unique_ptr<FileReturn> source = MakeSourceReturn();
        if (!source || !source->doc.OnSaveDocument(path.c_str())) {
            state.SkipWithError("the return was not saved");
            return;
        }
    }
    BenchOpener opener;
    size_t entries = 0;
    for (auto _ : state) {
        if (!OpenReturnFile(opener, g_app, path.c_str(), false)) {
            state.SkipWithError("the open failed");
            return;
        }
        state.PauseTiming();
        entries = opener.opened->view->Entries().size();
        opener.opened.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_OpenReturn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("HARBINLOW_INSTALL_DIR"))
        ::setenv("HARBINLOW_INSTALL_DIR", RETURN_BENCH_INSTALL, 1);
    // The client list every save writes goes to a home of the bench's own.
    g_folder = std::filesystem::temp_directory_path() / "harbinlow_return_file_bench";
    std::filesystem::create_directories(g_folder + "/home");
    ::setenv("HOME", (g_folder + "/home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (g_folder + "/home/.local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (g_folder + "/home/.config").c_str(), 1);
    g_app.started = 1;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ReturnFileBenchView";
    RegisterClass(&wc);
    g_window = CreateWindowEx(0, "ReturnFileBenchView", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                              nullptr, nullptr, nullptr, nullptr);
    CSheet_main templates;
    if (!templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, g_window, 1071)) {
        std::fprintf(stderr, "no template worksheet\n");
        return 1;
    }
    g_templates = &templates;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    templates.Release();
    DestroyWindow(g_window);
    std::filesystem::remove_all(g_folder);
    return 0;
}

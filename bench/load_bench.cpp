// A book file in one process (bench/make_books.py writes the books): ReadFile
// of the compound file, ReadBinaryFile of its "Workbook" stream from memory
// (the record reader alone), loading with the full recalculation that
// follows it, and SaveFile as Excel 97. Counters give cells and bytes per
// second.
//
// Warm repeats reuse the engine's pools and the file in the page cache; a
// user opens a book once in a fresh process. The first load, recalculation
// and save of this process are therefore timed once before the repeats and
// printed beside them. compare_with_peers.sh gives whole-process figures.
//   usage: load_bench BOOK.xls [benchmark options]
#include "engine/GRX.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "platform/globalmem.h"
#include "platform/storage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
std::string g_path;
std::string g_savePath;
std::vector<BYTE> g_stream; // the file's "Workbook" stream
double g_cells = 0;         // cells of the loaded book

bool ReadWorkbookStream(const std::string& path, std::vector<BYTE>& bytes) {
    std::unique_ptr<CompoundFile> file;
    std::unique_ptr<StorageStream> stream;
    return SUCCEEDED(StgOpenStorage(path.c_str(), STGM_READ | STGM_SHARE_DENY_WRITE, file)) &&
           SUCCEEDED(file->OpenStream("Workbook", STGM_READ | STGM_SHARE_EXCLUSIVE, stream)) &&
           SUCCEEDED(stream->ReadAll(bytes));
}

// A movable block in the plain layout: the byte count, then the bytes.
HGLOBAL PlainBlock(const std::vector<BYTE>& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 4);
    auto* p = static_cast<BYTE*>(GlobalLock(block));
    const auto count = static_cast<DWORD>(bytes.size());
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(count >> (8 * i));
    std::memcpy(p + 4, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

CWBBook* NewBook() {
    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    return book;
}

WBError Load(CWBBook& book) {
    int type = 0;
    return book.ReadFile(g_path.c_str(), &type);
}

// As the whole-process driver does: every formula, the chain built again.
WBError RecalcAll(CWBBook& book) {
    book.SetFlags(CWBBook::kStructureChanged);
    return book.Recalc(-1);
}

WBError Save(CWBBook& book) {
    return book.SaveFile(nullptr, nullptr, g_savePath.c_str(), CWBBook::kFileTypeExcel97);
}

double CountCells(const CWBBook& book) {
    double cells = 0;
    for (int s = 0; s < book.GetSheetCount(); ++s) {
        const CWBSheet* sheet = book.GetSheet(s);
        for (LONG row = 0; row <= sheet->GetLastRow(); ++row)
            if (const CWBRow* r = sheet->GetRow(row))
                for (int col = 0; col < r->GetSize(); ++col)
                    cells += r->GetCell(col) != nullptr ? 1 : 0;
    }
    return cells;
}

double MillisecondsOf(WBError (*step)(CWBBook&), CWBBook& book, bool* ok) {
    const auto start = std::chrono::steady_clock::now();
    *ok = *ok && step(book) == WBERR_NONE;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The first load, recalculation and save of this process; also counts the
// book's cells for the counters.
bool FirstRun() {
    CWBBook* book = NewBook();
    bool ok = true;
    const double load = MillisecondsOf(&Load, *book, &ok);
    const double recalc = MillisecondsOf(&RecalcAll, *book, &ok);
    const double save = MillisecondsOf(&Save, *book, &ok);
    g_cells = CountCells(*book);
    book->Release(0);
    if (!ok)
        return false;
    std::printf("first run in this process (%.0f cells): load %.1f ms, recalculation %.1f ms, save "
                "%.1f ms\n",
                g_cells, load, recalc, save);
    return true;
}

void Report(benchmark::State& state) {
    const auto n = static_cast<double>(state.iterations());
    state.counters["cells/s"] = benchmark::Counter(g_cells * n, benchmark::Counter::kIsRate);
    state.counters["bytes/s"] =
        benchmark::Counter(static_cast<double>(g_stream.size()) * n, benchmark::Counter::kIsRate);
}

// Each load goes into a new book; making and freeing it is not measured.
template <typename Work> void MeasureLoads(benchmark::State& state, Work work) {
    for (auto _ : state) {
        state.PauseTiming();
        CWBBook* book = NewBook();
        state.ResumeTiming();
        if (work(*book) != WBERR_NONE)
            state.SkipWithError("the book does not load");
        state.PauseTiming();
        book->Release(0);
        state.ResumeTiming();
    }
    Report(state);
}

void BM_ReadFile(benchmark::State& state) {
    MeasureLoads(state, &Load);
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);

void BM_ReadBinaryFile(benchmark::State& state) {
    HGLOBAL block = PlainBlock(g_stream);
    MeasureLoads(state, [block](CWBBook& book) { return book.ReadBinaryFile(block, 0); });
    GlobalFree(block);
}
BENCHMARK(BM_ReadBinaryFile)->Unit(benchmark::kMillisecond);

void BM_ReadFileAndRecalc(benchmark::State& state) {
    MeasureLoads(state, [](CWBBook& book) {
        WBError error = Load(book);
        return error != WBERR_NONE ? error : RecalcAll(book);
    });
}
BENCHMARK(BM_ReadFileAndRecalc)->Unit(benchmark::kMillisecond);

void BM_SaveFile(benchmark::State& state) {
    CWBBook* book = NewBook();
    if (Load(*book) != WBERR_NONE || RecalcAll(*book) != WBERR_NONE)
        state.SkipWithError("the book does not load");
    for (auto _ : state)
        if (Save(*book) != WBERR_NONE)
            state.SkipWithError("the book does not save");
    book->Release(0);
    Report(state);
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BOOK.xls [benchmark options]\n", argv[0]);
        return 2;
    }
    g_path = argv[1];
    g_savePath = g_path + ".load_bench-save.xls";
    if (!ReadWorkbookStream(g_path, g_stream)) {
        std::fprintf(stderr, "%s: no Workbook stream\n", argv[1]);
        return 1;
    }
    if (!GRXLibraryAttach())
        return 3;
    if (!FirstRun()) {
        std::fprintf(stderr, "%s: the book does not load, recalculate or save\n", argv[1]);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(g_savePath.c_str());
    GRXLibraryDetach();
    return 0;
}

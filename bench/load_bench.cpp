// Loading the benchmark book (bench/make_load_book.py: 50,000 rows of six
// columns, about 5 MB): ReadFile of the whole compound file, and
// ReadBinaryFile of its "Workbook" stream from a memory block, which is the
// record reader alone. Counters give cells and bytes per second.
//   usage: load_bench LOAD.XLS [benchmark options]
#include "engine/GRX.h"
#include "engine/core/book/book.h"
#include "platform/globalmem.h"
#include "platform/storage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr double kCells = 50'000.0 * 6;

std::string g_path;
std::vector<BYTE> g_stream;  // the file's "Workbook" stream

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
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(count >> (8 * i));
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

// Each load goes into a new book; making and freeing it is not measured.
template <typename Load>
void MeasureLoads(benchmark::State& state, double bytes, Load load) {
    for (auto _ : state) {
        state.PauseTiming();
        CWBBook* book = NewBook();
        state.ResumeTiming();
        if (load(*book) != WBERR_NONE) state.SkipWithError("the book does not load");
        state.PauseTiming();
        book->Release(0);
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cells/s"] = benchmark::Counter(kCells * n, benchmark::Counter::kIsRate);
    state.counters["bytes/s"] = benchmark::Counter(bytes * n, benchmark::Counter::kIsRate);
}

void BM_ReadFile(benchmark::State& state) {
    MeasureLoads(state, static_cast<double>(g_stream.size()), [](CWBBook& book) {
        int type = 0;
        return book.ReadFile(g_path.c_str(), &type);
    });
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);

void BM_ReadBinaryFile(benchmark::State& state) {
    HGLOBAL block = PlainBlock(g_stream);
    MeasureLoads(state, static_cast<double>(g_stream.size()),
                 [block](CWBBook& book) { return book.ReadBinaryFile(block, 0); });
    GlobalFree(block);
}
BENCHMARK(BM_ReadBinaryFile)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LOAD.XLS [benchmark options]\n", argv[0]);
        return 2;
    }
    g_path = argv[1];
    if (!ReadWorkbookStream(g_path, g_stream)) {
        std::fprintf(stderr, "%s: no Workbook stream\n", argv[1]);
        return 1;
    }
    if (!GRXLibraryAttach()) return 3;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    GRXLibraryDetach();
    return 0;
}

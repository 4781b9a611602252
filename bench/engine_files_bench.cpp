// Reading a 20 MB workbook stream in record-size pieces (a 4-byte header,
// then up to 8,224 bytes) through a compound-file stream and a disk file.
#include "engine/core/files/ws_file.h"
#include "engine/core/files/ws_stream_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Times sequential reads in many small, uneven pieces, once from a stream inside a compound file
// and once from a plain disk file. Both benchmarks write the same byte pattern and close the
// writer before the timed loop starts. Each iteration then opens a new reader and passes it to one
// shared read loop, so opening and closing the file count in the result.
constexpr std::size_t kStreamBytes = 20u << 20;

std::vector<BYTE> Bytes() {
    std::vector<BYTE> bytes(kStreamBytes);
    // The product is cut to its low 8 bits: i = 20 gives 260, stored as 4.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i * 13);
    return bytes;
}

std::size_t ReadInRecords(CWSFile& file) {
    std::vector<char> body(8224);
    std::size_t total = 0;
    for (std::size_t record = 0;; ++record) {
        char header[4];
        // A header cut short by the end of the data ends the loop, and its bytes stay out of the
        // total.
        if (file.Read(header, 4) < 4)
            break;
        // Lengths run from 64 to 8,223, so they fit the 8,224-byte buffer: record 0 asks for 64,
        // record 1 for 1,041, record 9 for 697.
        UINT want = static_cast<UINT>(64 + (record * 977) % 8160);
        total += 4 + file.Read(body.data(), want);
    }
    return total;
}

void BM_StreamFileRecords(benchmark::State& state) {
    std::unique_ptr<CompoundFile> storage;
    StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, storage);
    {
        CWSStreamFile writer;
        writer.CreateStream(storage.get(), "Workbook", WSFILE_MODE_CREATE | WSFILE_MODE_WRITE,
                            nullptr);
        auto bytes = Bytes();
        writer.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        writer.Close();
    }
    for (auto _ : state) {
        CWSStreamFile file;
        file.OpenStream(storage.get(), "Workbook", WSFILE_MODE_READ, nullptr);
        benchmark::DoNotOptimize(ReadInRecords(file));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreamBytes);
}
BENCHMARK(BM_StreamFileRecords)->Unit(benchmark::kMillisecond);

void BM_DiskFileRecords(benchmark::State& state) {
    // The process id in the name keeps benchmark processes running at once off each other's file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("engine_files_bench_" + std::to_string(getpid()) + ".bin"))
                           .string();
    {
        CWSFile writer;
        writer.Open(path.c_str(), WSFILE_MODE_CREATE | WSFILE_MODE_WRITE, nullptr);
        auto bytes = Bytes();
        writer.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        writer.Close();
    }
    for (auto _ : state) {
        CWSFile file;
        file.Open(path.c_str(), WSFILE_MODE_READ, nullptr);
        benchmark::DoNotOptimize(ReadInRecords(file));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreamBytes);
    std::remove(path.c_str());
}
BENCHMARK(BM_DiskFileRecords)->Unit(benchmark::kMillisecond);

} // namespace

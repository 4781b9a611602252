// Any bytes as a compound file: it opens or it fails with a code, and what
// opens can be walked, read, changed and written again without fault. The
// same bytes as a file opened for reading only (its streams read from the
// disk) open or fail alike and read the same.
#include "platform/storage.h"
#include "tests/fuzz/fuzz_input_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Walk(Storage& storage, int depth) {
    for (const StorageElement& e : storage.EnumElements()) {
        if (e.type == STGTY_STORAGE) {
            std::unique_ptr<Storage> child;
            if (SUCCEEDED(storage.OpenStorage(e.name, STGM_READWRITE, child)) && depth < 8)
                Walk(*child, depth + 1);
            continue;
        }
        std::unique_ptr<StorageStream> stream;
        if (FAILED(storage.OpenStream(e.name, STGM_READWRITE, stream)))
            std::abort();
        std::vector<BYTE> bytes;
        if (FAILED(stream->ReadAll(bytes)) || bytes.size() != e.size)
            std::abort();
        BYTE buffer[64];
        ULONG read = 0;
        stream->Seek(-static_cast<LONGLONG>(sizeof buffer), STREAM_SEEK_END, nullptr);
        stream->Read(buffer, sizeof buffer, &read);
        stream->Write("x", 1, nullptr);
    }
}

// Every stream of `disk` reads as the same stream of `memory`, whole and
// from a few offsets.
void SameStreams(Storage& memory, Storage& disk, int depth) {
    auto elements = memory.EnumElements();
    auto onDisk = disk.EnumElements();
    if (elements.size() != onDisk.size())
        std::abort();
    for (size_t i = 0; i < elements.size(); ++i) {
        const StorageElement& e = elements[i];
        if (e.name != onDisk[i].name || e.type != onDisk[i].type || e.size != onDisk[i].size)
            std::abort();
        if (e.type == STGTY_STORAGE) {
            std::unique_ptr<Storage> a, b;
            if (FAILED(memory.OpenStorage(e.name, STGM_READ, a)) ||
                FAILED(disk.OpenStorage(e.name, STGM_READ, b)))
                std::abort();
            if (depth < 8)
                SameStreams(*a, *b, depth + 1);
            continue;
        }
        std::unique_ptr<StorageStream> a, b;
        if (FAILED(memory.OpenStream(e.name, STGM_READ, a)) ||
            FAILED(disk.OpenStream(e.name, STGM_READ, b)))
            std::abort();
        std::vector<BYTE> whole, fromDisk;
        if (FAILED(a->ReadAll(whole)) || FAILED(b->ReadAll(fromDisk)) || whole != fromDisk)
            std::abort();
        for (ULONGLONG offset : {e.size / 3, e.size - e.size / 7, e.size + 1}) {
            BYTE buffer[100];
            ULONG read = 0;
            if (FAILED(b->ReadAt(offset, buffer, sizeof buffer, &read)) ||
                read !=
                    (offset < e.size ? std::min<ULONGLONG>(sizeof buffer, e.size - offset) : 0) ||
                (read > 0 && std::memcmp(buffer, whole.data() + offset, read) != 0))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CompoundFile> memory, disk;
    const HRESULT fromMemory = StgOpenStorageOnMemory(data, size, STGM_READ, memory);
    const HRESULT fromDisk = StgOpenStorage(fuzz_input::Write(data, size).c_str(), STGM_READ, disk);
    if (fromMemory != fromDisk)
        std::abort();
    if (SUCCEEDED(fromMemory))
        SameStreams(*memory, *disk, 0);

    std::unique_ptr<CompoundFile> file;
    if (FAILED(StgOpenStorageOnMemory(data, size, STGM_READWRITE, file)))
        return 0;
    Walk(*file, 0);
    std::vector<BYTE> image;
    if (FAILED(file->SaveToMemory(image)))
        std::abort();
    std::unique_ptr<CompoundFile> again;
    if (FAILED(StgOpenStorageOnMemory(image.data(), image.size(), STGM_READ, again)))
        std::abort();
    return 0;
}

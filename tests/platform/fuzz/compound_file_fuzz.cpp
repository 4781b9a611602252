// Any bytes as a compound file: it opens or it fails with a code, and what
// opens can be walked, read, changed and written again without fault.
#include "platform/storage.h"

#include <cstdint>
#include <cstdlib>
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
        if (FAILED(storage.OpenStream(e.name, STGM_READWRITE, stream))) std::abort();
        std::vector<BYTE> bytes;
        if (FAILED(stream->ReadAll(bytes)) || bytes.size() != e.size) std::abort();
        BYTE buffer[64];
        ULONG read = 0;
        stream->Seek(-static_cast<LONGLONG>(sizeof buffer), STREAM_SEEK_END, nullptr);
        stream->Read(buffer, sizeof buffer, &read);
        stream->Write("x", 1, nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CompoundFile> file;
    if (FAILED(StgOpenStorageOnMemory(data, size, STGM_READWRITE, file))) return 0;
    Walk(*file, 0);
    std::vector<BYTE> image;
    if (FAILED(file->SaveToMemory(image))) std::abort();
    std::unique_ptr<CompoundFile> again;
    if (FAILED(StgOpenStorageOnMemory(image.data(), image.size(), STGM_READ, again))) std::abort();
    return 0;
}

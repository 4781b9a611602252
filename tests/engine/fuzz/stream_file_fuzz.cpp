// A compound file from outside bytes, its streams read through CWSStreamFile
// in record-size pieces, with seeks back and forth.
#include "engine/core/files/ws_stream_file.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
// Storages are entered recursively. Depths 0 to 4 are read and anything deeper is skipped, which
// bounds the recursion however deeply the file nests.
void ReadStreams(Storage& storage, int depth) {
    if (depth > 4)
        return;
    for (const StorageElement& element : storage.EnumElements()) {
        if (element.type != STGTY_STREAM) {
            std::unique_ptr<Storage> child;
            if (SUCCEEDED(
                    storage.OpenStorage(element.name, STGM_READ | STGM_SHARE_EXCLUSIVE, child)))
                ReadStreams(*child, depth + 1);
            continue;
        }
        CWSStreamFile file;
        if (!file.OpenStream(&storage, element.name, WSFILE_MODE_READ, nullptr))
            continue;
        try {
            std::vector<char> piece(8224);
            ULONGLONG total = 0;
            // Only a read of zero ends the loop, so a short last piece still counts: 10,000 bytes
            // come as 8,224 and 1,776.
            for (UINT n; (n = file.Read(piece.data(), static_cast<UINT>(piece.size()))) > 0;)
                total += n;
            // A stream that cannot deliver its declared size has to throw; ending early without an
            // exception aborts here.
            if (total != element.size)
                std::abort();
            file.Seek(0, WSFILE_BEGIN);
            file.Read(piece.data(), 4);
            // In a stream shorter than two bytes this target lies before the start; a
            // CWSFileException is an accepted answer and the loop goes on with the next element.
            file.Seek(-2, WSFILE_END);
        } catch (const CWSFileException&) {
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CompoundFile> storage;
    if (FAILED(StgOpenStorageOnMemory(data, size, STGM_READ | STGM_SHARE_DENY_WRITE, storage)))
        return 0;
    ReadStreams(*storage, 0);
    return 0;
}

// A memory file over an outside block, in the plain layout (with a few
// reserved bytes) and the scrambled one. The first byte picks the layout;
// the rest is the block. Reads and seeks must stay inside the data.
#include "engine/core/files/ws_mem_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    int reserved = data[0] % 4; // 1 is the scrambled layout
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size - 1);
    if (block == nullptr)
        return 0;
    if (size > 1)
        std::memcpy(GlobalLock(block), data + 1, size - 1);
    GlobalUnlock(block);
    std::vector<uint8_t> before(data + 1, data + size);
    try {
        CWSMemFile file(block, reserved);
        if (file.GetDataSize() > size - 1)
            std::abort();
        std::vector<uint8_t> piece(64);
        try {
            while (true)
                file.Read(piece.data(), 64);
        } catch (const CWSFileException&) {
        }
        std::size_t left = file.GetDataSize() - static_cast<std::size_t>(file.GetPosition());
        if (left >= 64)
            std::abort();
        if (left > 0)
            file.Read(piece.data(), static_cast<UINT>(left));
        file.Seek(0, WSFILE_END);
        file.Write(data, static_cast<UINT>(size < 100 ? size : 100));
        file.Seek(0, WSFILE_BEGIN);
        file.Read(piece.data(), 1);
    } catch (const CWSFileException&) {
    }
    const auto* after = static_cast<const uint8_t*>(GlobalLock(block));
    // The scrambled layout never changes the caller's block.
    // (An empty block has no bytes to compare, and memcmp may not be
    // handed the null pointers it gives.)
    if (reserved == 1 && !before.empty() && std::memcmp(after, before.data(), before.size()) != 0)
        std::abort();
    GlobalUnlock(block);
    GlobalFree(block);
    return 0;
}

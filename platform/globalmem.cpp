#include "platform/globalmem.h"

#include "platform/syserr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

struct Block {
    BYTE* data = nullptr; // malloc'd, at least one byte so a lock never yields nullptr
    SIZE_T size = 0;
    SIZE_T capacity = 0;
    UINT lockCount = 0;
};

class BlockTable {
public:
    HGLOBAL Add(const Block& block) {
        std::lock_guard lock(m_mutex);
        // Handles look like aligned addresses and are handed out once.
        std::uintptr_t key = kFirstHandle + m_next++ * kHandleStep;
        m_blocks.emplace(key, block);
        return reinterpret_cast<HGLOBAL>(key);
    }

    // Runs fn on the live block under the lock; false when there is none.
    template <typename Fn> bool With(HGLOBAL handle, Fn fn) {
        std::lock_guard lock(m_mutex);
        auto it = m_blocks.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == m_blocks.end())
            return false;
        fn(it->second);
        return true;
    }

    bool Remove(HGLOBAL handle, Block& removed) {
        std::lock_guard lock(m_mutex);
        auto it = m_blocks.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == m_blocks.end())
            return false;
        removed = it->second;
        m_blocks.erase(it);
        return true;
    }

private:
    static constexpr std::uintptr_t kFirstHandle = 0x10000;
    static constexpr std::uintptr_t kHandleStep = 16;

    std::mutex m_mutex;
    std::unordered_map<std::uintptr_t, Block> m_blocks;
    std::uintptr_t m_next = 0;
};

BlockTable& Blocks() {
    static BlockTable* table = new BlockTable; // lives to the very end of the process
    return *table;
}

SIZE_T StorageFor(SIZE_T bytes) {
    return bytes == 0 ? 1 : bytes;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    Block block;
    block.capacity = StorageFor(bytes);
    block.data = static_cast<BYTE*>((flags & GMEM_ZEROINIT) ? std::calloc(block.capacity, 1)
                                                            : std::malloc(block.capacity));
    if (!block.data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    block.size = bytes;
    return Blocks().Add(block);
}

LPVOID GlobalLock(HGLOBAL handle) {
    LPVOID address = nullptr;
    if (!Blocks().With(handle, [&](Block& b) {
            ++b.lockCount;
            address = b.data;
        }))
        SetLastError(ERROR_INVALID_HANDLE);
    return address;
}

BOOL GlobalUnlock(HGLOBAL handle) {
    BOOL stillLocked = FALSE;
    DWORD error = ERROR_INVALID_HANDLE;
    Blocks().With(handle, [&](Block& b) {
        if (b.lockCount == 0) {
            error = ERROR_NOT_LOCKED;
            return;
        }
        --b.lockCount;
        stillLocked = b.lockCount > 0 ? TRUE : FALSE;
        error = NO_ERROR;
    });
    SetLastError(error);
    return stillLocked;
}

SIZE_T GlobalSize(HGLOBAL handle) {
    SIZE_T size = 0;
    if (!Blocks().With(handle, [&](Block& b) { size = b.size; }))
        SetLastError(ERROR_INVALID_HANDLE);
    return size;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
    DWORD error = ERROR_INVALID_HANDLE;
    bool done = false;
    Blocks().With(handle, [&](Block& b) {
        SIZE_T oldSize = b.size;
        if (StorageFor(bytes) > b.capacity) {
            if (b.lockCount > 0 && !(flags & GMEM_MOVEABLE)) {
                error = ERROR_NOT_ENOUGH_MEMORY;
                return;
            }
            auto* grown = static_cast<BYTE*>(std::realloc(b.data, StorageFor(bytes)));
            if (!grown) {
                error = ERROR_NOT_ENOUGH_MEMORY;
                return;
            }
            b.data = grown;
            b.capacity = StorageFor(bytes);
        }
        if ((flags & GMEM_ZEROINIT) && bytes > oldSize)
            std::memset(b.data + oldSize, 0, bytes - oldSize);
        b.size = bytes;
        done = true;
    });
    if (!done) {
        SetLastError(error);
        return nullptr;
    }
    return handle;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    if (!handle)
        return nullptr;
    Block removed;
    if (!Blocks().Remove(handle, removed)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    std::free(removed.data);
    return nullptr;
}

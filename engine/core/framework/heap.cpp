#include "engine/core/framework/heap.h"

#include "engine/core/framework/chunk_chain.h"
#include "engine/core/framework/debug_check.h"
#include "engine/core/framework/errors.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr DWORD kAllocatedMagic = 0xA11C0B1Cu;
constexpr DWORD kFreeMagic = 0xF4EEB10Cu;
constexpr std::size_t kLargestRequest = 0x7FFF0000u;

struct BlockHeader {
    DWORD size; // header included
    DWORD magic;
};

// Size of the block that serves a request, or 0 when none can.
DWORD BlockSizeFor(std::size_t request) {
    if (request > kLargestRequest)
        return 0;
    std::size_t payload = (request + CWSHeap::kGranularity - 1) & ~std::size_t{7};
    return static_cast<DWORD>(
        std::max<std::size_t>(payload + CWSHeap::kHeaderSize, CWSHeap::kMinBlock));
}
} // namespace

CWSHeap::CWSHeap(DWORD chunkSize, ChunkSource source)
    : m_chunkSize((chunkSize + kGranularity - 1) & ~DWORD{7}), m_source(source) {}

void* CWSHeap::Alloc(std::size_t size) {
    void* block = AllocOrNull(size);
    if (block == nullptr)
        ThrowMemoryException();
    return block;
}

#ifndef GRX_PLAIN_ALLOCATORS

struct CWSHeap::FreeBlock {
    DWORD size;
    DWORD magic;
    FreeBlock* next; // address order
};

struct CWSHeap::Chunk {
    DWORD freeBytes;
    DWORD chunkSize;
    BYTE* first; // first usable byte
    BYTE* last;  // last usable byte
    FreeBlock* freeList;
    Chunk* next;
};

static_assert(sizeof(BlockHeader) == CWSHeap::kHeaderSize);
static_assert(sizeof(CWSHeap::FreeBlock) == CWSHeap::kMinBlock);
static_assert(sizeof(CWSHeap::Chunk) % CWSHeap::kGranularity == 0);

CWSHeap::~CWSHeap() {
    ReleaseChunksIf(
        m_first, [](const Chunk&) { return true; }, [this](Chunk* c) { ReleaseChunk(c); });
}

CWSHeap::Chunk* CWSHeap::CreateChunk(DWORD blockSize) {
    DWORD usable = std::max(m_chunkSize, blockSize);
    auto* raw = static_cast<BYTE*>(m_source.allocate(sizeof(Chunk) + usable));
    if (raw == nullptr)
        return nullptr;
    auto* chunk = reinterpret_cast<Chunk*>(raw);
    BYTE* first = raw + sizeof(Chunk);
    PoisonMemory(raw, sizeof(Chunk) + usable);
    KeepChunkInLeakCheck(raw);
    StoreMeta(first, FreeBlock{usable, kFreeMagic, nullptr});
    StoreMeta(chunk, Chunk{usable, usable, first, first + usable - 1,
                           reinterpret_cast<FreeBlock*>(first), nullptr});
    return chunk;
}

void CWSHeap::ReleaseChunk(Chunk* chunk) {
    UnpoisonMemory(chunk, sizeof(Chunk) + LoadMeta<Chunk>(chunk).chunkSize);
    m_source.release(chunk);
}

BYTE* CWSHeap::TakeFromChunk(Chunk* chunk, DWORD blockSize) {
    Chunk c = LoadMeta<Chunk>(chunk);
    if (c.freeBytes < blockSize)
        return nullptr;
    FreeBlock* prev = nullptr;
    for (FreeBlock* fb = c.freeList; fb != nullptr;) {
        FreeBlock f = LoadMeta<FreeBlock>(fb);
        if (f.size < blockSize) {
            prev = fb;
            fb = f.next;
            continue;
        }
        // Split the block unless the rest would be too small to stand alone.
        DWORD given = blockSize;
        FreeBlock* after = f.next;
        if (f.size - blockSize < kMinBlock) {
            given = f.size;
        } else {
            after = reinterpret_cast<FreeBlock*>(reinterpret_cast<BYTE*>(fb) + blockSize);
            StoreMeta(after, FreeBlock{f.size - blockSize, kFreeMagic, f.next});
        }
        if (prev != nullptr) {
            FreeBlock p = LoadMeta<FreeBlock>(prev);
            p.next = after;
            StoreMeta(prev, p);
        } else {
            c.freeList = after;
        }
        c.freeBytes -= given;
        StoreMeta(chunk, c);
        auto* block = reinterpret_cast<BYTE*>(fb);
        StoreMeta(block, BlockHeader{given, kAllocatedMagic});
        UnpoisonMemory(block + kHeaderSize, given - kHeaderSize);
        return block;
    }
    return nullptr;
}

void* CWSHeap::AllocOrNull(std::size_t size) {
    DWORD blockSize = BlockSizeFor(size);
    if (blockSize == 0)
        return nullptr;
    BYTE* block = TakeFromChain(
        m_first, m_allocHint, [blockSize](Chunk* c) { return TakeFromChunk(c, blockSize); },
        [this, blockSize] { return CreateChunk(blockSize); });
    return block != nullptr ? block + kHeaderSize : nullptr;
}

bool CWSHeap::Free(void* p) {
    if (p == nullptr)
        return false;
    BYTE* block = static_cast<BYTE*>(p) - kHeaderSize;
    Chunk* owner = FindHolder(m_first, m_freeHint, block);
    if (owner == nullptr)
        return false;
    Chunk c = LoadMeta<Chunk>(owner);
    BlockHeader h = LoadMeta<BlockHeader>(block);
    bool allocated = (block - c.first) % kGranularity == 0 && h.magic == kAllocatedMagic &&
                     h.size >= kMinBlock && h.size % kGranularity == 0 &&
                     h.size <= static_cast<std::size_t>(c.last - block + 1);
    if (!allocated) {
        GRX_DEBUG_CHECK(false, "heap block freed twice or never allocated");
        return false;
    }
    m_freeHint = owner;
    PoisonMemory(block, h.size);

    FreeBlock* prev = nullptr;
    FreeBlock* next = c.freeList;
    while (next != nullptr && reinterpret_cast<BYTE*>(next) < block) {
        prev = next;
        next = LoadMeta<FreeBlock>(next).next;
    }
    FreeBlock freed{h.size, kFreeMagic, next};
    if (next != nullptr && block + freed.size == reinterpret_cast<BYTE*>(next)) {
        FreeBlock n = LoadMeta<FreeBlock>(next);
        freed.size += n.size;
        freed.next = n.next;
    }
    // The header is rewritten even when the block joins its predecessor, so
    // that a second free of it finds no allocated block.
    StoreMeta(block, freed);
    auto* freedBlock = reinterpret_cast<FreeBlock*>(block);
    if (prev == nullptr) {
        c.freeList = freedBlock;
    } else {
        FreeBlock pv = LoadMeta<FreeBlock>(prev);
        if (reinterpret_cast<BYTE*>(prev) + pv.size == block) {
            pv.size += freed.size;
            pv.next = freed.next;
        } else {
            pv.next = freedBlock;
        }
        StoreMeta(prev, pv);
    }
    c.freeBytes += h.size;
    StoreMeta(owner, c);
    return true;
}

void CWSHeap::ReleaseEmptyChunks() {
    ReleaseChunksIf(
        m_first, [](const Chunk& c) { return c.freeBytes == c.chunkSize; },
        [this](Chunk* c) { ReleaseChunk(c); });
    m_allocHint = nullptr;
    m_freeHint = nullptr;
}

std::size_t CWSHeap::BlockSize(const void* block) {
    auto* b = static_cast<const BYTE*>(block) - kHeaderSize;
    return LoadMeta<BlockHeader>(b).size - kHeaderSize;
}

CWSHeap::Stats CWSHeap::GetStats() const {
    Stats s;
    for (Chunk* chunk = m_first; chunk != nullptr; chunk = NextChunk(chunk)) {
        Chunk c = LoadMeta<Chunk>(chunk);
        ++s.chunks;
        s.freeBytes += c.freeBytes;
        for (FreeBlock* fb = c.freeList; fb != nullptr; fb = LoadMeta<FreeBlock>(fb).next)
            ++s.freeBlocks;
    }
    return s;
}

#else // GRX_PLAIN_ALLOCATORS

namespace {
struct PlainHeader {
    DWORD size;
    DWORD magic;
    const CWSHeap* owner;
};
static_assert(sizeof(PlainHeader) == CWSHeap::kHeaderSize);
} // namespace

CWSHeap::~CWSHeap() = default;

void* CWSHeap::AllocOrNull(std::size_t size) {
    DWORD blockSize = BlockSizeFor(size);
    if (blockSize == 0)
        return nullptr;
    auto* raw = static_cast<BYTE*>(m_source.allocate(blockSize));
    if (raw == nullptr)
        return nullptr;
    *reinterpret_cast<PlainHeader*>(raw) = PlainHeader{blockSize, kAllocatedMagic, this};
    return raw + kHeaderSize;
}

bool CWSHeap::Free(void* p) {
    if (p == nullptr)
        return false;
    auto* header = reinterpret_cast<PlainHeader*>(static_cast<BYTE*>(p) - kHeaderSize);
    if (header->owner != this)
        return false;
    if (header->magic != kAllocatedMagic) {
        GRX_DEBUG_CHECK(false, "heap block freed twice or never allocated");
        return false;
    }
    header->magic = kFreeMagic;
    m_source.release(header);
    return true;
}

void CWSHeap::ReleaseEmptyChunks() {}

std::size_t CWSHeap::BlockSize(const void* block) {
    auto* b = static_cast<const BYTE*>(block) - kHeaderSize;
    return reinterpret_cast<const PlainHeader*>(b)->size - kHeaderSize;
}

CWSHeap::Stats CWSHeap::GetStats() const {
    return Stats{};
}

#endif // GRX_PLAIN_ALLOCATORS

bool CWSHeap::Resize(void** block, std::size_t newSize) {
    if (newSize == 0) {
        Free(*block);
        *block = nullptr;
        return true;
    }
    void* fresh = AllocOrNull(newSize);
    if (fresh == nullptr)
        return false;
    if (*block != nullptr) {
        std::memcpy(fresh, *block, std::min(BlockSize(*block), newSize));
        Free(*block);
    }
    *block = fresh;
    return true;
}

bool CWSHeap::ResizeArray(void*** items, int oldCount, int* capacity) {
    if (*capacity <= 0) {
        Free(*items);
        *items = nullptr;
        *capacity = 0;
        return true;
    }
    auto** fresh =
        static_cast<void**>(AllocOrNull(static_cast<std::size_t>(*capacity) * sizeof(void*)));
    if (fresh == nullptr)
        return false;
    int held = static_cast<int>(BlockSize(fresh) / sizeof(void*));
    int kept = std::clamp(oldCount, 0, held);
    if (*items != nullptr) {
        std::memcpy(fresh, *items, static_cast<std::size_t>(kept) * sizeof(void*));
        Free(*items);
    }
    std::fill(fresh + kept, fresh + held, nullptr);
    *items = fresh;
    *capacity = held;
    return true;
}

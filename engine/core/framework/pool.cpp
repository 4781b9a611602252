#include "engine/core/framework/pool.h"

#include "engine/core/framework/chunk_chain.h"
#include "engine/core/framework/debug_check.h"
#include "engine/core/framework/errors.h"

CWSPool::CWSPool(std::size_t blockSize, int blocksPerChunk, ChunkSource source)
    : m_blockSize((blockSize < sizeof(void*) ? sizeof(void*) : blockSize + 7) & ~std::size_t{7}),
      m_blocksPerChunk(blocksPerChunk), m_source(source) {}

void* CWSPool::Alloc() {
    void* block = AllocOrNull();
    if (block == nullptr)
        ThrowMemoryException();
    return block;
}

#ifndef GRX_PLAIN_ALLOCATORS

struct CWSPool::Chunk {
    DWORD freeCount;
    DWORD unused;
    BYTE* first; // first block
    BYTE* last;  // last byte of the chunk
    void* freeList;
    Chunk* next;
};

CWSPool::~CWSPool() {
    ReleaseChunksIf(
        m_first, [](const Chunk&) { return true; }, [this](Chunk* c) { ReleaseChunk(c); });
}

CWSPool::Chunk* CWSPool::CreateChunk() {
    std::size_t bytes = m_blockSize * static_cast<std::size_t>(m_blocksPerChunk);
    auto* raw = static_cast<BYTE*>(m_source.allocate(sizeof(Chunk) + bytes));
    if (raw == nullptr)
        return nullptr;
    BYTE* first = raw + sizeof(Chunk);
    PoisonMemory(raw, sizeof(Chunk) + bytes);
    KeepChunkInLeakCheck(raw);
    for (int i = 0; i < m_blocksPerChunk; ++i) {
        BYTE* block = first + m_blockSize * static_cast<std::size_t>(i);
        void* next = i + 1 < m_blocksPerChunk ? block + m_blockSize : nullptr;
        StoreMeta(block, next);
    }
    auto* chunk = reinterpret_cast<Chunk*>(raw);
    StoreMeta(chunk, Chunk{static_cast<DWORD>(m_blocksPerChunk), 0, first, first + bytes - 1, first,
                           nullptr});
    return chunk;
}

void CWSPool::ReleaseChunk(Chunk* chunk) {
    UnpoisonMemory(chunk, sizeof(Chunk) + m_blockSize * static_cast<std::size_t>(m_blocksPerChunk));
    m_source.release(chunk);
}

void* CWSPool::TakeFromChunk(Chunk* chunk) {
    Chunk c = LoadMeta<Chunk>(chunk);
    if (c.freeList == nullptr)
        return nullptr;
    void* block = c.freeList;
    c.freeList = LoadMeta<void*>(block);
    --c.freeCount;
    StoreMeta(chunk, c);
    UnpoisonMemory(block, m_blockSize);
    return block;
}

void* CWSPool::AllocOrNull() {
    return TakeFromChain(
        m_first, m_allocHint, [this](Chunk* c) { return TakeFromChunk(c); },
        [this] { return CreateChunk(); });
}

bool CWSPool::Free(void* p) {
    if (p == nullptr)
        return false;
    auto* block = static_cast<BYTE*>(p);
    Chunk* owner = FindHolder(m_first, m_freeHint, block);
    if (owner == nullptr)
        return false;
    Chunk c = LoadMeta<Chunk>(owner);
    if ((block - c.first) % static_cast<std::ptrdiff_t>(m_blockSize) != 0) {
        GRX_DEBUG_CHECK(false, "pool block address not at a block start");
        return false;
    }
    PoisonMemory(block, m_blockSize);
    StoreMeta(block, c.freeList);
    c.freeList = block;
    ++c.freeCount;
    StoreMeta(owner, c);
    m_freeHint = owner;
    return true;
}

void CWSPool::ReleaseEmptyChunks() {
    const auto perChunk = static_cast<DWORD>(m_blocksPerChunk);
    ReleaseChunksIf(
        m_first, [perChunk](const Chunk& c) { return c.freeCount == perChunk; },
        [this](Chunk* c) { ReleaseChunk(c); });
    m_allocHint = nullptr;
    m_freeHint = nullptr;
}

int CWSPool::ChunkCount() const {
    return CountChunks(m_first);
}

#else // GRX_PLAIN_ALLOCATORS

namespace {
struct PlainPoolHeader {
    const CWSPool* owner;
    std::size_t unused;
};
} // namespace

CWSPool::~CWSPool() = default;

void* CWSPool::AllocOrNull() {
    auto* raw =
        static_cast<PlainPoolHeader*>(m_source.allocate(sizeof(PlainPoolHeader) + m_blockSize));
    if (raw == nullptr)
        return nullptr;
    raw->owner = this;
    return raw + 1;
}

bool CWSPool::Free(void* p) {
    if (p == nullptr)
        return false;
    auto* header = static_cast<PlainPoolHeader*>(p) - 1;
    if (header->owner != this)
        return false;
    header->owner = nullptr;
    m_source.release(header);
    return true;
}

void CWSPool::ReleaseEmptyChunks() {}
int CWSPool::ChunkCount() const {
    return 0;
}

#endif // GRX_PLAIN_ALLOCATORS

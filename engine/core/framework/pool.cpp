#include "engine/core/framework/pool.h"

#include "engine/core/framework/debug_check.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/metadata.h"

CWSPool::CWSPool(std::size_t blockSize, int blocksPerChunk, ChunkSource source)
    : m_blockSize((blockSize < sizeof(void*) ? sizeof(void*) : blockSize + 7) & ~std::size_t{7}),
      m_blocksPerChunk(blocksPerChunk), m_source(source) {}

void* CWSPool::Alloc() {
    void* block = AllocOrNull();
    if (block == nullptr) ThrowMemoryException();
    return block;
}

#ifndef GRX_PLAIN_ALLOCATORS

struct CWSPool::Chunk {
    DWORD freeCount;
    DWORD unused;
    BYTE* first;  // first block
    BYTE* last;   // last byte of the chunk
    void* freeList;
    Chunk* next;
};

CWSPool::~CWSPool() {
    while (m_first != nullptr) {
        Chunk* next = LoadMeta<Chunk>(m_first).next;
        ReleaseChunk(m_first);
        m_first = next;
    }
}

CWSPool::Chunk* CWSPool::CreateChunk() {
    std::size_t bytes = m_blockSize * static_cast<std::size_t>(m_blocksPerChunk);
    auto* raw = static_cast<BYTE*>(m_source.allocate(sizeof(Chunk) + bytes));
    if (raw == nullptr) return nullptr;
    BYTE* first = raw + sizeof(Chunk);
    PoisonMemory(raw, sizeof(Chunk) + bytes);
    for (int i = 0; i < m_blocksPerChunk; ++i) {
        BYTE* block = first + m_blockSize * static_cast<std::size_t>(i);
        void* next = i + 1 < m_blocksPerChunk ? block + m_blockSize : nullptr;
        StoreMeta(block, next);
    }
    auto* chunk = reinterpret_cast<Chunk*>(raw);
    StoreMeta(chunk, Chunk{static_cast<DWORD>(m_blocksPerChunk), 0, first,
                           first + bytes - 1, first, nullptr});
    return chunk;
}

void CWSPool::ReleaseChunk(Chunk* chunk) {
    UnpoisonMemory(chunk, sizeof(Chunk) + m_blockSize * static_cast<std::size_t>(m_blocksPerChunk));
    m_source.release(chunk);
}

void* CWSPool::TakeFromChunk(Chunk* chunk) {
    Chunk c = LoadMeta<Chunk>(chunk);
    if (c.freeList == nullptr) return nullptr;
    void* block = c.freeList;
    c.freeList = LoadMeta<void*>(block);
    --c.freeCount;
    StoreMeta(chunk, c);
    UnpoisonMemory(block, m_blockSize);
    return block;
}

void* CWSPool::AllocOrNull() {
    if (m_allocHint != nullptr) {
        if (void* b = TakeFromChunk(m_allocHint)) return b;
    }
    Chunk* last = nullptr;
    for (Chunk* c = m_first; c != nullptr; c = LoadMeta<Chunk>(c).next) {
        if (void* b = TakeFromChunk(c)) {
            m_allocHint = c;
            return b;
        }
        last = c;
    }
    Chunk* fresh = CreateChunk();
    if (fresh == nullptr) return nullptr;
    if (last != nullptr) {
        Chunk l = LoadMeta<Chunk>(last);
        l.next = fresh;
        StoreMeta(last, l);
    } else {
        m_first = fresh;
    }
    m_allocHint = fresh;
    return TakeFromChunk(fresh);
}

CWSPool::Chunk* CWSPool::FindOwner(const BYTE* block) const {
    auto holds = [block](Chunk* chunk) {
        Chunk c = LoadMeta<Chunk>(chunk);
        return block >= c.first && block <= c.last;
    };
    if (m_freeHint != nullptr && holds(m_freeHint)) return m_freeHint;
    for (Chunk* c = m_first; c != nullptr; c = LoadMeta<Chunk>(c).next)
        if (holds(c)) return c;
    return nullptr;
}

bool CWSPool::Free(void* p) {
    if (p == nullptr) return false;
    auto* block = static_cast<BYTE*>(p);
    Chunk* owner = FindOwner(block);
    if (owner == nullptr) return false;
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
    Chunk* prev = nullptr;
    for (Chunk* chunk = m_first; chunk != nullptr;) {
        Chunk c = LoadMeta<Chunk>(chunk);
        if (c.freeCount == static_cast<DWORD>(m_blocksPerChunk)) {
            if (prev != nullptr) {
                Chunk p = LoadMeta<Chunk>(prev);
                p.next = c.next;
                StoreMeta(prev, p);
            } else {
                m_first = c.next;
            }
            ReleaseChunk(chunk);
        } else {
            prev = chunk;
        }
        chunk = c.next;
    }
    m_allocHint = nullptr;
    m_freeHint = nullptr;
}

int CWSPool::ChunkCount() const {
    int n = 0;
    for (Chunk* c = m_first; c != nullptr; c = LoadMeta<Chunk>(c).next) ++n;
    return n;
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
    auto* raw = static_cast<PlainPoolHeader*>(m_source.allocate(sizeof(PlainPoolHeader) + m_blockSize));
    if (raw == nullptr) return nullptr;
    raw->owner = this;
    return raw + 1;
}

bool CWSPool::Free(void* p) {
    if (p == nullptr) return false;
    auto* header = static_cast<PlainPoolHeader*>(p) - 1;
    if (header->owner != this) return false;
    header->owner = nullptr;
    m_source.release(header);
    return true;
}

void CWSPool::ReleaseEmptyChunks() {}
int CWSPool::ChunkCount() const { return 0; }

#endif // GRX_PLAIN_ALLOCATORS

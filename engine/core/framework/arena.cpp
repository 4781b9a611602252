#include "engine/core/framework/arena.h"

#include "engine/core/framework/chunk_chain.h"
#include "engine/core/framework/errors.h"

#include <algorithm>

struct CWSArena::Chunk {
    DWORD bytesLeft;
    DWORD chunkSize;
    BYTE* first;
    BYTE* last;
    BYTE* nextFree;
    Chunk* next;
};

CWSArena::CWSArena(DWORD chunkSize, ChunkSource source)
    : m_chunkSize((chunkSize + 7) & ~DWORD{7}), m_source(source) {}

void CWSArena::FreeAll() {
    ReleaseChunksIf(
        m_first, [](const Chunk&) { return true; },
        [this](Chunk* chunk) {
            UnpoisonMemory(chunk, sizeof(Chunk) + LoadMeta<Chunk>(chunk).chunkSize);
            m_source.release(chunk);
        });
    m_current = nullptr;
}

CWSArena::Chunk* CWSArena::CreateChunk(std::size_t size) {
    auto usable =
        static_cast<DWORD>(kPlainAllocators ? size : std::max<std::size_t>(m_chunkSize, size));
    auto* raw = static_cast<BYTE*>(m_source.allocate(sizeof(Chunk) + usable));
    if (raw == nullptr)
        return nullptr;
    PoisonMemory(raw, sizeof(Chunk) + usable);
    BYTE* first = raw + sizeof(Chunk);
    KeepChunkInLeakCheck(raw);
    auto* chunk = reinterpret_cast<Chunk*>(raw);
    StoreMeta(chunk, Chunk{usable, usable, first, first + usable - 1, first, nullptr});
    return chunk;
}

void* CWSArena::TakeFromChunk(Chunk* chunk, std::size_t size) {
    Chunk c = LoadMeta<Chunk>(chunk);
    if (c.bytesLeft < size)
        return nullptr;
    BYTE* block = c.nextFree;
    c.nextFree += size;
    c.bytesLeft -= static_cast<DWORD>(size);
    StoreMeta(chunk, c);
    UnpoisonMemory(block, size);
    return block;
}

void* CWSArena::Alloc(std::size_t size) {
    if (size > 0x7FFF0000u)
        ThrowMemoryException();
    size = (std::max<std::size_t>(size, 1) + 7) & ~std::size_t{7};
    if (kPlainAllocators) {
        // One general-allocator block per request, linked for the release.
        Chunk* own = CreateChunk(size);
        if (own == nullptr)
            ThrowMemoryException();
        Chunk c = LoadMeta<Chunk>(own);
        c.next = m_first;
        StoreMeta(own, c);
        m_first = own;
        return TakeFromChunk(own, size);
    }
    void* block = TakeFromChain(
        m_first, m_current, [size](Chunk* c) { return TakeFromChunk(c, size); },
        [this, size] { return CreateChunk(size); });
    if (block == nullptr)
        ThrowMemoryException();
    return block;
}

int CWSArena::ChunkCount() const {
    return CountChunks(m_first);
}

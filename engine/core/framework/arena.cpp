#include "engine/core/framework/arena.h"

#include "engine/core/framework/errors.h"
#include "engine/core/framework/metadata.h"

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
    while (m_first != nullptr) {
        Chunk c = LoadMeta<Chunk>(m_first);
        UnpoisonMemory(m_first, sizeof(Chunk) + c.chunkSize);
        m_source.release(m_first);
        m_first = c.next;
    }
    m_current = nullptr;
}

CWSArena::Chunk* CWSArena::CreateChunk(std::size_t size) {
    auto usable = static_cast<DWORD>(kPlainAllocators ? size : std::max<std::size_t>(m_chunkSize, size));
    auto* raw = static_cast<BYTE*>(m_source.allocate(sizeof(Chunk) + usable));
    if (raw == nullptr) return nullptr;
    PoisonMemory(raw, sizeof(Chunk) + usable);
    BYTE* first = raw + sizeof(Chunk);
    auto* chunk = reinterpret_cast<Chunk*>(raw);
    StoreMeta(chunk, Chunk{usable, usable, first, first + usable - 1, first, nullptr});
    return chunk;
}

void* CWSArena::TakeFromChunk(Chunk* chunk, std::size_t size) {
    Chunk c = LoadMeta<Chunk>(chunk);
    if (c.bytesLeft < size) return nullptr;
    BYTE* block = c.nextFree;
    c.nextFree += size;
    c.bytesLeft -= static_cast<DWORD>(size);
    StoreMeta(chunk, c);
    UnpoisonMemory(block, size);
    return block;
}

void* CWSArena::Alloc(std::size_t size) {
    if (size > 0x7FFF0000u) ThrowMemoryException();
    size = (std::max<std::size_t>(size, 1) + 7) & ~std::size_t{7};
    if (kPlainAllocators) {
        // One general-allocator block per request, linked for the release.
        Chunk* own = CreateChunk(size);
        if (own == nullptr) ThrowMemoryException();
        Chunk c = LoadMeta<Chunk>(own);
        c.next = m_first;
        StoreMeta(own, c);
        m_first = own;
        return TakeFromChunk(own, size);
    }
    if (m_current != nullptr) {
        if (void* b = TakeFromChunk(m_current, size)) return b;
    }
    Chunk* last = nullptr;
    for (Chunk* c = m_first; c != nullptr; c = LoadMeta<Chunk>(c).next) {
        if (void* b = TakeFromChunk(c, size)) {
            m_current = c;
            return b;
        }
        last = c;
    }
    Chunk* fresh = CreateChunk(size);
    if (fresh == nullptr) ThrowMemoryException();
    if (last != nullptr) {
        Chunk l = LoadMeta<Chunk>(last);
        l.next = fresh;
        StoreMeta(last, l);
    } else {
        m_first = fresh;
    }
    m_current = fresh;
    return TakeFromChunk(fresh, size);
}

int CWSArena::ChunkCount() const {
    int n = 0;
    for (Chunk* c = m_first; c != nullptr; c = LoadMeta<Chunk>(c).next) ++n;
    return n;
}

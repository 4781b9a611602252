// CWSArena: grow-only storage for texts that live until the engine unloads.
// Blocks are never freed singly; the arena frees all its chunks at once.
#pragma once

#include "engine/core/framework/chunk_source.h"
#include "platform/types.h"

#include <cstddef>

class CWSArena {
public:
    explicit CWSArena(DWORD chunkSize, ChunkSource source = MallocChunks());
    ~CWSArena() { FreeAll(); }
    CWSArena(const CWSArena&) = delete;
    CWSArena& operator=(const CWSArena&) = delete;

    // Sizes round up to 8 bytes; a block larger than a chunk gets a chunk
    // of its own. Throws CWSMemoryException.
    void* Alloc(std::size_t size);
    // Frees every chunk at once; the arena stays usable.
    void FreeAll();
    int ChunkCount() const;

    struct Chunk;

private:
    Chunk* CreateChunk(std::size_t size);
    static void* TakeFromChunk(Chunk* chunk, std::size_t size);

    Chunk* m_first = nullptr;
    Chunk* m_current = nullptr;
    DWORD m_chunkSize;
    ChunkSource m_source;
};

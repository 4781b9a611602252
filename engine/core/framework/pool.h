// CWSPool: fixed-size blocks carved out of chunks of blocksPerChunk blocks.
// Blocks carry no header; a free block's first word links the chunk's free
// list. Block sizes are rounded up to 8 bytes.
#pragma once

#include "engine/core/framework/chunk_source.h"
#include "platform/types.h"

#include <cstddef>

class CWSPool {
public:
    CWSPool(std::size_t blockSize, int blocksPerChunk, ChunkSource source = MallocChunks());
    ~CWSPool(); // frees every chunk
    CWSPool(const CWSPool&) = delete;
    CWSPool& operator=(const CWSPool&) = delete;

    void* Alloc(); // throws CWSMemoryException
    void* AllocOrNull();
    // True when a chunk of this pool took the block; null is ignored.
    bool Free(void* block);
    void ReleaseEmptyChunks();

    std::size_t GetBlockSize() const { return m_blockSize; }
    int ChunkCount() const;

    struct Chunk;

private:
    Chunk* CreateChunk();
    void* TakeFromChunk(Chunk* chunk);
    void ReleaseChunk(Chunk* chunk);

    Chunk* m_first = nullptr;
    Chunk* m_allocHint = nullptr;
    Chunk* m_freeHint = nullptr;
    std::size_t m_blockSize;
    int m_blocksPerChunk;
    ChunkSource m_source;
};

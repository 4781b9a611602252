// CWSHeap: a sub-heap that carves variable-sized blocks out of large chunks
// taken from the general allocator. First fit in an address-ordered free
// list per chunk, with hints for the chunk that served the last allocation
// and the one that took the last free. Used from one thread only.
//
// Blocks are 8-byte granular with an 8-byte header (the block's size,
// header included, and a magic word telling allocated from free); the
// smallest block is 16 bytes. A block larger than the heap's chunk size gets
// a chunk of its own.
#pragma once

#include "engine/core/framework/chunk_source.h"
#include "platform/types.h"

#include <cstddef>

class CWSHeap {
public:
    static constexpr DWORD kGranularity = 8;
    static constexpr DWORD kHeaderSize = kPlainAllocators ? 16 : 8;
    static constexpr DWORD kMinBlock = 16;

    struct Stats {
        int chunks = 0;
        std::size_t freeBytes = 0; // over all chunks
        int freeBlocks = 0;        // entries of all free lists
    };

    explicit CWSHeap(DWORD chunkSize, ChunkSource source = MallocChunks());
    ~CWSHeap(); // frees every chunk, with whatever blocks it still holds
    CWSHeap(const CWSHeap&) = delete;
    CWSHeap& operator=(const CWSHeap&) = delete;

    // Throws CWSMemoryException when no chunk can be obtained.
    void* Alloc(std::size_t size);
    void* AllocOrNull(std::size_t size);
    // True when a chunk of this heap took the block. A block that no chunk
    // holds is left alone; one that is not an allocated block (freed twice)
    // is refused, and debug builds report it.
    bool Free(void* block);
    // Moves *block to a block of newSize bytes (0 frees it and stores null);
    // on failure the old block stays and the answer is false.
    bool Resize(void** block, std::size_t newSize);
    // Moves an array of pointers to room for *capacity items and answers
    // the capacity the new block really holds; the first min(oldCount,
    // capacity) items are kept and the rest zero-filled.
    bool ResizeArray(void*** items, int oldCount, int* capacity);
    void ReleaseEmptyChunks();

    // Payload bytes a block really holds (at least the size asked for).
    static std::size_t BlockSize(const void* block);
    Stats GetStats() const;
    DWORD GetChunkSize() const { return m_chunkSize; }

    struct Chunk;
    struct FreeBlock;

private:
    Chunk* CreateChunk(DWORD blockSize);
    static BYTE* TakeFromChunk(Chunk* chunk, DWORD blockSize);
    void ReleaseChunk(Chunk* chunk);

    Chunk* m_first = nullptr;
    Chunk* m_allocHint = nullptr;
    Chunk* m_freeHint = nullptr;
    DWORD m_chunkSize;
    ChunkSource m_source;
};

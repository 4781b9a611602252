#include "engine/core/framework/allocators.h"

#include <malloc.h>

namespace {
// The array heap's chunks hold the item array of a book's 65,536 sheets;
// its items are pointers, so its chunk is twice the size that 32-bit items
// needed.
constexpr DWORD kArrayChunk = 2 * 278'528;

// Merged areas keep the size laid out for 32-bit items (the pool rounds up
// to 8 bytes).
constexpr std::size_t kMergedAreaBlock = 26;
} // namespace

CWSHeap& BlockHeap() {
    static CWSHeap& heap = *new CWSHeap(32'768);
    return heap;
}
CWSHeap& FormulaCellHeap() {
    static CWSHeap& heap = *new CWSHeap(32'768);
    return heap;
}
CWSHeap& ObjectHeap() {
    static CWSHeap& heap = *new CWSHeap(16'384);
    return heap;
}
CWSHeap& ArrayHeap() {
    static CWSHeap& heap = *new CWSHeap(kArrayChunk);
    return heap;
}
CWSHeap& StringHeap() {
    static CWSHeap& heap = *new CWSHeap(65'536);
    return heap;
}
CWSPool& MergedAreaPool() {
    static CWSPool& pool = *new CWSPool(kMergedAreaBlock, 256);
    return pool;
}
CWSArena& TextArena() {
    static CWSArena& arena = *new CWSArena(8'192);
    return arena;
}

void CompactHeaps() {
    BlockHeap().ReleaseEmptyChunks();
    CellPool().ReleaseEmptyChunks();
    FormulaCellHeap().ReleaseEmptyChunks();
    ObjectHeap().ReleaseEmptyChunks();
    ArrayHeap().ReleaseEmptyChunks();
    StringHeap().ReleaseEmptyChunks();
    malloc_trim(0);
}

void ReleaseAllocatorsAtUnload() {
    CompactHeaps();
    MergedAreaPool().ReleaseEmptyChunks();
    TextArena().FreeAll();
}

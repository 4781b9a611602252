// The engine's sub-heap against the general allocator on the pattern the
// engine makes: many small texts allocated, then freed in another order.
#include "engine/core/framework/heap.h"
#include "engine/core/framework/pool.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {
// Times rounds of allocating a batch of blocks and freeing it, through the engine's heap, malloc
// and the fixed-size pool. The heap and malloc runs draw the same list of sizes from a fixed seed,
// so their figures can be compared. Heap and pool are built before the timed loop and live through
// it, so later rounds meet the state that earlier ones left.
std::vector<std::size_t> Sizes(int n) {
    std::vector<std::size_t> sizes(static_cast<std::size_t>(n));
    unsigned seed = 12345;
    for (auto& s : sizes) {
        seed = seed * 1103515245u + 12345u;
        // Sizes run from 8 to 127. The first seed becomes 3,554,416,254; its upper half is 54,236,
        // which leaves 116 modulo 120 and gives 124.
        s = 8 + (seed >> 16) % 120;
    }
    return sizes;
}

// Frees even indexes, then odd ones: five blocks go in the order 0, 2, 4, 1, 3. In the first pass
// a block's neighbours by index are still allocated.
void FreeInterleaved(std::vector<void*>& blocks, auto&& release) {
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        release(blocks[i]);
    for (std::size_t i = 1; i < blocks.size(); i += 2)
        release(blocks[i]);
}

void BM_EngineHeap(benchmark::State& state) {
    auto sizes = Sizes(static_cast<int>(state.range(0)));
    CWSHeap heap(65'536);
    std::vector<void*> blocks(sizes.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < sizes.size(); ++i)
            blocks[i] = heap.Alloc(sizes[i]);
        FreeInterleaved(blocks, [&](void* p) { heap.Free(p); });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Malloc(benchmark::State& state) {
    auto sizes = Sizes(static_cast<int>(state.range(0)));
    std::vector<void*> blocks(sizes.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            blocks[i] = std::malloc(sizes[i]);
            // Makes the pointer count as used, so the compiler can't drop the malloc and free
            // pair.
            benchmark::DoNotOptimize(blocks[i]);
        }
        FreeInterleaved(blocks, [](void* p) { std::free(p); });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EnginePool(benchmark::State& state) {
    CWSPool pool(28, 1'024);
    std::vector<void*> blocks(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto& b : blocks)
            b = pool.Alloc();
        FreeInterleaved(blocks, [&](void* p) { pool.Free(p); });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_EngineHeap)->Arg(100)->Arg(10'000);
BENCHMARK(BM_Malloc)->Arg(100)->Arg(10'000);
BENCHMARK(BM_EnginePool)->Arg(100)->Arg(10'000);

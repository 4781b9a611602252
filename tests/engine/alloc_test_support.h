// A chunk source whose allocations fail after a given number of successes,
// for the tests of the engine's allocators.
#pragma once

#include "engine/core/framework/chunk_source.h"

#include <cstdlib>

struct LimitedChunks {
    static inline int left = 0;
    static void* Allocate(std::size_t bytes) {
        if (left <= 0)
            return nullptr;
        --left;
        return std::malloc(bytes);
    }
    static ChunkSource Source(int successes) {
        left = successes;
        return ChunkSource{&Allocate, &std::free};
    }
};

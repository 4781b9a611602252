// Where the engine's allocators take their chunks from: the general
// allocator, or in tests a source that fails on request.
#pragma once

#include <cstddef>
#include <cstdlib>

struct ChunkSource {
    void* (*allocate)(std::size_t bytes);
    void (*release)(void* chunk);
};

#ifdef GRX_PLAIN_ALLOCATORS
// Every block comes straight from the general allocator (for valgrind).
inline constexpr bool kPlainAllocators = true;
#else
inline constexpr bool kPlainAllocators = false;
#endif

inline ChunkSource MallocChunks() {
    return ChunkSource{&std::malloc, &std::free};
}

/*
 * Drives the engine's fixed-size block pool and its arena through filling, release and exhaustion.
 * Blocks are filled with distinct bytes and read back later, so overlapping blocks would show.
 * Pool blocks go back one at a time and empty chunks leave on ReleaseEmptyChunks, while the arena
 * gives up everything in FreeAll. Checks that depend on how blocks share chunks are skipped when
 * kPlainAllocators is set.
 */
#include "alloc_test_support.h"
#include "engine/core/framework/arena.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

TEST(PoolArenaTest, PoolFillsChunksAndReleasesEmptyOnes) {
    // A request for 26 bytes is rounded up to blocks of 32. At four blocks a chunk, nine blocks
    // take three chunks: 4, 4 and 1.
    CWSPool pool(26, 4);
    EXPECT_EQ(pool.GetBlockSize(), 32u);
    std::vector<void*> blocks;
    for (int i = 0; i < 9; ++i) {
        blocks.push_back(pool.Alloc());
        std::memset(blocks.back(), i, 32);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), 9u);
    if (!kPlainAllocators) {
        EXPECT_EQ(pool.ChunkCount(), 3);
    }
    // Byte 31 is the last of each block, so this also shows that the full rounded size is usable.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[31], i);

    // Emptying the first chunk lets it go; the others hold blocks.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pool.Free(blocks[i]));
    pool.ReleaseEmptyChunks();
    if (!kPlainAllocators) {
        EXPECT_EQ(pool.ChunkCount(), 2);
    }
    for (int i = 4; i < 9; ++i)
        EXPECT_TRUE(pool.Free(blocks[i]));
    pool.ReleaseEmptyChunks();
    EXPECT_EQ(pool.ChunkCount(), 0);
}

TEST(PoolArenaTest, PoolReusesFreedBlocksAndRefusesForeignOnes) {
    CWSPool pool(28, 8);
    CWSPool other(28, 8);
    void* a = pool.Alloc();
    void* b = pool.Alloc();
    EXPECT_TRUE(pool.Free(a));
    void* again = pool.Alloc();
    // The pool hands out the block just freed first. With plain allocators the address may differ,
    // so it is not checked.
    if (!kPlainAllocators) {
        EXPECT_EQ(again, a);
    }
    // From here a must name the live block, because it is freed again below.
    a = again;
    void* foreign = other.Alloc();
    // A refused block still belongs to its own pool, whose Free accepts it two lines down.
    EXPECT_FALSE(pool.Free(foreign));
    EXPECT_FALSE(pool.Free(nullptr));
    EXPECT_TRUE(other.Free(foreign));
    EXPECT_TRUE(pool.Free(a));
    EXPECT_TRUE(pool.Free(b));
}

TEST(PoolArenaTest, PoolFailsCleanly) {
    // The source's limit leaves room for exactly two blocks in either build, so the third request
    // fails: AllocOrNull returns null and Alloc throws.
    CWSPool pool(16, 2, LimitedChunks::Source(kPlainAllocators ? 2 : 1));
    void* a = pool.AllocOrNull();
    void* b = pool.AllocOrNull();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.AllocOrNull(), nullptr);
    EXPECT_THROW(pool.Alloc(), CWSMemoryException);
    pool.Free(a);
    pool.Free(b);
}

TEST(PoolArenaTest, ArenaHandsOutAlignedBlocksAcrossChunks) {
    CWSArena arena(64);
    std::vector<char*> blocks;
    for (int i = 0; i < 10; ++i) {
        auto* p = static_cast<char*>(arena.Alloc(13));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
        std::memset(p, 'a' + i, 13);
        blocks.push_back(p);
    }
    auto* big = static_cast<char*>(arena.Alloc(500)); // more than a chunk
    std::memset(big, 'z', 500);
    // Byte 12 is the last of each 13-byte block; it must survive both the later blocks and the
    // oversized one.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(blocks[i][12], 'a' + i);
    if (!kPlainAllocators) {
        EXPECT_EQ(arena.ChunkCount(), 4); // three chunks of 4 blocks of 16, then the big one
    }
    arena.FreeAll();
    EXPECT_EQ(arena.ChunkCount(), 0);
    // The arena can be used again after FreeAll.
    EXPECT_NE(arena.Alloc(1), nullptr);
}

TEST(PoolArenaTest, ArenaThrowsWhenNoChunkCanBeHad) {
    // A limit of 0 makes even the first chunk unavailable, so the smallest request throws.
    CWSArena arena(64, LimitedChunks::Source(0));
    EXPECT_THROW(arena.Alloc(1), CWSMemoryException);
}

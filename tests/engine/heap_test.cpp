#include "alloc_test_support.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/debug_check.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/heap.h"
#include "engine/core/framework/poison.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
#define SKIP_WHEN_PLAIN()                                                                          \
    if (kPlainAllocators)                                                                          \
    GTEST_SKIP() << "blocks come from malloc here"

struct CheckRecorder {
    static inline int failures = 0;
    static inline std::string last;
    static void Record(const char* message) {
        ++failures;
        last = message;
    }
};

class HeapTest : public ::testing::Test {
protected:
    void SetUp() override {
        CheckRecorder::failures = 0;
        m_previous = SetEngineCheckHandler(&CheckRecorder::Record);
    }
    void TearDown() override { SetEngineCheckHandler(m_previous); }
    EngineCheckHandler m_previous = nullptr;
};
} // namespace

TEST_F(HeapTest, OneByteTakesTheSmallestBlock) {
    SKIP_WHEN_PLAIN();
    CWSHeap heap(1024);
    void* p = heap.Alloc(1);
    EXPECT_EQ(CWSHeap::BlockSize(p), 8u);
    EXPECT_EQ(heap.GetStats().freeBytes, 1024u - 16u);
    EXPECT_TRUE(heap.Free(p));
    EXPECT_EQ(heap.GetStats().freeBytes, 1024u);
}

TEST_F(HeapTest, TooSmallARemainderIsHandedOutWhole) {
    SKIP_WHEN_PLAIN();
    CWSHeap heap(64);
    void* p = heap.Alloc(48); // a 56-byte block would leave 8 bytes behind
    EXPECT_EQ(CWSHeap::BlockSize(p), 56u);
    EXPECT_EQ(heap.GetStats().freeBytes, 0u);
    EXPECT_EQ(heap.GetStats().freeBlocks, 0);
    EXPECT_TRUE(heap.Free(p));
    EXPECT_EQ(heap.GetStats().freeBytes, 64u);
    EXPECT_EQ(heap.GetStats().freeBlocks, 1);
}

TEST_F(HeapTest, NeighboursMergeInEitherOrder) {
    SKIP_WHEN_PLAIN();
    for (bool firstThenSecond : {true, false}) {
        CWSHeap heap(1024);
        void* a = heap.Alloc(40);
        void* b = heap.Alloc(40);
        void* c = heap.Alloc(40);
        EXPECT_TRUE(heap.Free(firstThenSecond ? a : b));
        EXPECT_TRUE(heap.Free(firstThenSecond ? b : a));
        // a and b make one block; the chunk's tail behind c is the other.
        EXPECT_EQ(heap.GetStats().freeBlocks, 2);
        void* again = heap.Alloc(88); // exactly the merged block
        EXPECT_EQ(again, a);
        EXPECT_TRUE(heap.Free(again));
        EXPECT_TRUE(heap.Free(c));
        EXPECT_EQ(heap.GetStats().freeBlocks, 1);
        EXPECT_EQ(heap.GetStats().freeBytes, 1024u);
    }
}

TEST_F(HeapTest, FirstFitReusesTheEarliestHole) {
    SKIP_WHEN_PLAIN();
    CWSHeap heap(1024);
    void* a = heap.Alloc(100);
    void* b = heap.Alloc(16);
    void* c = heap.Alloc(100);
    EXPECT_TRUE(heap.Free(a));
    EXPECT_TRUE(heap.Free(c));
    void* d = heap.Alloc(50);
    EXPECT_EQ(d, a);
    heap.Free(b);
    heap.Free(d);
}

TEST_F(HeapTest, CompactingLeavesNoChunksAndTheNextAllocationMakesOne) {
    CWSHeap& heap = StringHeap();
    // Other tests in this process may keep strings alive on the shared heap;
    // their chunks stay, so count from what compacting leaves now.
    CompactHeaps();
    const int baseline = heap.GetStats().chunks;
    void* blocks[100];
    for (void*& b : blocks)
        b = heap.Alloc(1000); // two chunks' worth
    if (!kPlainAllocators) {
        EXPECT_GE(heap.GetStats().chunks, baseline + 1);
    }
    for (void* b : blocks)
        EXPECT_TRUE(heap.Free(b));
    CompactHeaps();
    EXPECT_EQ(heap.GetStats().chunks, baseline);
    if (baseline == 0) {
        void* fresh = heap.Alloc(10);
        if (!kPlainAllocators) {
            EXPECT_EQ(heap.GetStats().chunks, 1);
        }
        EXPECT_TRUE(heap.Free(fresh));
        CompactHeaps();
    }
}

TEST_F(HeapTest, ChunksWithBlocksSurviveCompaction) {
    SKIP_WHEN_PLAIN();
    CWSHeap heap(256);
    void* kept = heap.Alloc(200);
    void* dropped = heap.Alloc(200);
    heap.Free(dropped);
    heap.ReleaseEmptyChunks();
    EXPECT_EQ(heap.GetStats().chunks, 1);
    EXPECT_TRUE(heap.Free(kept));
}

TEST_F(HeapTest, FailedChunkAllocation) {
    CWSHeap heap(256, LimitedChunks::Source(1));
    void* first = heap.AllocOrNull(200);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0x5A, 200);
    EXPECT_EQ(heap.AllocOrNull(200), nullptr); // the source refuses a second chunk
    EXPECT_THROW(heap.Alloc(200), CWSMemoryException);
    EXPECT_EQ(static_cast<unsigned char*>(first)[199], 0x5A);
    if (!kPlainAllocators) {
        EXPECT_EQ(heap.GetStats().chunks, 1);
    }
    EXPECT_TRUE(heap.Free(first));
}

TEST_F(HeapTest, ASecondFreeIsRefused) {
    SKIP_WHEN_PLAIN(); // there the second free is valgrind's to report
    CWSHeap heap(1024);
    void* a = heap.Alloc(24);
    void* b = heap.Alloc(24);
    void* keep = heap.Alloc(24);
    EXPECT_TRUE(heap.Free(a));
    EXPECT_TRUE(heap.Free(b)); // b joins a
    int expectedChecks = 0;
    for (void* again : {a, b}) {
        EXPECT_FALSE(heap.Free(again));
#ifndef NDEBUG
        ++expectedChecks;
#endif
        EXPECT_EQ(CheckRecorder::failures, expectedChecks);
    }
    EXPECT_EQ(heap.GetStats().freeBytes, 1024u - CWSHeap::BlockSize(keep) - 8);
    EXPECT_TRUE(heap.Free(keep));
    EXPECT_EQ(heap.GetStats().freeBlocks, 1);
}

TEST_F(HeapTest, ABlockOfNoChunkIsLeftAlone) {
    CWSHeap heap(1024);
    CWSHeap other(1024);
    void* foreign = other.Alloc(8);
    void* mine = heap.Alloc(8);
    EXPECT_FALSE(heap.Free(foreign));
    EXPECT_FALSE(heap.Free(nullptr));
    EXPECT_EQ(CheckRecorder::failures, 0);
    EXPECT_TRUE(other.Free(foreign));
    EXPECT_TRUE(heap.Free(mine));
}

TEST_F(HeapTest, ABlockLargerThanAChunkGetsAChunkOfItsOwn) {
    CWSHeap heap(256);
    void* big = heap.Alloc(1000);
    std::memset(big, 1, 1000);
    EXPECT_GE(CWSHeap::BlockSize(big), 1000u);
    void* small = heap.Alloc(16);
    EXPECT_TRUE(heap.Free(big));
    EXPECT_TRUE(heap.Free(small));
}

TEST_F(HeapTest, ResizeKeepsTheTextAndFailureKeepsTheBlock) {
    SKIP_WHEN_PLAIN();
    CWSHeap heap(128, LimitedChunks::Source(1));
    void* p = heap.Alloc(16);
    std::memcpy(p, "fifteen letters", 16);
    ASSERT_TRUE(heap.Resize(&p, 40));
    EXPECT_STREQ(static_cast<char*>(p), "fifteen letters");
    ASSERT_TRUE(heap.Resize(&p, 8));
    EXPECT_EQ(std::memcmp(p, "fifteen ", 8), 0);
    void* before = p;
    EXPECT_FALSE(heap.Resize(&p, 500)); // no chunk can be had
    EXPECT_EQ(p, before);
    ASSERT_TRUE(heap.Resize(&p, 0));
    EXPECT_EQ(p, nullptr);
}

TEST_F(HeapTest, ResizeArrayKeepsItemsAndClearsTheRest) {
    CWSHeap heap(4096);
    int capacity = 3;
    void** items = nullptr;
    ASSERT_TRUE(heap.ResizeArray(&items, 0, &capacity));
    EXPECT_GE(capacity, 3);
    int marks[3];
    for (int i = 0; i < 3; ++i)
        items[i] = &marks[i];
    int grown = 10;
    ASSERT_TRUE(heap.ResizeArray(&items, 3, &grown));
    EXPECT_GE(grown, 10);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(items[i], &marks[i]);
    for (int i = 3; i < grown; ++i)
        EXPECT_EQ(items[i], nullptr);
    int shrunk = 2;
    ASSERT_TRUE(heap.ResizeArray(&items, 3, &shrunk));
    EXPECT_EQ(items[1], &marks[1]);
    int none = 0;
    ASSERT_TRUE(heap.ResizeArray(&items, 2, &none));
    EXPECT_EQ(items, nullptr);
}

#ifdef GRX_ASAN
TEST_F(HeapTest, FreedBlocksAndHeadersArePoisoned) {
    CWSHeap heap(1024);
    auto* p = static_cast<volatile char*>(heap.Alloc(32));
    p[31] = 1;
    EXPECT_DEATH(p[-1] = 1, "use-after-poison");
    heap.Free(const_cast<char*>(p));
    EXPECT_DEATH(p[0] = 1, "use-after-poison");
}
#endif

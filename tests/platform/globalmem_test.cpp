#include "platform/globalmem.h"
#include "platform/syserr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

TEST(GlobalMemTest, ZeroInitAllocLocksAndCountsLocks) {
    HGLOBAL h = GlobalAlloc(GHND, 64);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 64u);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(p[i], 0) << i;
    }
    EXPECT_EQ(GlobalLock(h), p);

    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), NO_ERROR);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemTest, FreedHandleIsRefusedEverywhereAndNeverComesBack) {
    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(freed, nullptr);
    ASSERT_EQ(GlobalFree(freed), nullptr);

    SetLastError(0);
    EXPECT_EQ(GlobalLock(freed), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GlobalSize(freed), 0u);
    EXPECT_FALSE(GlobalUnlock(freed));
    EXPECT_EQ(GlobalReAlloc(freed, 32, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalFree(freed), freed);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // Many allocations after the free: none gets the freed value.
    std::vector<HGLOBAL> later;
    for (int i = 0; i < 1000; ++i) {
        later.push_back(GlobalAlloc(GMEM_MOVEABLE, 8));
        EXPECT_NE(later.back(), freed);
        GlobalFree(later.back());
    }
    std::set<HGLOBAL> distinct(later.begin(), later.end());
    EXPECT_EQ(distinct.size(), later.size());
}

TEST(GlobalMemTest, ForeignAndNullHandlesAreRefused) {
    int local = 0;
    auto foreign = reinterpret_cast<HGLOBAL>(&local);
    EXPECT_EQ(GlobalLock(foreign), nullptr);
    EXPECT_EQ(GlobalSize(foreign), 0u);
    EXPECT_EQ(GlobalFree(foreign), foreign);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemTest, ReAllocKeepsContentAndZeroesOnlyTheGrowth) {
    struct Case {
        UINT flags;
        SIZE_T from;
        SIZE_T to;
        bool zeroGrowth;
    };
    const Case cases[] = {
        {GMEM_MOVEABLE | GMEM_ZEROINIT, 10, 5000, true},
        {GMEM_MOVEABLE, 10, 5000, false},
        {GMEM_MOVEABLE | GMEM_ZEROINIT, 100, 40, true},
        {GMEM_MOVEABLE | GMEM_ZEROINIT, 0, 12, true},
    };
    for (const Case& c : cases) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, c.from);
        ASSERT_NE(h, nullptr);
        auto* p = static_cast<BYTE*>(GlobalLock(h));
        for (SIZE_T i = 0; i < c.from; ++i)
            p[i] = static_cast<BYTE>(0xA0 + i % 16);
        GlobalUnlock(h);

        ASSERT_EQ(GlobalReAlloc(h, c.to, c.flags), h) << c.from << "->" << c.to;
        EXPECT_EQ(GlobalSize(h), c.to);
        p = static_cast<BYTE*>(GlobalLock(h));
        for (SIZE_T i = 0; i < std::min(c.from, c.to); ++i) {
            ASSERT_EQ(p[i], 0xA0 + i % 16) << c.from << "->" << c.to << " at " << i;
        }
        if (c.zeroGrowth) {
            for (SIZE_T i = c.from; i < c.to; ++i)
                ASSERT_EQ(p[i], 0) << c.from << "->" << c.to << " at " << i;
        }
        GlobalUnlock(h);
        GlobalFree(h);
    }
}

TEST(GlobalMemTest, ShrinkThenGrowWithZeroInitClearsOldBytes) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
    std::memset(GlobalLock(h), 0xFF, 8);
    GlobalUnlock(h);
    ASSERT_EQ(GlobalReAlloc(h, 2, GMEM_MOVEABLE), h);
    ASSERT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    EXPECT_EQ(p[1], 0xFF);
    for (int i = 2; i < 8; ++i) {
        EXPECT_EQ(p[i], 0) << i;
    }
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST(GlobalMemTest, LockedBlockGrowsOnlyWhenAllowedToMove) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(h), "abc", 4);
    EXPECT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_ZEROINIT), nullptr);
    EXPECT_EQ(GlobalSize(h), 4u);
    ASSERT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_MOVEABLE), h);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(h)), "abc");
    // Freeing a locked block is allowed.
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemTest, ThreadsAllocatingAtOnceGetDistinctWorkingBlocks) {
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<HGLOBAL>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &made] {
            for (int i = 0; i < kEach; ++i) {
                HGLOBAL h = GlobalAlloc(GHND, sizeof(int));
                *static_cast<int*>(GlobalLock(h)) = t * kEach + i;
                GlobalUnlock(h);
                made[t].push_back(h);
            }
        });
    for (auto& th : threads)
        th.join();
    std::set<HGLOBAL> distinct;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i) {
            HGLOBAL h = made[t][i];
            distinct.insert(h);
            EXPECT_EQ(*static_cast<int*>(GlobalLock(h)), t * kEach + i);
            GlobalUnlock(h);
            GlobalFree(h);
        }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kEach));
}

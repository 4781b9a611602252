/*
 * Checks how CWBPtrArray grows, reserves, caps and shrinks its block of pointers, through a
 * subclass that sets the highest index and records what it is told to delete. GrownCapacity is
 * static, so the growth arithmetic is tried without an array; the other tests resize a live one
 * and read back size, capacity, items and block address. The items are addresses of local
 * variables, so DeleteItem must only note them and never free them.
 */
#include "engine/core/framework/errors.h"
#include "engine/core/framework/ptr_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class TestArray : public CWBPtrArray {
public:
    explicit TestArray(int maxIndex) : m_max(maxIndex) {}
    // Emptied here because DeleteItem is virtual: once the base destructor runs, the call would no
    // longer reach this class or its list.
    ~TestArray() override { SetSize(0); }
    int MaxIndex() const override { return m_max; }
    void DeleteItem(void* item) override { deleted.push_back(item); }
    std::vector<void*> deleted;

private:
    int m_max;
};
} // namespace

TEST(PtrArrayTest, GrowthSteps) {
    struct Case {
        int length, capacity, wanted, maxIndex, expected;
    } cases[] = {
        {0, 0, 1, 65535, 4},                 // the smallest step
        {60, 60, 61, 65535, 70},             // a sixth of the length
        {12000, 12000, 12001, 65535, 13024}, // at most 1,024
        {0, 0, 100, 65535, 100},             // a big request wins over the step
        {250, 250, 251, 255, 256},           // a row stops at 256 items
    };
    // A sixth of 60 is 10, so 70; a sixth of 12,000 is 2,000, cut to 1,024; 250 + 41 would pass
    // 255 + 1, so 256.
    for (const Case& c : cases)
        EXPECT_EQ(CWBPtrArray::GrownCapacity(c.length, c.capacity, c.wanted, c.maxIndex),
                  c.expected)
            << c.length;
}

TEST(PtrArrayTest, GrowingKeepsItemsAndAddsNullSlots) {
    TestArray a(65535);
    ASSERT_TRUE(a.SetSize(1));
    EXPECT_GE(a.GetCapacity(), 4);
    int x = 0;
    a.SetAt(0, &x);
    ASSERT_TRUE(a.SetSize(61));
    EXPECT_EQ(a.GetAt(0), &x);
    for (int i = 1; i < 61; ++i)
        EXPECT_EQ(a.GetAt(i), nullptr);
    ASSERT_TRUE(a.SetSize(3, CWBPtrArray::kExact));
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetAt(0), &x);
    a.SetAt(0, nullptr);
}

TEST(PtrArrayTest, ReservingKeepsSizeAndItemsAndGrowsOnce) {
    TestArray a(65535);
    ASSERT_TRUE(a.SetSize(2));
    int x = 0;
    a.SetAt(1, &x);
    ASSERT_TRUE(a.Reserve(100));
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_GE(a.GetCapacity(), 100);
    EXPECT_EQ(a.GetAt(1), &x);
    void** items = a.GetData();
    ASSERT_TRUE(a.SetSize(100));
    EXPECT_EQ(a.GetData(), items); // no move
    EXPECT_TRUE(a.Reserve(10));    // less than held: nothing to do
    EXPECT_EQ(a.GetData(), items);
    a.SetAt(1, nullptr);
    TestArray row(255);
    ASSERT_TRUE(row.Reserve(1'000));
    EXPECT_LE(row.GetCapacity(), 257); // never past the maximum index
    EXPECT_EQ(row.GetSize(), 0);
}

TEST(PtrArrayTest, ARowCapsAtItsMaximumAndRefusesMore) {
    TestArray row(255);
    ASSERT_TRUE(row.SetSize(250));
    ASSERT_TRUE(row.SetSize(251));
    EXPECT_LE(row.GetCapacity(), 257); // 256 asked; a block may hold one more
    EXPECT_GE(row.GetCapacity(), 256);
    ASSERT_TRUE(row.SetSize(256));
    // Size 257 needs index 256, above the maximum of 255. The refusal leaves the size at 256
    // either way.
    EXPECT_THROW(row.SetSize(257), CWSMemoryException);
    EXPECT_FALSE(row.SetSize(257, CWBPtrArray::kNoThrow));
    EXPECT_EQ(row.GetSize(), 256);
}

TEST(PtrArrayTest, ShrinkingDeletesTheItemsCut) {
    TestArray a(100);
    ASSERT_TRUE(a.SetSize(5));
    int items[5];
    for (int i = 0; i < 5; ++i)
        a.SetAt(i, &items[i]);
    // A null slot inside the part cut off: items 2 and 4 reach DeleteItem, slot 3 does not.
    a.SetAt(3, nullptr);
    ASSERT_TRUE(a.SetSize(2));
    EXPECT_EQ(a.deleted, (std::vector<void*>{&items[2], &items[4]}));
    EXPECT_EQ(a.GetAt(1), &items[1]);
    // Items 0 and 1 join the two already recorded, which makes four.
    ASSERT_TRUE(a.SetSize(0));
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.deleted.size(), 4u);
}

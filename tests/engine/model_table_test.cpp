/*
 * Checks a table of unique records addressed by index: its size limit and growth, the mapping of
 * indexes when records are copied between books, and the removal of free entries. Adding a record
 * returns the index of an equal one or appends it. Mapping between tables depends on the shared
 * copy context, which is opened with Begin before the first MapIndexFrom and closed with End.
 */
#include "engine/core/framework/errors.h"
#include "engine/core/model/copy_context.h"
#include "engine/core/model/table.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

namespace {
using KeyRecord = IdRecord;

int KeyAt(const CWBTable& table, int i) {
    return static_cast<KeyRecord*>(table.Get(i))->id;
}

class ModelTableTest : public ::testing::Test {
protected:
    // Closes a context left open by a test, as the last Begin of the mapping test has no End of
    // its own.
    void TearDown() override { CopyContext().End(); }
};
} // namespace

TEST_F(ModelTableTest, MaximumIndexCountsOneMoreEntry) {
    CWBTable table(255, CWBTable::kBookScope);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(table.AddUnique(KeyRecord(i)), i);
    EXPECT_THROW(table.AddUnique(KeyRecord(1'000)), CWSMemoryException);
    // A full table still finds an equal record, since nothing has to be appended.
    EXPECT_EQ(table.AddUnique(KeyRecord(77)), 77);
    EXPECT_EQ(table.GetSize(), 256);
    EXPECT_THROW(table.AddUniqueOwned(new KeyRecord(2'000)), CWSMemoryException);
    EXPECT_EQ(table.AddUniqueOwned(new KeyRecord(5)), 5);
}

TEST_F(ModelTableTest, GrowthSteps) {
    struct Case {
        int count, grownTo;
    };
    // The step grows with the table: 4 slots at 0 and 12, 10 at 60, 1,024 at 12,000.
    for (Case c : {Case{60, 70}, Case{12, 16}, Case{12'000, 13'024}, Case{0, 4}}) {
        CWBTable table(16'383, CWBTable::kBookScope);
        table.SetSize(c.count, CWBPtrArray::kExact);
        table.AppendSlot();
        EXPECT_EQ(table.GetCapacity(), c.grownTo) << c.count;
    }
    CWBTable small(20, CWBTable::kBookScope);
    // A step of 4 would give 23, but maximum index 20 allows 21 slots.
    small.SetSize(19, CWBPtrArray::kExact);
    small.AppendSlot();
    EXPECT_EQ(small.GetCapacity(), 21); // never past maximum index + 1
    EXPECT_EQ(small.AppendSlotNoThrow(), 20);
    EXPECT_EQ(small.AppendSlotNoThrow(), -1);
}

TEST_F(ModelTableTest, OneSourceCopiedIntoTwoBooksMapsBoth) {
    CWBTable source(255, CWBTable::kBookScope);
    for (int k : {10, 20, 30})
        source.AddUnique(KeyRecord(k));
    CWBTable first(255, CWBTable::kBookScope);
    CWBTable second(255, CWBTable::kBookScope);
    first.AddUnique(KeyRecord(30));
    for (int k : {99, 98, 97, 20})
        second.AddUnique(KeyRecord(k));
    // Only the identity of these pointers counts; no CWBBook lives there, so they must not be
    // dereferenced.
    auto* bookA = reinterpret_cast<CWBBook*>(&source);
    auto* bookB = reinterpret_cast<CWBBook*>(&first);
    auto* bookC = reinterpret_cast<CWBBook*>(&second);

    CopyContext().Begin({bookA}, {bookB});
    // Record 30 already sits at index 0 of the target; record 10 is appended at 1 and keeps that
    // index when asked again.
    EXPECT_EQ(first.MapIndexFrom(source, 2), 0);
    EXPECT_EQ(first.MapIndexFrom(source, 0), 1);
    EXPECT_EQ(first.MapIndexFrom(source, 0), 1);
    CopyContext().End();

    CopyContext().Begin({bookA}, {bookC});
    // Source index 0 mapped to 1 in the first book; a new Begin must not reuse that.
    EXPECT_EQ(second.MapIndexFrom(source, 0), 4);
    EXPECT_EQ(second.MapIndexFrom(source, 1), 3);
    EXPECT_EQ(second.MapIndexFrom(source, 2), 5);
    CopyContext().End();
    EXPECT_EQ(KeyAt(second, 4), 10);
    EXPECT_EQ(KeyAt(second, 5), 30);

    // Within one book the index stays, unless forced.
    CopyContext().Begin({bookA}, {bookA});
    EXPECT_EQ(second.MapIndexFrom(source, 2), 2);
    // Index 2 holds 97 here; forcing looks up record 30 and finds it at 5.
    EXPECT_EQ(second.MapIndexFrom(source, 2, true), 5);
}

TEST_F(ModelTableTest, CompactionRenumbersAndRemovesFreeEntries) {
    CWBTable table(100, CWBTable::kBookScope);
    for (int k = 0; k < 6; ++k)
        table.AddUnique(KeyRecord(k * 10));
    table.MarkFree(0);
    table.SetMark(1, CWBTable::kInUseMark);
    table.SetMark(4, CWBTable::kInUseMark);
    // Marks become new indexes, counted from 0 over the entries in use: 1 becomes 0 and 4 becomes
    // 1. This comes before RemoveFree, which drops the other four.
    EXPECT_TRUE(table.Renumber(0));
    EXPECT_EQ(table.GetMark(1), 0);
    EXPECT_EQ(table.GetMark(4), 1);
    table.RemoveFree();
    ASSERT_EQ(table.GetSize(), 2);
    EXPECT_EQ(KeyAt(table, 0), 10);
    EXPECT_EQ(KeyAt(table, 1), 40);

    // Two empty slots open at index 1, pushing record 40 to index 3.
    table.InsertAt(1, 2);
    EXPECT_EQ(table.GetSize(), 4);
    EXPECT_EQ(table.Get(1), nullptr);
    EXPECT_EQ(KeyAt(table, 3), 40);
    table.Put(1, new KeyRecord(-1));
    table.Compact(); // the empty record goes
    EXPECT_EQ(table.Get(1), nullptr);
    // Record 40 moves from 3 to 0 and pushes record 10 to 1.
    table.MoveEntries(3, 0, 1);
    EXPECT_EQ(KeyAt(table, 0), 40);
    EXPECT_EQ(KeyAt(table, 1), 10);
    table.DeleteAt(0, 1);
    EXPECT_EQ(KeyAt(table, 0), 10);
    table.TrimTrailingEmpty();
    EXPECT_EQ(table.GetSize(), 1);

    CWBTable copy(100, CWBTable::kBookScope);
    copy.CopyFrom(table);
    ASSERT_EQ(copy.GetSize(), 1);
    EXPECT_NE(copy.Get(0), table.Get(0));
    EXPECT_EQ(KeyAt(copy, 0), 10);
    table.Clear();
    EXPECT_TRUE(table.IsEmpty());
}

/*
 * Tests the two lookup containers of the framework: a handle map with open addressing, which also
 * hands out temporary wrappers, and a bucketed hash table that owns its elements. The handle map
 * tests watch where keys are stored, how lookups move them and when the table grows. The hash
 * table tests follow the growth limits and count destructor calls to show who deletes an element.
 * The small types below supply the virtual functions that the containers call.
 */
#include "engine/core/framework/handle_map.h"
#include "engine/core/framework/hash_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {
struct Wrapper : CWSDynamicObject {
    std::uintptr_t handle = 0;
};

class TestMap : public CWSHandleMap {
public:
    explicit TestMap(int size) : CWSHandleMap(size) {}
    Wrapper temporaries[kTemporaries];

protected:
    // Reuses the wrapper in the given place and overwrites its handle, so a temporary obtained
    // earlier from that place now stands for the new handle.
    CWSDynamicObject* MakeTemporary(int index, std::uintptr_t handle) override {
        temporaries[index].handle = handle;
        return &temporaries[index];
    }
};

// The deaths counter, if given, must outlive the element, since the destructor writes to it.
struct Word : CWSHashElement {
    explicit Word(int v, int* deaths = nullptr) : value(v), deaths(deaths) {}
    ~Word() override {
        if (deaths)
            ++*deaths;
    }
    bool Equals(const CWSHashElement& other) const override {
        // The cast is unchecked, so a table must not mix Words with other element types.
        return static_cast<const Word&>(other).value == value;
    }
    // The multiplier is odd, so different values get different 32-bit hashes.
    DWORD Hash() const override { return static_cast<DWORD>(value) * 2654435761u; }
    int value;
    int* deaths;
};
} // namespace

TEST(EngineMapsTest, GrowingPastAFullTableKeepsEveryPair) {
    TestMap map(512);
    std::vector<Wrapper> objects(513);
    // Handles start at 1 because key 0 stands for an empty slot. The 513th pair no longer fits
    // into 512 slots, so the table doubles.
    for (std::uintptr_t h = 1; h <= 513; ++h)
        map.SetAt(h * 4096, &objects[h - 1]);
    EXPECT_EQ(map.GetTableSize(), 1024);
    for (std::uintptr_t h = 1; h <= 513; ++h)
        EXPECT_EQ(map.Lookup(h * 4096), &objects[h - 1]);
}

TEST(EngineMapsTest, AnEntryMovesForwardAfterARemoval) {
    TestMap map(8);
    Wrapper a, b, c;
    map.SetAt(4, &a);  // home slot 0
    map.SetAt(8, &b);  // home slot 0, stored in 1
    map.SetAt(12, &c); // home slot 0, stored in 2
    EXPECT_EQ(map.GetKeyAt(2), 12u);
    // Leaves a gap in slot 0, in front of two keys whose home it is; a search must not stop there.
    map.RemoveKey(4);
    EXPECT_EQ(map.GetKeyAt(0), 0u);
    // Lookup changes the table: key 12 goes from slot 2 to slot 0, which makes the next search for
    // it shorter.
    EXPECT_EQ(map.Lookup(12), &c); // found late, moved into the freed home slot
    EXPECT_EQ(map.GetKeyAt(0), 12u);
    EXPECT_EQ(map.GetKeyAt(2), 0u);
    EXPECT_EQ(map.Lookup(8), &b);
    map.RemoveKey(99); // not there: nothing changes
    EXPECT_EQ(map.Lookup(12), &c);
}

TEST(EngineMapsTest, StoringAgainReplacesTheObject) {
    TestMap map(8);
    Wrapper a, b;
    map.SetAt(5, &a);
    map.SetAt(5, &b);
    EXPECT_EQ(map.Lookup(5), &b);
    EXPECT_EQ(map.Lookup(6), nullptr);
}

TEST(EngineMapsTest, TemporaryObjectsComeRoundAgainAfterEight) {
    TestMap map(64);
    Wrapper permanent;
    map.SetAt(1000, &permanent);
    EXPECT_EQ(map.FromHandle(0), nullptr);
    EXPECT_EQ(map.FromHandle(1000), &permanent);
    CWSDynamicObject* first = map.FromHandle(1);
    // Handles 1 to 8 use up the eight temporaries, so the ninth overwrites the first. A caller
    // must not hold on to such a pointer.
    for (std::uintptr_t h = 2; h <= 8; ++h)
        EXPECT_NE(map.FromHandle(h), first);
    CWSDynamicObject* ninth = map.FromHandle(9);
    EXPECT_EQ(ninth, first);
    EXPECT_EQ(static_cast<Wrapper*>(ninth)->handle, 9u);
}

TEST(EngineMapsTest, HashTableGrowsPast32PerBucketTo16PerBucket) {
    CWSHashTable table;
    EXPECT_EQ(table.GetBucketCount(), 256);
    // 32 * 256 = 8192 elements are exactly the limit and do not grow the table.
    for (int i = 0; i < 32 * 256; ++i)
        table.Insert(new Word(i), true);
    EXPECT_EQ(table.GetBucketCount(), 256);
    // With 8193 elements at 16 per bucket, 512 buckets would be one element short, so the count
    // goes to the next power of two, 1024.
    table.Insert(new Word(32 * 256), true);
    EXPECT_EQ(table.GetBucketCount(), 1024);
    EXPECT_EQ(table.GetCount(), 32 * 256 + 1);
    for (int i = 0; i <= 32 * 256; i += 97) {
        Word probe(i);
        ASSERT_NE(table.Find(probe), nullptr);
        EXPECT_EQ(static_cast<Word*>(table.Find(probe))->value, i);
    }
    // Walking the table must reach as many elements as it counts, including those moved to new
    // buckets.
    int seen = 0;
    for (CWSHashElement* e : table)
        seen += e != nullptr;
    EXPECT_EQ(seen, table.GetCount());
}

TEST(EngineMapsTest, DeleteIfPresentAnswersTheStoredElement) {
    int deaths = 0;
    {
        // The inner scope destroys the table before the last count is checked.
        CWSHashTable table;
        auto* stored = new Word(7, &deaths);
        EXPECT_EQ(table.Insert(stored, true), stored);
        auto* twin = new Word(7, &deaths);
        // With true, the table deletes a new element that equals a stored one; twin must not be
        // used afterwards.
        EXPECT_EQ(table.Insert(twin, true), stored);
        EXPECT_EQ(deaths, 1); // the new one is gone
        auto* kept = new Word(7, &deaths);
        // With false, the rejected element stays with the caller, who deletes it. That is the
        // second death.
        EXPECT_EQ(table.Insert(kept, false), stored);
        delete kept;
        EXPECT_EQ(table.GetCount(), 1);
        Word missing(8);
        EXPECT_EQ(table.Find(missing), nullptr);
    }
    EXPECT_EQ(deaths, 3); // the table deleted the stored one
}

/*
 * Checks a sparse table of texts kept by row index: setting and removing them, the size that
 * results, and moving a range within one table or copying it to another. FillRows writes each
 * row's own number into its text, so a misplaced entry shows after a move.
 */
#include "engine/core/book/text_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string HeadingFor(int row) {
    return "row " + std::to_string(row);
}

void FillRows(CWBTextTable& table, int first, int last) {
    for (int row = first; row <= last; ++row)
        ASSERT_EQ(table.SetText(row, HeadingFor(row).c_str()), 0);
}
} // namespace

TEST(BookTextTableTest, NullTextInAnyCaseRemovesTheHeading) {
    CWBTextTable table;
    ASSERT_EQ(table.SetText(7, "Income"), 0);
    EXPECT_EQ(table.GetSize(), 8);
    EXPECT_EQ(table.GetEntryText(7), "Income");
    EXPECT_EQ(table.GetEntryText(3), "");
    EXPECT_EQ(table.GetEntry(3), nullptr);
    ASSERT_EQ(table.SetText(7, "[NULL]"), 0);
    EXPECT_EQ(table.GetEntry(7), nullptr);
    // The size is the highest filled index plus one, so removing the only text brings it from 8 to
    // 0.
    EXPECT_EQ(table.GetSize(), 0);
    ASSERT_EQ(table.SetText(2, "a"), 0);
    ASSERT_EQ(table.SetText(5, "b"), 0);
    ASSERT_EQ(table.SetText(2, nullptr), 0);
    // Row 5 is still filled, so removing row 2 leaves the size at 6.
    EXPECT_EQ(table.GetSize(), 6);
    EXPECT_EQ(table.SetText(0x10000, "x"), 2);
}

// Rows 10..20 moved by +5 and by -5 within one table: every heading
// arrives once, at its new place.
TEST(BookTextTableTest, OverlappingMovesKeepEveryHeading) {
    // Shifts of 5 and -5 overlap the source, 0 lands on it, 11 just clears it (21 to 31), and -10
    // shares only row 10.
    for (int shift : {5, -5, 0, 11, -10}) {
        CWBTextTable table;
        FillRows(table, 10, 20);
        table.MoveEntries(10, 20, table, 10 + shift);
        for (int row = 10; row <= 20; ++row)
            EXPECT_EQ(table.GetEntryText(row + shift), HeadingFor(row))
                << "shift " << shift << " row " << row;
    }
}

TEST(BookTextTableTest, CopyToAnotherTableTakesGapsAlong) {
    CWBTextTable source;
    CWBTextTable target;
    ASSERT_EQ(source.SetText(1, "one"), 0);
    ASSERT_EQ(source.SetText(3, "three"), 0);
    ASSERT_EQ(target.SetText(12, "old"), 0);
    source.MoveEntries(1, 3, target, 10);
    EXPECT_EQ(target.GetEntryText(10), "one");
    // Row 2 of the source is empty and maps to 11.
    EXPECT_EQ(target.GetEntry(11), nullptr);
    EXPECT_EQ(target.GetEntryText(12), "three");
    EXPECT_EQ(source.GetEntryText(3), "three");
}

TEST(BookTextTableTest, TheCopyOperationSeesOffsetsAndSourceIndexes) {
    CWBTextTable table;
    FillRows(table, 4, 6);
    std::string calls;
    table.MoveEntries(4, 6, table, 5,
                      [&](CWBTextTable&, int targetIndex, const CWBTextEntry* entry, int offset,
                          int sourceIndex) {
                          calls += std::to_string(targetIndex) + ":" + std::to_string(offset) +
                                   ":" + std::to_string(sourceIndex) + ":" +
                                   (entry ? entry->GetText() : "-") + " ";
                      });
    // Moving up runs from the last row to the first, so row 5 is read before row 4 is written over
    // it.
    EXPECT_EQ(calls, "7:2:6:row 6 6:1:5:row 5 5:0:4:row 4 ");
}

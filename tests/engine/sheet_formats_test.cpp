/*
 * Checks how a sheet finds the format, protection and merged area of a position, above all where
 * no cell exists. Row and column runs are set first, and the lookups then combine them: a run at
 * format 15 gives way to the other, and otherwise the row's groups are laid over the column's
 * format. Protection and merge lookups use a cell if there is one and fall back on the runs. Some
 * tests count the book's formats before and after, because a lookup must not add records without
 * need. A few results are also read through CWBModelHost, which has to agree with the sheet.
 */
#include "sheet_test_support.h"

#include "engine/core/model/model_host.h"

namespace {
using SheetFormatsTest = SheetTest;

TEST_F(SheetFormatsTest, RowAndColumnFormatsMergeAsTheCasesSay) {
    const WORD twoDecimals = NumberFormat(2); // number group only
    const WORD bold = FormatLike15([](CWBCellFormat& f) {
        f.SetFont(1);
        f.SetGroups(CWBCellFormat::kFontGroup);
    });
    const WORD percent = NumberFormat(9);
    // The four direct cases only pick an existing index, so the count must not move until two
    // different formats are really merged.
    const int before = Book().GetCellFormatCount();

    struct Case {
        WORD row, col, expected;
    };
    const Case direct[] = {
        {kWBDefaultCellFormat, kWBDefaultCellFormat, kWBDefaultCellFormat},
        {twoDecimals, kWBDefaultCellFormat, twoDecimals}, // column 15: the row's
        {kWBDefaultCellFormat, bold, bold},               // row 15: the column's
        {bold, bold, bold},                               // equal
    };
    for (const Case& c : direct)
        EXPECT_EQ(sheet->MergeFormats(c.row, c.col), c.expected) << c.row << "," << c.col;
    EXPECT_EQ(Book().GetCellFormatCount(), before);

    // Different: the column's copy with the row's groups applied, interned.
    const WORD merged = sheet->MergeFormats(twoDecimals, bold);
    // The font comes from the column and the number format from the row, as each format carries
    // only its own group.
    const auto* record = static_cast<const CWBCellFormat*>(Book().GetCellFormatTable().Get(merged));
    EXPECT_EQ(record->GetFont(), 1);
    EXPECT_EQ(record->GetNumFmt(), 2);
    // Merging the same pair again finds the stored record, so the count grows by one in total, not
    // by one per call.
    EXPECT_EQ(sheet->MergeFormats(twoDecimals, bold), merged);
    EXPECT_EQ(Book().GetCellFormatCount(), before + 1);
    // The row's number format wins over the column's.
    const auto* over = static_cast<const CWBCellFormat*>(
        Book().GetCellFormatTable().Get(sheet->MergeFormats(twoDecimals, percent)));
    EXPECT_EQ(over->GetNumFmt(), 2);
}

// Lookups for positions without a cell, under rows 4 to 6 with a number format and column 2 with a
// bold font; only row 5, column 2 has both.
TEST_F(SheetFormatsTest, RowColFormatReadsTheRunsAndMergesInAScratchSlot) {
    const WORD twoDecimals = NumberFormat(2);
    const WORD bold = FormatLike15([](CWBCellFormat& f) {
        f.SetFont(1);
        f.SetGroups(CWBCellFormat::kFontGroup);
    });
    sheet->GetRowInfo().SetFormatIndex(4, 6, twoDecimals);
    sheet->GetColInfo().SetFormatIndex(2, 2, bold);
    const auto* table = &Book().GetCellFormatTable();
    // Comparing pointers shows that the table's own record is returned, not a copy, as long as at
    // most one of the two runs has a format.
    EXPECT_EQ(sheet->GetRowColFormat(0, 0, 0), table->Get(kWBDefaultCellFormat));
    EXPECT_EQ(sheet->GetRowColFormat(5, 0, 0), table->Get(twoDecimals));
    EXPECT_EQ(sheet->GetRowColFormat(0, 2, 0), table->Get(bold));
    const int before = Book().GetCellFormatCount();
    // Here both runs have a format, so the result fits neither record and is put together outside
    // the table.
    const CWBCellFormat* scratch = sheet->GetRowColFormat(5, 2, 1);
    EXPECT_EQ(scratch->GetFont(), 1);
    EXPECT_EQ(scratch->GetNumFmt(), 2);
    EXPECT_EQ(Book().GetCellFormatCount(), before); // nothing interned
    // An index can only name a record in the table, so unlike the scratch result this one has to
    // be stored there.
    const WORD index = sheet->GetEmptyCellFormatIndex(5, 2);
    EXPECT_EQ(static_cast<const CWBCellFormat*>(table->Get(index))->GetFont(), 1);
    EXPECT_TRUE(sheet->HasOtherColumnFormat(kWBDefaultCellFormat));
    EXPECT_FALSE(sheet->HasOtherColumnFormat(bold) && sheet->GetColInfo().RunCount() == 1);
}

// All three arguments must lead to one shared slot, and ensuring the format again must not add a
// second record.
TEST_F(SheetFormatsTest, TheSheetsOwnDefaultFormatIsInternedOnce) {
    const WORD slot = sheet->GetDefaultFormat(0);
    ASSERT_NE(slot, CWBSheet::kNoDefaultFormat);
    EXPECT_EQ(sheet->GetDefaultFormat(1), slot);
    EXPECT_EQ(sheet->GetDefaultFormat(2), slot);
    const auto* format = static_cast<const CWBCellFormat*>(Book().GetCellFormatTable().Get(slot));
    EXPECT_EQ(format->GetFont(), 4);
    EXPECT_EQ(format->GetParent(), CWBCellFormat::kNoParent);
    EXPECT_FALSE(format->IsLocked());
    const int count = Book().GetCellFormatCount();
    sheet->EnsureDefaultFormat();
    EXPECT_EQ(Book().GetCellFormatCount(), count);
}

// Protection on a sheet with one unlocked column and cells that differ from it. A cell's own
// format decides where there is one, even against its column: D2 is locked although column D is
// not.
TEST_F(SheetFormatsTest, CheckProtectedJudgesEmptyPositionsByRowAndColumn) {
    const WORD unlocked = LockedFormat(false);
    const WORD locked = LockedFormat(true);
    // The whole sheet passes while protection is off, although the default format is locked.
    EXPECT_EQ(sheet->CheckProtected(0, 0, kWBMaxRow, kWBMaxCol), WBERR_NONE); // not protected
    sheet->SetProtected(true);
    sheet->GetColInfo().SetFormatIndex(3, 3, unlocked);
    Number(0, 3, 1, unlocked);
    Number(1, 3, 1, locked);
    Number(2, 0, 1);

    struct Case {
        CWBRange range;
        WBError expected;
    };
    // One locked position is enough to refuse a range: D6:D60001 passes, but adding column E,
    // still at the locked format 15, makes it fail.
    const Case cases[] = {
        {{0, 3, 0, 3}, WBERR_NONE},                  // an unlocked cell
        {{1, 3, 1, 3}, WBERR_PROTECTED_OBJECTS},     // a locked cell in the column
        {{2, 3, 2, 3}, WBERR_NONE},                  // no cell: the column's format
        {{5, 3, 60000, 3}, WBERR_NONE},              // below the last row, unlocked column
        {{5, 3, 60000, 4}, WBERR_PROTECTED_OBJECTS}, // the next column is locked
        {{2, 0, 2, 0}, WBERR_PROTECTED_OBJECTS},     // a cell of format 15
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet->CheckProtected(c.range.row1, c.range.col1, c.range.row2, c.range.col2),
                  c.expected)
            << c.range.row1 << "," << c.range.col1 << ".." << c.range.row2 << "," << c.range.col2;

    // An unlocked row overrides the locked column default below the cells.
    sheet->GetRowInfo().SetFormatIndex(100, 200, unlocked);
    // Rows 100 to 200 pass across all columns; row 201 is the first one back at the locked
    // default, so including it fails.
    EXPECT_EQ(sheet->CheckProtected(100, 0, 200, 255), WBERR_NONE);
    EXPECT_EQ(sheet->CheckProtected(100, 0, 201, 255), WBERR_PROTECTED_OBJECTS);
    // The cell model reaches the same check through its host.
    EXPECT_EQ(CWBModelHost::CheckProtected(sheet, {1, 3, 1, 3}), WBERR_PROTECTED_OBJECTS);
    EXPECT_TRUE(CWBModelHost::IsProtected(sheet));
}
} // namespace

namespace {
// Areas, marks and merged bits are set by hand here, not by a merge request, so that they can
// disagree. An area is found only if the position's format has the merged bit and its cell or run
// holds the index.
TEST_F(SheetFormatsTest, MergeAreaIsFoundForCellsAndEmptyPositions) {
    sheet->MergedAreas().AppendSlot();
    sheet->MergedAreas().Put(0, new CWBMergedArea({1, 1, 2, 3}));
    sheet->MergedAreas().AppendSlot();
    sheet->MergedAreas().Put(1, new CWBMergedArea({5, 0, 6, kWBMaxCol})); // whole rows
    const WORD merged = FormatLike15([](CWBCellFormat& f) {
        f.SetMerged(true);
        f.AddGroups(CWBCellFormat::kAlignGroup);
    });
    // The rows carry both the index and the merged bit on their runs, so row 6, column 200 needs
    // no cell.
    sheet->GetRowInfo().SetMergeIndex(5, 6, 1);
    sheet->GetRowInfo().SetFormatIndex(5, 6, merged);
    Number(1, 1, 4, merged)->SetMergeIndex(0);
    sheet->CreateCell(2, 3)->SetFormat(merged);
    sheet->GetCell(2, 3)->SetMergeIndex(0);
    sheet->CreateCell(1, 3)->SetMergeIndex(0); // a stale mark without the merged bit

    struct Case {
        LONG row, col;
        bool found;
        CWBRange area;
    };
    // When nothing is found, the area comes back as the position itself: row 3, column 1 gives {3,
    // 1, 3, 1}.
    const Case cases[] = {
        {1, 1, true, {1, 1, 2, 3}},
        {2, 3, true, {1, 1, 2, 3}},
        {1, 2, false, {1, 2, 1, 2}}, // no cell, format 15: no merged bit
        {1, 3, false, {1, 3, 1, 3}},
        {6, 200, true, {5, 0, 6, kWBMaxCol}}, // an empty position of merged rows
        {0, 0, false, {0, 0, 0, 0}},
        {3, 1, false, {3, 1, 3, 1}},
    };
    for (const Case& c : cases) {
        // Starts with values no lookup returns, so an area left unwritten would be noticed.
        CWBRange area{-9, -9, -9, -9};
        EXPECT_EQ(sheet->GetMergeArea(c.row, c.col, &area), c.found) << c.row << "," << c.col;
        EXPECT_EQ(area, c.area) << c.row << "," << c.col;
    }
    EXPECT_EQ(CWBModelHost::MergedAreaCount(sheet), 2);
    EXPECT_EQ(CWBModelHost::MergedArea(sheet, 1), (CWBRange{5, 0, 6, kWBMaxCol}));
}
} // namespace

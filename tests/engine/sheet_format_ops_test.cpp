/*
 * Checks format changes on a sheet: requests over cell ranges and whole rows or columns, borders,
 * merges, border inheritance and clearing. A test first puts formats on cells, row runs or column
 * runs, makes one or more changes, then reads back what positions show. What a position shows and
 * where its format is stored are checked apart: the effective format is read through
 * GetCellFormatAt, the storage through run indexes, GetCell and the used range. The second kind of
 * check matters because a right look can still come from needless cells or a changed run.
 */
#include "sheet_test_support.h"

#include "engine/core/book/border_change.h"
#include "engine/core/formats/borders.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/formats/format_tables.h"

namespace {
class SheetFormatOpsTest : public SheetTest {
protected:
    // Works for positions without a cell too, so tests can probe row 500 or row 9000 without
    // creating anything there.
    const CWBCellFormat& FormatAt(LONG row, LONG col) { return *sheet->GetCellFormatAt(row, col); }
    // Follows the position's format to its font index and looks that up in the book's font table,
    // which all formats share.
    const CWBFont& FontAt(LONG row, LONG col) {
        return *static_cast<const CWBFont*>(
            Book().GetFontTable().Get(FormatAt(row, col).GetFont()));
    }
    BYTE Side(LONG row, LONG col, int side) {
        return FormatAt(row, col).Borders().GetSide(side).style;
    }
    // The font group has to be added along with the font: when a row's format is merged over a
    // column's, the row's groups are what gets applied.
    WORD FontFormat(WORD font) {
        return FormatLike15([font](CWBCellFormat& f) {
            f.SetFont(font);
            f.AddGroups(CWBCellFormat::kFontGroup);
        });
    }
    // Returns the index stored on the run, not the format a position shows, so a change made on
    // the run can be told from one made in cells.
    WORD ColRun(LONG col) { return sheet->GetColInfo().FindRun(col)->format; }
    WORD RowRun(LONG row) { return sheet->GetRowInfo().FindRun(row)->format; }
    // Sends a request that sets nothing but the merge flag, so merging takes the same path as
    // other format changes.
    WBError Merge(const CWBRange& range) {
        CWBFormatRequest merge(&Book());
        merge.m_merge = true;
        return sheet->ApplyFormatToRange(range, merge);
    }
    // Spanning every row, 0 to kWBMaxRow, is what makes this a whole-column range that
    // ApplyFormatToRowCol can take.
    static constexpr CWBRange kColumnsAB{0, 0, kWBMaxRow, 1};
    static constexpr CWBRange kWholeSheet{0, 0, kWBMaxRow, kWBMaxCol};
};

class BoldRequest : public CWBFormatRequest {
public:
    explicit BoldRequest(CWBBook& book) : CWBFormatRequest(&book) {
        // The mask names the items a request changes and the matching member gives the value, so
        // both have to be set.
        m_mask = kBold;
        m_bold = true;
    }
};

// The same bold request runs over columns A:B with and without keepDefault. With it, anything at
// format 15 stays plain, both the column run and B1; without it, both turn bold. A1 has number
// format 2 and so turns bold either way.
TEST_F(SheetFormatOpsTest, ColumnsKeepTheDefaultOnlyWhenAsked) {
    struct Case {
        bool keepDefault;
        bool runBold;       // columns A:B's run format turns bold
        bool plainCellBold; // B1, a number with format 15
    };
    for (const Case c : {Case{true, false, false}, Case{false, true, true}}) {
        // Both cases share one sheet, so cells and runs are reset to keep the first case's bold
        // formats out of the second.
        sheet->Clear();
        sheet->InitDefaults(true);
        Number(0, 0, 1, NumberFormat(2));
        Number(0, 1, 2);
        ASSERT_EQ(sheet->ApplyFormatToRowCol(kColumnsAB, BoldRequest(Book()), c.keepDefault),
                  WBERR_NONE);
        EXPECT_TRUE(FontAt(0, 0).IsBold())
            << c.keepDefault; // a cell with its own format always changes
        // The bold change swaps the font only; the number format that A1 had before is kept.
        EXPECT_EQ(FormatAt(0, 0).GetNumFmt(), 2);
        EXPECT_EQ(ColRun(0) != kWBDefaultCellFormat, c.runBold);
        // Row 500 has no cell, so it shows the column run. B1 does have a cell, which is why it
        // gets a separate expectation.
        EXPECT_EQ(FontAt(500, 1).IsBold(), c.runBold);
        EXPECT_EQ(FontAt(0, 1).IsBold(), c.plainCellBold);
        EXPECT_EQ(ColRun(2), kWBDefaultCellFormat); // column C is outside
        EXPECT_EQ(sheet->GetCellNumber(0, 1), 2);
    }
}

// A request over the whole sheet is stored on the column runs. A row run at format 15 is left
// alone, as the columns show through it, but a row with a format of its own would hide the
// columns' font choice in its own merge and is checked separately.
TEST_F(SheetFormatOpsTest, WholeSheetTreatsColumnsFirstAndRowsKeepTheDefault) {
    const WORD rowFormat = NumberFormat(2);
    sheet->GetRowInfo().SetFormatIndex(4, 4, rowFormat);
    ASSERT_EQ(sheet->ApplyFormatToRowCol(kWholeSheet, BoldRequest(Book()), false), WBERR_NONE);
    EXPECT_EQ(RowRun(3), kWBDefaultCellFormat);
    EXPECT_NE(ColRun(7), kWBDefaultCellFormat);
    // The first and last positions lie under default rows and get their bold from the columns; the
    // middle one lies under row 4, which has its own format.
    for (const CWBCellPos pos : {CWBCellPos{0, 0}, CWBCellPos{4, 9}, CWBCellPos{9000, 255}})
        EXPECT_TRUE(FontAt(pos.row, pos.col).IsBold()) << pos.row << "," << pos.col;
    EXPECT_EQ(FormatAt(4, 9).GetNumFmt(), 2); // the row's own format stays under the change
    // A used range of all -1 means no cells exist, so even the crossings of row 4 with the columns
    // were handled without creating any.
    EXPECT_EQ(sheet->GetUsedRange(), (CWBRange{-1, -1, -1, -1}));
}

// Making column C bold must also show in row 3, whose own font wins over the column's. The row run
// cannot simply turn bold, since that would change the other columns, so the crossing gets a cell
// with the merged format.
TEST_F(SheetFormatOpsTest, CrossingRunsGetTheirMergedFormatAsCells) {
    // Row 3 carries its own (italic) font, which wins over a column's font.
    sheet->GetRowInfo().SetFormatIndex(3, 3, FontFormat(2));
    ASSERT_EQ(sheet->ApplyFormatToRowCol({0, 2, kWBMaxRow, 2}, BoldRequest(Book()), false),
              WBERR_NONE);
    ASSERT_NE(sheet->GetCell(3, 2), nullptr);
    EXPECT_TRUE(FontAt(3, 2).IsBold());
    // The italic style shows that bold was added to the font the row gave this position, not to
    // the column's font.
    EXPECT_NE(FontAt(3, 2).GetStyle() & CWBFont::kItalic, 0);
    EXPECT_EQ(sheet->GetCell(4, 2), nullptr); // the column run alone shows it
    EXPECT_TRUE(FontAt(4, 2).IsBold());
    // Column B in the same row is still not bold, so the change did not spread along the row run.
    EXPECT_FALSE(FontAt(3, 1).IsBold());
}

// Two changes go over B2:D4 in turn: an outline that touches only the outer edges, then a top side
// for every cell. The later one wins where they meet, so B2's top goes from 2 to 1 while its left
// side stays 2.
TEST_F(SheetFormatOpsTest, RangeBordersPutTheOutlineOnTheEdgesAndSidesEverywhere) {
    CWBBorderChange outline;
    // Style 2 with colour 8; the colour is read back at the end of the test.
    outline.outline = {2, 8};
    ASSERT_EQ(sheet->SetRangeBorders({1, 1, 3, 3}, outline), WBERR_NONE);
    CWBBorderChange top;
    top.sides[CWBBorders::kTop] = {1, 0};
    ASSERT_EQ(sheet->SetRangeBorders({1, 1, 3, 3}, top), WBERR_NONE);
    struct Expect {
        LONG row, col;
        int side;
        BYTE style;
    };
    // C3 in the middle has only the top line from the second change. B1 above the range keeps an
    // empty bottom side, so the shared edge is written on the inner cell alone.
    const Expect expected[] = {
        {1, 1, CWBBorders::kTop, 1},    {1, 1, CWBBorders::kLeft, 2},
        {3, 3, CWBBorders::kBottom, 2}, {3, 3, CWBBorders::kRight, 2},
        {2, 2, CWBBorders::kTop, 1},    {2, 2, CWBBorders::kLeft, 0},
        {2, 2, CWBBorders::kBottom, 0}, {1, 3, CWBBorders::kRight, 2},
        {0, 1, CWBBorders::kBottom, 0},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(Side(e.row, e.col, e.side), e.style) << e.row << "," << e.col;
    EXPECT_EQ(FormatAt(1, 1).Borders().GetSide(CWBBorders::kLeft).colour, 8);
}

// An outline around whole columns B:C. The left and right lines fit on the column runs, but top
// and bottom lines belong to a single row each and need cells there.
TEST_F(SheetFormatOpsTest, RowColBordersGoOnTheRuns) {
    CWBBorderChange thick;
    thick.outline = {CWBBorders::kThick, 0};
    ASSERT_EQ(sheet->SetRowColBorders({0, 1, kWBMaxRow, 2}, thick, false), WBERR_NONE);
    EXPECT_EQ(Side(700, 1, CWBBorders::kLeft), CWBBorders::kThick);
    EXPECT_TRUE(FormatAt(700, 1).Borders().IsWide(CWBBorders::kLeft));
    // The outline treats B:C as one block: B gets the left line, C the right line, and nothing is
    // drawn between them.
    EXPECT_EQ(Side(700, 1, CWBBorders::kRight), 0);
    EXPECT_EQ(Side(700, 2, CWBBorders::kRight), CWBBorders::kThick);
    EXPECT_EQ(Side(700, 3, CWBBorders::kLeft), 0);
    // The first and last rows take the outline's top and bottom in cells of
    // their own; every other row shows the column runs.
    EXPECT_EQ(Side(700, 1, CWBBorders::kTop), 0);
    EXPECT_EQ(Side(0, 1, CWBBorders::kTop), CWBBorders::kThick);
    EXPECT_EQ(Side(kWBMaxRow, 2, CWBBorders::kBottom), CWBBorders::kThick);
    EXPECT_EQ(Side(0, 3, CWBBorders::kTop), 0);
    // The used range reaches from the first to the last row because of the cells at both ends, so
    // the next check is needed to show that a row in between has none.
    EXPECT_EQ(sheet->GetUsedRange(), (CWBRange{0, 1, kWBMaxRow, 2}));
    EXPECT_EQ(sheet->GetCell(1, 1), nullptr);
}

// Row 2 plays the inserted row between rows 1 and 3. A side survives only if both neighbours have
// it alike: in column A the tops are 1 and 1, giving 1, but the bottoms are 2 and 0, giving 0; in
// column B the bottoms are 2 and 2, giving 2.
TEST_F(SheetFormatOpsTest, InsertedRowsKeepOnlyTheSidesBothNeighboursAgreeOn) {
    auto boxed = [&](BYTE top, BYTE bottom) {
        return FormatLike15([=](CWBCellFormat& f) {
            f.Borders().SetSide(CWBBorders::kTop, top, 0);
            f.Borders().SetSide(CWBBorders::kBottom, bottom, 0);
            f.AddGroups(CWBCellFormat::kBorderGroup);
        });
    };
    // Column A: the lines disagree on the bottom; column B: they agree.
    Number(1, 0, 1, boxed(1, 2));
    Number(3, 0, 1, boxed(1, 0));
    Number(1, 1, 1, boxed(1, 2));
    Number(3, 1, 1, boxed(1, 2));
    Number(2, 0, 1, boxed(1, 2)); // the inserted row copied the row above
    Number(2, 1, 1, boxed(1, 2));
    ASSERT_EQ(sheet->InheritBorders({2, 0, 2, kWBMaxCol}, true), WBERR_NONE);
    EXPECT_EQ(Side(2, 0, CWBBorders::kTop), 1);
    EXPECT_EQ(Side(2, 0, CWBBorders::kBottom), 0);
    EXPECT_EQ(Side(2, 1, CWBBorders::kBottom), 2);
    EXPECT_EQ(Side(1, 0, CWBBorders::kBottom), 2); // the neighbours stay
}

// The second merge shares only C3 with the first area, yet the first area is dissolved as a whole,
// D4 included.
TEST_F(SheetFormatOpsTest, MergingOverAnAreaReplacesIt) {
    Number(1, 1, 1);
    Number(2, 2, 2);
    Number(3, 3, 3);
    ASSERT_EQ(Merge({2, 2, 3, 3}), WBERR_NONE); // C3:D4
    ASSERT_EQ(Merge({1, 1, 2, 2}), WBERR_NONE); // B2:C3
    // One area is left and it has index 0, because the old area leaves the list rather than
    // keeping its place.
    ASSERT_EQ(sheet->GetMergedAreaCount(), 1);
    EXPECT_EQ(sheet->GetMergedArea(0), (CWBRange{1, 1, 2, 2}));
    EXPECT_EQ(sheet->GetCellNumber(1, 1), 1);
    EXPECT_FALSE(sheet->GetCell(2, 2)->HasValue()); // only the top-left cell's content stays
    EXPECT_EQ(sheet->GetCell(2, 2)->GetMergeIndex(), 0);
    EXPECT_TRUE(FormatAt(2, 2).IsMerged());
    // D4 left the first area: no mark, no merged bit.
    ASSERT_NE(sheet->GetCell(3, 3), nullptr);
    EXPECT_EQ(sheet->GetCell(3, 3)->GetMergeIndex(), kWBNoMerge);
    EXPECT_FALSE(FormatAt(3, 3).IsMerged());
    CWBRange area;
    // B3 never got a value, but it lies inside B2:C3 and must still lead to the area.
    ASSERT_TRUE(sheet->GetMergeArea(2, 1, &area));
    EXPECT_EQ(area, (CWBRange{1, 1, 2, 2}));
    EXPECT_FALSE(sheet->GetMergeArea(3, 3, &area));
}

// Cells store their area's index in the list, so removing an entry shifts the marks of later
// areas. Here C1:C2 moves from 1 to 0 and E1:E2 from 2 to 1, while the new A1:B2 takes 2.
TEST_F(SheetFormatOpsTest, RemovingAnAreaRenumbersTheOthers) {
    ASSERT_EQ(Merge({0, 0, 1, 0}), WBERR_NONE);
    ASSERT_EQ(Merge({0, 2, 1, 2}), WBERR_NONE);
    ASSERT_EQ(Merge({0, 4, 1, 4}), WBERR_NONE);
    ASSERT_EQ(Merge({0, 0, 1, 1}), WBERR_NONE); // replaces A1:A2, goes to the end
    ASSERT_EQ(sheet->GetMergedAreaCount(), 3);
    // Every position of each area is read through GetCell without a null check, so merging must
    // have created cells for the empty ones too.
    for (int i = 0; i < 3; ++i) {
        const CWBRange area = sheet->GetMergedArea(i);
        for (LONG row = area.row1; row <= area.row2; ++row)
            for (LONG col = area.col1; col <= area.col2; ++col)
                EXPECT_EQ(sheet->GetCell(row, col)->GetMergeIndex(), i) << row << "," << col;
    }
    EXPECT_EQ(sheet->GetMergedArea(2), (CWBRange{0, 0, 1, 1}));
}

// Areas of whole rows are marked on the row runs, so a position without a cell, such as row 6,
// column 100, finds its area through the run.
TEST_F(SheetFormatOpsTest, WholeRowAreasAreRecordedOnTheRowRuns) {
    CWBFormatRequest merge(&Book());
    merge.m_merge = true;
    ASSERT_EQ(sheet->ApplyFormatToRowCol({5, 0, 6, kWBMaxCol}, merge, false), WBERR_NONE);
    EXPECT_EQ(sheet->GetRowInfo().GetMergeIndex(5), 0);
    // A run outside any area holds -1, whereas an unmerged cell holds kWBNoMerge.
    EXPECT_EQ(sheet->GetRowInfo().GetMergeIndex(7), -1);
    CWBRange area;
    ASSERT_TRUE(sheet->GetMergeArea(6, 100, &area));
    EXPECT_EQ(area, (CWBRange{5, 0, 6, kWBMaxCol}));
    EXPECT_TRUE(FormatAt(6, 100).IsMerged());
    // Whole rows may be merged, but a merge of the whole sheet is refused with its own error.
    EXPECT_EQ(sheet->ApplyFormatToRowCol(kWholeSheet, merge, false), WBERR_MERGE_WHOLE_AXIS);
}

TEST_F(SheetFormatOpsTest, ClearingWholeCells) {
    Number(0, 0, 1);
    Number(0, 3, 2);
    ASSERT_EQ(Merge({4, 1, 5, 2}), WBERR_NONE);
    // The range ends at B5, the top-left cell of the area B5:C6, and so cuts through it. The call
    // must refuse before it clears anything, which A1's value then proves.
    EXPECT_EQ(sheet->ClearRange(0, 0, 4, 1, false, true, CWBSheet::kClearWholeCells, false),
              WBERR_MERGE_CROSSES_EDGE);
    EXPECT_EQ(sheet->GetCellNumber(0, 0), 1); // nothing changed
    // Clearing formats alone is refused for the same reason.
    EXPECT_EQ(sheet->ClearRange(0, 0, 4, 1, false, true, CWBSheet::kClearFormats, false),
              WBERR_MERGE_CROSSES_EDGE);
    // This range holds the area completely, so the area goes along with the cells. D1 lies one
    // column outside and keeps its value.
    ASSERT_EQ(sheet->ClearRange(0, 0, 9, 2, false, true, CWBSheet::kClearWholeCells, false),
              WBERR_NONE);
    EXPECT_EQ(sheet->GetCell(0, 0), nullptr);
    EXPECT_EQ(sheet->GetCell(4, 1), nullptr);
    EXPECT_EQ(sheet->GetMergedAreaCount(), 0);
    EXPECT_EQ(sheet->GetCellNumber(0, 3), 2);
    // The run reset gives positions under a formatted row format 15.
    sheet->GetRowInfo().SetFormatIndex(7, 7, NumberFormat(2));
    // The last argument asks for the run reset. Row 7 keeps its number format on the run, so B8
    // needs a real cell of format 15 to hide it, while C8 outside the range still shows the row's
    // format.
    ASSERT_EQ(sheet->ClearRange(7, 0, 7, 1, false, true, CWBSheet::kClearWholeCells, true),
              WBERR_NONE);
    EXPECT_EQ(sheet->GetCell(7, 1)->GetFormat(), kWBDefaultCellFormat);
    EXPECT_EQ(FormatAt(7, 2).GetNumFmt(), 2);
}

// Counts the layout refreshes and passes each on, so that the base view goes on working as usual.
class RefreshCountingView : public RecordingView {
public:
    void RefreshLayout(bool markChanged) override {
        ++refreshes;
        RecordingView::RefreshLayout(markChanged);
    }
    int refreshes = 0;
};

// One request sets font size and lock state on two cells when no font can be added. A1 succeeds
// because a fitting font exists; A2 needs a new one, which ends the call with WBERR_MEMORY. A1's
// change stays, A2 is untouched and the view is still refreshed.
TEST_F(SheetFormatOpsTest, AFullFontTableAnswers3KeepsWhatChangedAndRefreshes) {
    RefreshCountingView view;
    view.Watch(&Book(), 0);
    // A1's font already has the new size; A2's would need a new font.
    CWBFont big;
    big.Assign(*Book().GetFontTable().Get(0));
    big.SetHeight(240);
    const auto bigFont = static_cast<WORD>(Book().GetFontTable().AddUnique(big));
    Number(0, 0, 1, FontFormat(bigFont));
    Number(1, 0, 2, FontFormat(1)); // bold: no bold font of that size yet
    CWBTable& fonts = Book().GetFontTable();
    // The first value differs for every filler, so AddUnique cannot reuse an entry; the assert on
    // the returned index makes sure each one was appended until the table is full.
    for (int i = fonts.GetSize(); i <= kWBMaxFontIndex; ++i) {
        CWBFont filler;
        filler.Set(static_cast<WORD>(1000 + i), false, false, false, false, false, false, 0,
                   "Arial", 0);
        ASSERT_EQ(fonts.AddUnique(filler), i);
    }
    CWBFormatRequest request(&Book());
    // A1 already has the wanted size, so only the lock flag can show that it was changed. On A2
    // the flag shows that no half-made change was stored.
    request.m_mask = CWBFormatRequest::kFontSize | CWBFormatRequest::kLocked;
    request.m_height = 240;
    request.m_locked = false;
    const CWBRange ranges[] = {{0, 0, 1, 0}, {0, 0, kWBMaxRow, 0}};
    for (const CWBRange& range : ranges) {
        // The first pass unlocked A1, so it is written again; otherwise the second pass would find
        // it unlocked without having done anything.
        Number(0, 0, 1, FontFormat(bigFont));
        view.refreshes = 0;
        const WBError error = range.IsWholeColumns()
                                  ? sheet->ApplyFormatToRowCol(range, request, true)
                                  : sheet->ApplyFormatToRange(range, request);
        EXPECT_EQ(error, WBERR_MEMORY);
        EXPECT_FALSE(FormatAt(0, 0).IsLocked());
        EXPECT_TRUE(FormatAt(1, 0).IsLocked());
        EXPECT_GT(view.refreshes, 0);
        EXPECT_EQ(fonts.GetSize(), kWBMaxFontIndex + 1);
    }
}
} // namespace

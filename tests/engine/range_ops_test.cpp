// Range clear, copy and shift on one sheet, and texts set into cells.
#include "sheet_test_support.h"

#include "engine/core/formats/borders.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/model/fmla_cell.h"

#include <string>

namespace {
class RangeOpsTest : public SheetTest {
protected:
    // Merging goes through a format request, the same path as other formatting, so the cells'
    // merge marks and the sheet's table of areas are both set by the engine.
    WBError Merge(const CWBRange& range) {
        CWBFormatRequest merge(&Book());
        merge.m_merge = true;
        return sheet->ApplyFormatToRange(range, merge);
    }
    double At(LONG row, LONG col) { return sheet->GetCellNumber(row, col); }
    bool Has(LONG row, LONG col) { return sheet->GetCell(row, col) != nullptr; }
    // The cell must exist; there is no check for null. Use GetCellFormatAt where a cell may be
    // missing.
    WORD FormatOf(LONG row, LONG col) { return sheet->GetCell(row, col)->GetFormat(); }
    // A formula cell with result 5 whose tokens are the integer 5.
    CWBCell* Formula(LONG row, LONG col, WORD format = kWBDefaultCellFormat) {
        const BYTE tokens[] = {0x1E, 5, 0};
        CWBFmlaCell* cell = CWBFmlaCell::New(tokens, 3, sheet, row, col, format);
        cell->Value().SetNumber(5);
        sheet->GetRowCreate(row)->SetCell(static_cast<int>(col), cell);
        return cell;
    }
    // Gives a format with a line of style 1 on one side only. The border group is added so that
    // the format states its borders itself.
    WORD BorderFormat(int side) {
        return FormatLike15([side](CWBCellFormat& f) {
            f.Borders().SetSide(side, 1, 8);
            f.Borders().RecomputeWide();
            f.AddGroups(CWBCellFormat::kBorderGroup);
        });
    }
};

TEST_F(RangeOpsTest, ClearKinds) {
    const WORD two = NumberFormat(2);
    // The cells are A1 with a number format, B1 with the default format and C1 with a formula. The
    // two formatted fields are read only when formattedStays is true.
    struct Case {
        int kind;
        bool formattedStays, plainStays, formulaStays;
        WORD formattedFormat;
        bool formattedHasValue;
    };
    // Clearing contents removes B1 but not A1: a cell left with neither a value nor a format of
    // its own has nothing to hold, while A1 still carries its number format. Clearing formats
    // keeps the three cells and their values and puts A1 back to the default format.
    for (const Case c :
         {Case{CWBSheet::kClearWholeCells, false, false, false, 0, false},
          Case{CWBSheet::kClearFormats, true, true, true, kWBDefaultCellFormat, true},
          Case{CWBSheet::kClearContents, true, false, true, two, false}}) {
        sheet->Clear();
        sheet->InitDefaults(true);
        Number(0, 0, 1, two);
        Number(0, 1, 2);
        Formula(0, 2, two);
        Number(0, 3, 9); // outside
        ASSERT_EQ(sheet->ClearRange(0, 0, 0, 2, false, true, c.kind, false), WBERR_NONE) << c.kind;
        EXPECT_EQ(Has(0, 0), c.formattedStays) << c.kind;
        EXPECT_EQ(Has(0, 1), c.plainStays) << c.kind;
        EXPECT_EQ(Has(0, 2), c.formulaStays) << c.kind;
        if (c.formattedStays) {
            EXPECT_EQ(FormatOf(0, 0), c.formattedFormat) << c.kind;
            EXPECT_EQ(sheet->GetCell(0, 0)->HasValue(), c.formattedHasValue) << c.kind;
        }
        if (c.kind == CWBSheet::kClearContents) {
            // The formula cell gives way to a plain empty one.
            EXPECT_FALSE(sheet->GetCell(0, 2)->IsFormula()); // an empty cell keeps the format
            EXPECT_EQ(FormatOf(0, 2), two);
        }
        EXPECT_EQ(At(0, 3), 9) << c.kind;
    }
}

TEST_F(RangeOpsTest, AMergedAreaAcrossTheEdgeStopsFormatAndCellClears) {
    Number(1, 1, 7, NumberFormat(2));
    ASSERT_EQ(Merge({1, 1, 2, 2}), WBERR_NONE);
    // Read after the merge, so the comparison below is with the format the cell has as part of the
    // area.
    const WORD merged = FormatOf(1, 1);
    // A1:B2 takes in only the first corner of the area B2:C3. The format, the value and the area
    // count must all survive the refusal, which shows that the check comes before any clearing.
    for (int kind : {CWBSheet::kClearWholeCells, CWBSheet::kClearFormats}) {
        EXPECT_EQ(sheet->ClearRange(0, 0, 1, 1, false, true, kind, false), WBERR_MERGE_CROSSES_EDGE)
            << kind;
        EXPECT_EQ(FormatOf(1, 1), merged);
        EXPECT_EQ(At(1, 1), 7);
        EXPECT_EQ(sheet->GetMergedAreaCount(), 1);
    }
    // Contents do not care about merged areas.
    EXPECT_EQ(sheet->ClearRange(0, 0, 1, 1, false, true, CWBSheet::kClearContents, false),
              WBERR_NONE);
    EXPECT_EQ(sheet->GetMergedAreaCount(), 1);
}

TEST_F(RangeOpsTest, CopiesRepeatOverTheDestination) {
    // With extend, a one-cell target grows to the size of the source; without it, copies fill
    // exactly the target and are cut off at its edge.
    struct Case {
        CWBRange source, target;
        bool extend;
        CWBRange filled; // where copies of the source land
    };
    // In the case at the bottom of the sheet the three source rows start on the next to last row,
    // so two are written and the third is dropped.
    const Case cases[] = {
        {{0, 0, 0, 1}, {0, 3, 0, 6}, false, {0, 3, 0, 6}}, // A1:B1 onto D1:G1: twice
        {{0, 0, 0, 1}, {0, 3, 0, 5}, false, {0, 3, 0, 5}}, // onto D1:F1: A, B, A
        {{0, 0, 0, 0}, {4, 4, 4, 4}, true, {4, 4, 4, 4}},  // one cell stays one cell
        {{0, 0, 2, 2}, {4, 4, 4, 4}, true, {4, 4, 6, 6}},  // A1:C3 onto E5 fills E5:G7
        {{0, 0, 2, 2},
         {kWBMaxRow - 1, 4, kWBMaxRow - 1, 4},
         true,
         {kWBMaxRow - 1, 4, kWBMaxRow, 6}},
        {{0, 0, 2, 2}, {4, 4, 4, 4}, false, {4, 4, 4, 4}}, // without extend: one cell
    };
    for (const Case& c : cases) {
        sheet->Clear();
        sheet->InitDefaults(true);
        // The values differ from cell to cell, A1 being 1 and C3 being 23, so a wrong row or
        // column shows up as a wrong number.
        for (LONG r = 0; r <= 2; ++r)
            for (LONG col = 0; col <= 2; ++col)
                Number(r, col, 10 * r + col + 1);
        ASSERT_EQ(sheet->CopyRange(c.target, sheet, c.source, c.extend, CWBSheet::kCopyAll),
                  WBERR_NONE);
        const LONG h = c.source.row2 - c.source.row1 + 1;
        const LONG w = c.source.col2 - c.source.col1 + 1;
        for (LONG r = c.filled.row1; r <= c.filled.row2; ++r)
            for (LONG col = c.filled.col1; col <= c.filled.col2; ++col) {
                // The place inside the filled range is taken modulo the source's size. For A1:B1
                // onto D1:F1, column F is at distance 2, and 2 % 2 is 0, so it repeats A1.
                const LONG sr = c.source.row1 + (r - c.filled.row1) % h;
                const LONG sc = c.source.col1 + (col - c.filled.col1) % w;
                EXPECT_EQ(At(r, col), 10 * sr + sc + 1) << r << "," << col;
            }
        // Nothing beyond the filled range.
        EXPECT_FALSE(Has(c.filled.row1, c.filled.col2 + 1));
        // No row exists below the last one, so there is nothing to look at there.
        if (c.filled.row2 < kWBMaxRow) {
            EXPECT_FALSE(Has(c.filled.row2 + 1, c.filled.col1));
        }
    }
}

TEST_F(RangeOpsTest, MergedAreasInTheWayAreFoundBeforeAnythingChanges) {
    // The source is A1:B1 in every case; sourceArea tells whether those two cells are merged.
    struct Case {
        CWBRange sourceArea, targetArea; // empty: none
        CWBRange target;
        int mode;
        WBError expected;
    };
    const CWBRange none{-1, -1, -1, -1};
    // Copying values or contents is refused even when the merged area E1:F2 lies wholly inside the
    // target. Copying everything is refused when the target's edge cuts that area. It is also
    // refused when a merged source does not fit a whole number of times: two columns into three
    // fail, two into four work.
    const Case cases[] = {
        {none, {0, 4, 1, 5}, {0, 3, 3, 6}, CWBSheet::kCopyValues, WBERR_MERGE_BLOCKS_COPY},
        {none, {0, 4, 1, 5}, {0, 3, 3, 6}, CWBSheet::kCopyContents, WBERR_MERGE_BLOCKS_COPY},
        {none, {0, 4, 1, 5}, {0, 3, 0, 4}, CWBSheet::kCopyAll, WBERR_MERGE_CROSSES_EDGE},
        {{0, 0, 0, 1}, none, {0, 3, 0, 5}, CWBSheet::kCopyAll, WBERR_COPY_NOT_MULTIPLE},
        {{0, 0, 0, 1}, none, {0, 3, 0, 6}, CWBSheet::kCopyAll, WBERR_NONE},
    };
    for (const Case& c : cases) {
        sheet->Clear();
        sheet->InitDefaults(true);
        // E1 lies in every target and D2 in the larger ones, so a copy that started before the
        // refusal would change a value checked below.
        Number(0, 0, 1);
        Number(0, 4, 4);
        Number(1, 3, 3);
        if (c.sourceArea.row1 >= 0) {
            ASSERT_EQ(Merge(c.sourceArea), WBERR_NONE);
        }
        if (c.targetArea.row1 >= 0) {
            ASSERT_EQ(Merge(c.targetArea), WBERR_NONE);
        }
        // Counted after the merges of this case, since the cases set up different numbers of
        // areas.
        const int areas = sheet->GetMergedAreaCount();
        EXPECT_EQ(sheet->CopyRange(c.target, sheet, {0, 0, 0, 1}, false, c.mode), c.expected)
            << c.mode;
        if (c.expected != WBERR_NONE) {
            EXPECT_EQ(At(0, 4), 4);
            EXPECT_EQ(At(1, 3), 3);
            EXPECT_EQ(sheet->GetMergedAreaCount(), areas);
        } else {
            // Mode 0 repeats the source's merged area, and marks its cells.
            ASSERT_EQ(sheet->GetMergedAreaCount(), 3);
            // The source's area keeps index 0 and the copies are appended from left to right. A
            // cell's merge index is its area's place in this table, so F1, in the second copy,
            // must say 2.
            EXPECT_EQ(sheet->GetMergedArea(1), (CWBRange{0, 3, 0, 4}));
            EXPECT_EQ(sheet->GetMergedArea(2), (CWBRange{0, 5, 0, 6}));
            EXPECT_EQ(sheet->GetCell(0, 5)->GetMergeIndex(), 2);
            EXPECT_EQ(At(0, 5), 1);
        }
    }
}

TEST_F(RangeOpsTest, CopyModes) {
    const WORD two = NumberFormat(2);
    const WORD four = NumberFormat(4);
    struct Case {
        int mode;
        bool formula; // the copy of the formula is a formula
        double value; // what the formula's copy holds
        WORD format;  // the format at the destination
    };
    // The source A1 is a formula with result 5 and format two; the target D1 holds 8 in format
    // four. All takes both the formula and its format, contents the formula only, values just the
    // 5. Formats leaves the 8 and changes only how it looks.
    for (const Case c :
         {Case{CWBSheet::kCopyAll, true, 5, two}, Case{CWBSheet::kCopyContents, true, 5, four},
          Case{CWBSheet::kCopyValues, false, 5, four},
          Case{CWBSheet::kCopyFormats, false, 8, two}}) {
        sheet->Clear();
        sheet->InitDefaults(true);
        Formula(0, 0, two);
        Number(0, 3, 8, four);
        ASSERT_EQ(sheet->CopyRange({0, 3, 0, 3}, sheet, {0, 0, 0, 0}, false, c.mode), WBERR_NONE)
            << c.mode;
        ASSERT_TRUE(Has(0, 3));
        EXPECT_EQ(sheet->GetCell(0, 3)->IsFormula(), c.formula) << c.mode;
        EXPECT_EQ(At(0, 3), c.value) << c.mode;
        EXPECT_EQ(FormatOf(0, 3), c.format) << c.mode;
        if (c.formula) {
            const auto* copy = static_cast<const CWBFmlaCell*>(sheet->GetCell(0, 3));
            // A formula cell stores its own position, so a copy that kept the source's would still
            // claim to be at A1.
            EXPECT_EQ(copy->GetPos(), (CWBCellPos{0, 3}));
        }
    }
}

TEST_F(RangeOpsTest, OverlappingCopiesReadTheSourceFirst) {
    Number(0, 0, 1);
    Number(0, 1, 2);
    // A1:B1 goes one column to the right, onto its own second cell. Copied cell by cell from the
    // left, B1 would become 1 before it was read, and C1 would get 1 instead of 2.
    ASSERT_EQ(sheet->CopyRange({0, 1, 0, 2}, sheet, {0, 0, 0, 1}, false, CWBSheet::kCopyAll),
              WBERR_NONE);
    EXPECT_EQ(At(0, 0), 1);
    EXPECT_EQ(At(0, 1), 1);
    EXPECT_EQ(At(0, 2), 2);
}

TEST_F(RangeOpsTest, CopiesIntoAnotherBookCarryTheirFormats) {
    std::unique_ptr<CWBBook> other(NewBook());
    CWBSheet* target = other->GetSheet(0);
    const WORD four = NumberFormat(4);
    Number(0, 0, 3, four);
    // Format indexes belong to a book, so the source's index means nothing in the other one. The
    // copy has to add an equal format there, which raises the count by one.
    const int formatsBefore = other->GetCellFormatCount();
    ASSERT_EQ(target->CopyRange({2, 2, 2, 2}, sheet, {0, 0, 0, 0}, false, CWBSheet::kCopyAll),
              WBERR_NONE);
    const CWBCell* copy = target->GetCell(2, 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Value().GetNumber(), 3);
    EXPECT_EQ(other->GetCellFormatCount(), formatsBefore + 1);
    EXPECT_EQ(other->GetCellFormat(copy)->GetNumFmt(), 4);
    // The copy context is left as outside any copy.
    EXPECT_TRUE(CopyContext().IsSameBook());
}

TEST_F(RangeOpsTest, InsertedRowsTakeTheRowAboveAndLoseDisagreeingBorders) {
    const WORD bottom = BorderFormat(CWBBorders::kBottom);
    const WORD two = NumberFormat(2);
    // The new rows go in between rows 4 and 5. In column A, row 4 has a number format to pass on;
    // in column B its bottom line has no counterpart in row 5.
    Number(3, 0, 1, two);    // row 4
    Number(3, 1, 1, bottom); // row 4 with a bottom line; row 5 has none
    Number(4, 0, 5);
    sheet->GetRowInfo().SetFormatIndex(3, 3, two);
    const CWBRange block{4, 0, kWBMaxRow, kWBMaxCol};
    // The last argument asks the new rows to take their formats from the row above.
    ASSERT_EQ(sheet->ShiftCells(block, 2, 0, true), WBERR_NONE);
    EXPECT_EQ(At(6, 0), 5); // row 5 went to row 7
    for (LONG row : {4, 5}) {
        // The new cells exist only to carry the format and stay without a value. The format run of
        // row 4 is continued over the new rows as well.
        EXPECT_EQ(FormatOf(row, 0), two) << row;
        EXPECT_FALSE(sheet->GetCell(row, 0)->HasValue());
        EXPECT_EQ(sheet->GetRowInfo().FindRun(row)->format, two);
        // The line would otherwise be repeated under each new row. It stays where it was, on row
        // 4, as checked after the loop.
        EXPECT_EQ(sheet->GetCellFormatAt(row, 1)->Borders().GetSide(CWBBorders::kBottom).style, 0)
            << row;
    }
    EXPECT_EQ(sheet->GetCellFormatAt(3, 1)->Borders().GetSide(CWBBorders::kBottom).style, 1);
}

TEST_F(RangeOpsTest, ShiftsMoveMergedAreasRunsAndHeadings) {
    struct Case {
        CWBRange block;
        LONG dr, dc;
        CWBRange areaAfter;
    };
    // The area starts out as B10:C11. Two rows inserted at row 5 take it to rows 12 and 13, and
    // moving the block from row 5 up by two takes it to rows 8 and 9. Shifts of a partial block
    // move it just as whole rows and columns do, provided the block holds all of it.
    const Case cases[] = {
        {{4, 0, kWBMaxRow, kWBMaxCol}, 2, 0, {11, 1, 12, 2}}, // rows inserted
        {{4, 0, kWBMaxRow, kWBMaxCol}, -2, 0, {7, 1, 8, 2}},  // rows deleted
        {{0, 1, kWBMaxRow, kWBMaxCol}, 0, 3, {9, 4, 10, 5}},  // columns inserted
        {{9, 1, 10, kWBMaxCol}, 0, 1, {9, 2, 10, 3}},         // a block moved right
        {{5, 1, kWBMaxRow, 2}, 1, 0, {10, 1, 11, 2}},         // a block moved down
    };
    for (const Case& c : cases) {
        sheet->Clear();
        sheet->InitDefaults(true);
        Number(9, 1, 42);
        ASSERT_EQ(Merge({9, 1, 10, 2}), WBERR_NONE);
        sheet->GetRowInfo().SetSizeRaw(9, 9, 600, false);
        sheet->GetColInfo().SetSizeRaw(1, 1, 3000, false);
        sheet->SetRowHeading(9, "ten");
        ASSERT_EQ(sheet->ShiftCells(c.block, c.dr, c.dc, false), WBERR_NONE);
        ASSERT_EQ(sheet->GetMergedAreaCount(), 1);
        EXPECT_EQ(sheet->GetMergedArea(0), c.areaAfter);
        EXPECT_EQ(At(c.areaAfter.row1, c.areaAfter.col1), 42);
        EXPECT_EQ(sheet->GetCell(c.areaAfter.row1, c.areaAfter.col1)->GetMergeIndex(), 0);
        // Heights and headings belong to whole rows, widths to whole columns. When only part of a
        // row or column moves, they must stay behind: in the last two cases row 10 keeps its
        // height and heading though the cell 42 leaves.
        const bool wholeRows = c.block.IsWholeRows() && c.dc == 0;
        const bool wholeColumns = c.block.IsWholeColumns() && c.dr == 0;
        EXPECT_EQ(sheet->GetRowInfo().GetSize(wholeRows ? 9 + c.dr : 9), 600);
        EXPECT_EQ(sheet->GetColInfo().GetSize(wholeColumns ? 1 + c.dc : 1), 3000);
        EXPECT_EQ(sheet->GetRowHeading(wholeRows ? 9 + c.dr : 9), "ten");
    }
}

TEST_F(RangeOpsTest, ShiftsRefuseAMergedAreaAcrossTheBlock) {
    Number(9, 1, 42);
    ASSERT_EQ(Merge({9, 1, 10, 2}), WBERR_NONE);
    // The block's edge cuts the area; then the block lands on part of it.
    EXPECT_EQ(sheet->ShiftCells({10, 0, kWBMaxRow, kWBMaxCol}, 1, 0, false),
              WBERR_MERGE_CROSSES_EDGE);
    // B13:B21 moved up two rows lands on B11, the lower left cell of the area. The block itself
    // does not touch the area, so the landing place has to be checked as well as the source.
    EXPECT_EQ(sheet->ShiftCells({12, 1, 20, 1}, -2, 0, false), WBERR_MERGE_CROSSES_EDGE);
    EXPECT_EQ(At(9, 1), 42);
    EXPECT_EQ(sheet->GetMergedArea(0), (CWBRange{9, 1, 10, 2}));
}

TEST_F(RangeOpsTest, ShiftsAnswer39WhileTheBookCalculates) {
    Number(5, 0, 1);
    Book().SetFlags(CWBBook::kCalculating);
    // The sheet refuses by itself, not only through the book's range operations.
    EXPECT_EQ(sheet->ShiftCells({5, 0, kWBMaxRow, kWBMaxCol}, 1, 0, false), WBERR_WRONG_REQUEST);
    Book().ClearFlags(CWBBook::kCalculating);
    EXPECT_EQ(At(5, 0), 1);
}

TEST_F(RangeOpsTest, MovedFormulaCellsKnowTheirPlace) {
    Formula(5, 2);
    // Down three rows and then right two columns, C6 ends at E9. The two shifts check rows and
    // columns separately, since the stored position has to follow both.
    ASSERT_EQ(sheet->ShiftCells({0, 0, kWBMaxRow, kWBMaxCol}, 3, 0, false), WBERR_NONE);
    ASSERT_EQ(sheet->ShiftCells({0, 0, kWBMaxRow, kWBMaxCol}, 0, 2, false), WBERR_NONE);
    const auto* cell = static_cast<const CWBFmlaCell*>(sheet->GetCell(8, 4));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetPos(), (CWBCellPos{8, 4}));
}

TEST_F(RangeOpsTest, TextLengthsAndLineFeeds) {
    struct Case {
        size_t length;
        bool lineFeed;
        WBError expected;
    };
    // The limit itself is still accepted and one character more is refused. The last two cases
    // compare a short text without a line feed with one that has it, which alone turns wrapping
    // on.
    for (const Case c : {Case{CWBSheet::kMaxCellText, false, WBERR_NONE},
                         Case{CWBSheet::kMaxCellText + 1, false, WBERR_LONG_STRING},
                         Case{11, false, WBERR_NONE}, Case{12, true, WBERR_NONE}}) {
        std::string text(c.length, 'x');
        if (c.lineFeed)
            text[5] = '\n';
        EXPECT_EQ(sheet->SetCellTextChecked(2, 2, text.c_str()), c.expected) << c.length;
        if (c.expected == WBERR_NONE) {
            EXPECT_EQ(sheet->GetCellValueText(2, 2), text);
            EXPECT_EQ(sheet->GetCellFormatAt(2, 2)->IsWrap(), c.lineFeed) << c.length;
        }
        // Removes the whole cell, format included, so wrapping or text from one case cannot reach
        // the next.
        sheet->ClearRange(2, 2, 2, 2, false, true, CWBSheet::kClearWholeCells, false);
    }
}

TEST_F(RangeOpsTest, WritingOverARuledCellHandsTheOldCellBack) {
    // Without a rule, a value cell is written in place.
    CWBCell* plain = Number(0, 0, 1);
    CWBCell* got = nullptr;
    CWBCell* previous = nullptr;
    // A value cell is reused: the caller gets the same pointer, and there is no earlier cell to
    // hand back.
    ASSERT_EQ(sheet->GetCellForWrite(0, 0, &got, &previous, true, false), WBERR_NONE);
    EXPECT_EQ(got, plain);
    EXPECT_EQ(previous, nullptr);
    // A formula gives way to a plain cell with its format.
    Formula(1, 0, NumberFormat(2));
    ASSERT_EQ(sheet->GetCellForWrite(1, 0, &got, &previous, true, false), WBERR_NONE);
    EXPECT_FALSE(got->IsFormula());
    EXPECT_EQ(got->GetFormat(), NumberFormat(2));
    // A new cell takes its row's format only when asked.
    sheet->GetRowInfo().SetFormatIndex(4, 4, NumberFormat(3));
    for (bool keep : {true, false}) {
        // Columns B and C are used in turn so that both calls have to create a cell; a cell left
        // from the first pass would already have a format. The caller may pass null when it does
        // not want the previous cell.
        ASSERT_EQ(sheet->GetCellForWrite(4, keep ? 1 : 2, &got, nullptr, keep, false), WBERR_NONE);
        EXPECT_EQ(got->GetFormat(), keep ? NumberFormat(3) : kWBDefaultCellFormat);
    }
}
} // namespace

TEST_F(RangeOpsTest, WhileTheBookCalculatesOnlyValueCellsTakeValues) {
    Formula(0, 0);
    sheet->CreateCell(0, 1)->Value().SetNumber(1);
    Book().SetFlags(CWBBook::kCalculating);
    // Writing here would replace the formula cell with a plain one while the book calculates, so
    // it is refused and the formula stays.
    EXPECT_EQ(sheet->SetCellNumber(0, 0, 7), WBERR_WRONG_REQUEST);
    EXPECT_TRUE(sheet->GetCell(0, 0)->IsFormula());
    EXPECT_EQ(sheet->SetCellTextChecked(0, 0, "x"), WBERR_WRONG_REQUEST);
    // A cell that already holds a plain value is written in place, so it takes the number even
    // now.
    EXPECT_EQ(sheet->SetCellNumber(0, 1, 7), WBERR_NONE);
    Book().ClearFlags(CWBBook::kCalculating);
    EXPECT_EQ(At(0, 1), 7);
    // Once the flag is gone, the same write replaces the formula.
    EXPECT_EQ(sheet->SetCellNumber(0, 0, 8), WBERR_NONE);
    EXPECT_EQ(At(0, 0), 8);
}

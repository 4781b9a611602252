#include "sheet_test_support.h"

#include "engine/core/formats/borders.h"
#include "engine/core/formats/format_request.h"

namespace {
class SheetFormatChangeTest : public SheetTest {
protected:
    const CWBCellFormat& FormatAt(LONG row, LONG col) { return *sheet->GetCellFormatAt(row, col); }
    BYTE Side(LONG row, LONG col, int side) {
        return FormatAt(row, col).Borders().GetSide(side).style;
    }
};

TEST_F(SheetFormatChangeTest, BoldTwiceAddsOneFontAndOneFormat) {
    Number(1, 1, 5);
    CWBFormatRequest bold(&Book());
    bold.m_mask = CWBFormatRequest::kBold;
    bold.m_bold = true;
    const int fonts = Book().GetFontCount();
    ASSERT_EQ(sheet->ApplyFormatToRange({1, 1, 2, 2}, bold), WBERR_NONE);
    const int formats = Book().GetCellFormatCount();
    ASSERT_EQ(sheet->ApplyFormatToRange({1, 1, 2, 2}, bold), WBERR_NONE);
    EXPECT_EQ(Book().GetCellFormatCount(), formats);
    EXPECT_LE(Book().GetFontCount(), fonts + 1);
    // Every position of the range now has its own bold cell; the value stays.
    for (LONG row = 1; row <= 2; ++row)
        for (LONG col = 1; col <= 2; ++col) {
            ASSERT_NE(sheet->GetCell(row, col), nullptr);
            const auto* font = Book().GetFontTable().Get(FormatAt(row, col).GetFont());
            EXPECT_EQ(font, Book().GetFontTable().Get(FormatAt(1, 1).GetFont()));
        }
    EXPECT_EQ(sheet->GetCellNumber(1, 1), 5);
    EXPECT_EQ(sheet->GetCell(0, 1), nullptr); // no border: the neighbours stay empty
}

TEST_F(SheetFormatChangeTest, EdgesClearTheFacingSidesOfTheNeighbours) {
    struct Case {
        DWORD edge;
        int side;        // the range's side that gets the line
        LONG nRow, nCol; // the neighbour
        int facing;      // the neighbour's side that is cleared
    };
    const Case cases[] = {
        {CWBFormatRequest::kTopEdge, CWBBorders::kTop, 0, 1, CWBBorders::kBottom},
        {CWBFormatRequest::kBottomEdge, CWBBorders::kBottom, 3, 1, CWBBorders::kTop},
        {CWBFormatRequest::kLeftEdge, CWBBorders::kLeft, 1, 0, CWBBorders::kRight},
        {CWBFormatRequest::kRightEdge, CWBBorders::kRight, 1, 3, CWBBorders::kLeft},
    };
    const CWBRange range{1, 1, 2, 2}; // B2:C3
    for (const Case& c : cases) {
        sheet->Clear();
        sheet->InitDefaults(true);
        // The neighbour starts with a line on the side facing the range.
        CWBFormatRequest own(&Book());
        const int item = c.facing == CWBBorders::kTop      ? CWBFormatRequest::kLineTop
                         : c.facing == CWBBorders::kBottom ? CWBFormatRequest::kLineBottom
                         : c.facing == CWBBorders::kLeft   ? CWBFormatRequest::kLineLeft
                                                           : CWBFormatRequest::kLineRight;
        own.m_mask = CWBFormatRequest::kBorderMask;
        own.m_lines[item] = {2, 0};
        ASSERT_EQ(sheet->ApplyFormatToRange({c.nRow, c.nCol, c.nRow, c.nCol}, own), WBERR_NONE);
        ASSERT_EQ(Side(c.nRow, c.nCol, c.facing), 2);

        CWBFormatRequest edge(&Book());
        edge.m_mask = c.edge;
        const int edgeItem = c.edge == CWBFormatRequest::kTopEdge ? CWBFormatRequest::kLineTop
                             : c.edge == CWBFormatRequest::kBottomEdge
                                 ? CWBFormatRequest::kLineBottom
                             : c.edge == CWBFormatRequest::kLeftEdge ? CWBFormatRequest::kLineLeft
                                                                     : CWBFormatRequest::kLineRight;
        edge.m_lines[edgeItem] = {1, 0};
        ASSERT_EQ(sheet->ApplyFormatToRange(range, edge), WBERR_NONE);
        EXPECT_EQ(Side(c.nRow, c.nCol, c.facing), 0) << c.edge;
        const LONG inRow = c.side == CWBBorders::kBottom ? 2 : 1;
        const LONG inCol = c.side == CWBBorders::kRight ? 2 : 1;
        EXPECT_EQ(Side(inRow, inCol, c.side), 1) << c.edge;
        // A cell beside the neighbour, outside the edge's reach, is untouched.
        EXPECT_EQ(sheet->GetCell(c.nRow + 5, c.nCol), nullptr);
    }
}

// An edge reaches the neighbours only to clear the facing side; the rest of
// the request (font, pattern, number format, protection) stays inside.
TEST_F(SheetFormatChangeTest, NeighboursOfAnEdgeTakeNothingButTheClearedSide) {
    struct Case {
        DWORD mask;
        LONG nRow, nCol; // the neighbour the edge reaches
    };
    const Case cases[] = {
        {CWBFormatRequest::kFontSize | CWBFormatRequest::kLeftEdge, 1, 0},
        {CWBFormatRequest::kBold | CWBFormatRequest::kTopEdge, 0, 1},
        {CWBFormatRequest::kPatternMask | CWBFormatRequest::kBottomEdge, 3, 2},
        {CWBFormatRequest::kNumFmt | CWBFormatRequest::kLocked | CWBFormatRequest::kRightEdge, 2,
         3},
    };
    for (const Case& c : cases) {
        sheet->Clear();
        sheet->InitDefaults(true);
        Number(c.nRow, c.nCol, 7);
        CWBCellFormat before;
        before.Assign(FormatAt(c.nRow, c.nCol));
        CWBFormatRequest request(&Book());
        request.m_mask = c.mask;
        for (CWBFormatRequest::Line& line : request.m_lines)
            line = {1, 0};
        request.m_height = 320;
        request.m_bold = true;
        request.m_pattern = 1;
        request.m_foreground = 0x0000FF;
        request.m_locked = false;
        ASSERT_TRUE(request.m_numFmt.Compile("0.0"));
        ASSERT_EQ(sheet->ApplyFormatToRange({1, 1, 2, 2}, request), WBERR_NONE);
        EXPECT_EQ(FormatAt(c.nRow, c.nCol).Compare(before), 0) << c.mask;
        EXPECT_NE(FormatAt(1, 1).Compare(before), 0) << c.mask;
    }
}

TEST_F(SheetFormatChangeTest, WrapReachesEmptyPositionsThroughTheirRowFormat) {
    const WORD rowFormat = NumberFormat(2);
    sheet->GetRowInfo().SetFormatIndex(4, 4, rowFormat);
    ASSERT_EQ(sheet->SetRangeWrap({3, 0, 4, 0}, true), WBERR_NONE);
    ASSERT_NE(sheet->GetCell(4, 0), nullptr);
    EXPECT_TRUE(FormatAt(4, 0).IsWrap());
    EXPECT_EQ(FormatAt(4, 0).GetNumFmt(), 2); // the row's number format stays
    EXPECT_TRUE(FormatAt(3, 0).IsWrap());
}

TEST_F(SheetFormatChangeTest, AnInvertedRangeIsRefused) {
    CWBFormatRequest bold(&Book());
    bold.m_mask = CWBFormatRequest::kBold;
    bold.m_merge = true;
    EXPECT_EQ(sheet->ApplyFormatToRange({2, 2, 1, 1}, bold), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(sheet->GetUsedRange(), (CWBRange{-1, -1, -1, -1}));
}
} // namespace

namespace {
TEST_F(SheetFormatChangeTest, NumberFormatAndRuleChangeOnlyTheirFieldsAndRoundAgain) {
    const WORD bold = FormatLike15([](CWBCellFormat& f) {
        f.SetFont(1);
        f.AddGroups(CWBCellFormat::kFontGroup);
    });
    Number(0, 0, 1.23456, bold);
    Number(0, 1, 2.5);
    const int formats = Book().GetCellFormatCount();
    ASSERT_EQ(sheet->SetRangeNumberFormat(0, 0, 1, 1, 2), WBERR_NONE);
    EXPECT_EQ(FormatAt(0, 0).GetNumFmt(), 2);
    EXPECT_EQ(FormatAt(0, 0).GetFont(), 1);
    EXPECT_EQ(FormatAt(0, 1).GetNumFmt(), 2);
    EXPECT_EQ(FormatAt(1, 1).GetNumFmt(), 2); // an empty position got its cell
    EXPECT_EQ(sheet->GetCellNumber(0, 0), 1.23);
    EXPECT_EQ(Book().GetCellFormatCount(), formats + 2); // one per source format
    ASSERT_EQ(sheet->SetRangeCellRule({0, 1, 0, 1}, 0), WBERR_NONE);
    EXPECT_EQ(FormatAt(0, 1).GetNumFmt(), 2);
    EXPECT_EQ(sheet->SetRangeNumberFormat(0, 0, kWBMaxRow, 0, 2), WBERR_NOT_SUPPORTED);
}

TEST_F(SheetFormatChangeTest, CellsLeftWithNothingButTheDefaultFormatGo) {
    sheet->CreateCell(2, 2); // no value, format 15
    Number(2, 3, 7);
    sheet->CreateCell(2, 6); // outside the range
    CWBFormatRequest nothing(&Book());
    ASSERT_EQ(sheet->ApplyFormatToRange({2, 2, 2, 4}, nothing), WBERR_NONE);
    EXPECT_EQ(sheet->GetCell(2, 2), nullptr);
    EXPECT_EQ(sheet->GetCell(2, 4), nullptr); // an empty position made no cell
    EXPECT_EQ(sheet->GetCellNumber(2, 3), 7);
    EXPECT_NE(sheet->GetCell(2, 6), nullptr);
}
} // namespace

#include "sheet_test_support.h"

#include "engine/core/formats/borders.h"
#include "engine/core/formats/format_request.h"

namespace {
class SheetFormatChangeTest : public SheetTest {
protected:
    const CWBCellFormat& FormatAt(LONG row, LONG col) { return *sheet->GetCellFormatAt(row, col); }
    BYTE Side(LONG row, LONG col, int side) { return FormatAt(row, col).Borders().GetSide(side).style; }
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
    EXPECT_EQ(sheet->GetCell(0, 1), nullptr);  // no border: the neighbours stay empty
}

TEST_F(SheetFormatChangeTest, EdgesClearTheFacingSidesOfTheNeighbours) {
    struct Case {
        DWORD edge;
        int side;           // the range's side that gets the line
        LONG nRow, nCol;    // the neighbour
        int facing;         // the neighbour's side that is cleared
    };
    const Case cases[] = {
        {CWBFormatRequest::kTopEdge, CWBBorders::kTop, 0, 1, CWBBorders::kBottom},
        {CWBFormatRequest::kBottomEdge, CWBBorders::kBottom, 3, 1, CWBBorders::kTop},
        {CWBFormatRequest::kLeftEdge, CWBBorders::kLeft, 1, 0, CWBBorders::kRight},
        {CWBFormatRequest::kRightEdge, CWBBorders::kRight, 1, 3, CWBBorders::kLeft},
    };
    const CWBRange range{1, 1, 2, 2};  // B2:C3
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
        const int edgeItem = c.edge == CWBFormatRequest::kTopEdge      ? CWBFormatRequest::kLineTop
                             : c.edge == CWBFormatRequest::kBottomEdge ? CWBFormatRequest::kLineBottom
                             : c.edge == CWBFormatRequest::kLeftEdge   ? CWBFormatRequest::kLineLeft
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

TEST_F(SheetFormatChangeTest, WrapReachesEmptyPositionsThroughTheirRowFormat) {
    const WORD rowFormat = NumberFormat(2);
    sheet->GetRowInfo().SetFormatIndex(4, 4, rowFormat);
    ASSERT_EQ(sheet->SetRangeWrap({3, 0, 4, 0}, true), WBERR_NONE);
    ASSERT_NE(sheet->GetCell(4, 0), nullptr);
    EXPECT_TRUE(FormatAt(4, 0).IsWrap());
    EXPECT_EQ(FormatAt(4, 0).GetNumFmt(), 2);  // the row's number format stays
    EXPECT_TRUE(FormatAt(3, 0).IsWrap());
}

TEST_F(SheetFormatChangeTest, WholeRowsColumnsAndMergingAreNotTakenHere) {
    CWBFormatRequest bold(&Book());
    bold.m_mask = CWBFormatRequest::kBold;
    EXPECT_EQ(sheet->ApplyFormatToRange({0, 2, kWBMaxRow, 2}, bold), WBERR_NOT_SUPPORTED);
    EXPECT_EQ(sheet->ApplyFormatToRange({3, 0, 3, kWBMaxCol}, bold), WBERR_NOT_SUPPORTED);
    bold.m_merge = true;
    EXPECT_EQ(sheet->ApplyFormatToRange({1, 1, 2, 2}, bold), WBERR_NOT_SUPPORTED);
    EXPECT_EQ(sheet->ApplyFormatToRange({2, 2, 1, 1}, bold), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(sheet->GetUsedRange(), (CWBRange{-1, -1, -1, -1}));
}
} // namespace

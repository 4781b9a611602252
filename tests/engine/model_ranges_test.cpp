#include "engine/core/framework/errors.h"
#include "engine/core/model/range_list.h"
#include "engine/core/model/ranges.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
CWBRange RangeOf(LONG r1, LONG c1, LONG r2, LONG c2) {
    return {r1, c1, r2, c2};
}

std::vector<CWBRange> Pieces(const CWBRange& a, const CWBRange& b) {
    CWBRangePieces pieces = a.Subtract(b);
    return {pieces.begin(), pieces.end()};
}
} // namespace

TEST(ModelRangeTest, SubtractEdgeCases) {
    const CWBRange a1c3 = RangeOf(0, 0, 2, 2);
    EXPECT_EQ(Pieces(a1c3, RangeOf(1, 1, 1, 1)),
              (std::vector<CWBRange>{RangeOf(0, 0, 0, 2), RangeOf(1, 0, 1, 0), RangeOf(1, 2, 1, 2),
                                     RangeOf(2, 0, 2, 2)}));
    EXPECT_EQ(Pieces(a1c3, RangeOf(4, 4, 4, 4)), (std::vector<CWBRange>{a1c3}));
    EXPECT_TRUE(Pieces(a1c3, a1c3).empty());
    EXPECT_EQ(Pieces(a1c3, RangeOf(0, 0, 0, 2)), (std::vector<CWBRange>{RangeOf(1, 0, 2, 2)}));
    // Pieces come by value: a second call does not overwrite the first.
    CWBRangePieces first = a1c3.Subtract(RangeOf(1, 1, 1, 1));
    CWBRangePieces second = a1c3.Subtract(RangeOf(0, 0, 1, 1));
    EXPECT_EQ(first.count, 4);
    EXPECT_EQ(first[0], RangeOf(0, 0, 0, 2));
    EXPECT_EQ(second.count, 2);
}

TEST(ModelRangeTest, OffsetKeepsWholeAxes) {
    CWBRange columnB = RangeOf(0, 1, kWBMaxRow, 1);
    ASSERT_TRUE(columnB.IsWholeColumns());
    EXPECT_EQ(columnB.Offsetted(10, 1), RangeOf(0, 2, kWBMaxRow, 2));
    CWBRange row5 = RangeOf(4, 0, 4, kWBMaxCol);
    ASSERT_TRUE(row5.IsWholeRows());
    EXPECT_EQ(row5.Offsetted(1, 3), RangeOf(5, 0, 5, kWBMaxCol));
    CWBRange plain = RangeOf(2, 2, 3, 3);
    plain.Offset(1, 1);
    plain.OffsetBack(1, 1);
    EXPECT_EQ(plain, RangeOf(2, 2, 3, 3));
    EXPECT_EQ(RangeOf(4, 5, 6, 7).CornerOffset(RangeOf(1, 1, 9, 9)), (CWBCellPos{3, 4}));
}

TEST(ModelRangeTest, GrowClampsAtTheSheetEdges) {
    CWBRange r = RangeOf(0, 0, 1, 1);
    r.Grow(2, 2);
    EXPECT_EQ(r, RangeOf(0, 0, 3, 3));
    CWBRange edge = RangeOf(kWBMaxRow - 1, kWBMaxCol, kWBMaxRow, kWBMaxCol);
    edge.Grow(5, 5);
    EXPECT_EQ(edge, RangeOf(kWBMaxRow - 6, kWBMaxCol - 5, kWBMaxRow, kWBMaxCol));
}

TEST(ModelRangeTest, IntersectUnionAndValidity) {
    CWBRange overlap;
    EXPECT_TRUE(CWBRange::Intersect(RangeOf(0, 0, 5, 5), RangeOf(3, 3, 9, 9), &overlap));
    EXPECT_EQ(overlap, RangeOf(3, 3, 5, 5));
    EXPECT_FALSE(CWBRange::Intersect(RangeOf(0, 0, 1, 1), RangeOf(3, 3, 9, 9), &overlap));
    EXPECT_EQ(CWBRange::Union(RangeOf(0, 4, 1, 5), RangeOf(3, 3, 9, 4)), RangeOf(0, 3, 9, 5));
    EXPECT_TRUE(RangeOf(0, 0, kWBMaxRow, kWBMaxCol).IsWholeSheet());
    EXPECT_TRUE(RangeOf(-1, 0, 0, 0).IsInvalid());
    EXPECT_TRUE(RangeOf(0, 0, 0, 256).IsInvalid());
    EXPECT_TRUE(RangeOf(3, 0, 2, 0).IsInvalid());
    CWBRange swapped = RangeOf(5, 6, 1, 2);
    swapped.Normalize();
    EXPECT_EQ(swapped, RangeOf(1, 2, 5, 6));
    EXPECT_TRUE(RangeOf(1, 1, 4, 4).Contains(RangeOf(2, 2, 3, 4)));
    EXPECT_FALSE(RangeOf(1, 1, 4, 4).Contains(RangeOf(2, 2, 5, 4)));
}

TEST(ModelRangeTest, PositionsAndAreas) {
    CWBCellPos pos{70'000, -3};
    EXPECT_FALSE(pos.IsValid());
    pos.Clamp();
    EXPECT_EQ(pos, (CWBCellPos{kWBMaxRow, 0}));
    CWBArea3D area;
    area.Set(1, 3, RangeOf(0, 0, 9, 2));
    EXPECT_TRUE(area.Contains(2, 5, 1));
    EXPECT_FALSE(area.Contains(4, 5, 1));
    CWBArea3D inner;
    inner.Set(2, 1, 1, 3, 2, 2);
    EXPECT_TRUE(area.Contains(inner));
    EXPECT_TRUE(area.IsValid());
    area.row2 = 70'000;
    EXPECT_FALSE(area.AreRowsValid());
    EXPECT_TRUE(area.AreColsValid());
}

TEST(ModelRangeTest, AnchorsNormaliseAndConvertToFloat) {
    CWBObjAnchor anchor{5, 4, 2, 1, 128, 512, 64, 256};
    anchor.Normalize();
    EXPECT_EQ(anchor.row1, 2);
    EXPECT_EQ(anchor.rowFrac1, 64);
    EXPECT_EQ(anchor.col1, 1);
    EXPECT_EQ(anchor.colFrac1, 256);
    CWBObjAnchor::FloatCoords f = anchor.ToFloat();
    EXPECT_DOUBLE_EQ(f.row1, 2.25);
    EXPECT_DOUBLE_EQ(f.col1, 1.25);
    EXPECT_DOUBLE_EQ(f.row2, 5.5);
    EXPECT_DOUBLE_EQ(f.col2, 4.5);

    CWBObjAnchor sameCell{3, 3, 3, 3, 200, 900, 10, 100};
    sameCell.Normalize();
    EXPECT_EQ(sameCell.rowFrac1, 10);
    EXPECT_EQ(sameCell.rowFrac2, 200);
    EXPECT_EQ(sameCell.colFrac1, 100);
    EXPECT_EQ(sameCell.colFrac2, 900);
}

TEST(ModelRangeTest, RectangleHelpers) {
    RECT r{10, 20, 110, 220};
    DeflateRectBy(r, 1, 2, 3, 4);
    EXPECT_EQ(r.left, 11);
    EXPECT_EQ(r.top, 22);
    EXPECT_EQ(r.right, 107);
    EXPECT_EQ(r.bottom, 216);
    InflateRectBy(r, 5);
    EXPECT_EQ(r.left, 6);
    EXPECT_EQ(r.bottom, 221);
}

TEST(ModelRangeListTest, OneRangeInsideMoreInTheHeap) {
    CWBRangeList list;
    list.Append(RangeOf(0, 0, 1, 1));
    EXPECT_EQ(list.GetCount(), 1);
    CWBRange more[3] = {RangeOf(2, 2, 3, 3), RangeOf(4, 4, 5, 5), RangeOf(6, 6, 7, 7)};
    list.Append(3, more);
    list.Append(CWBCellPos{8, 8}, CWBCellPos{9, 9});
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list[0], RangeOf(0, 0, 1, 1));
    EXPECT_EQ(list[3], RangeOf(6, 6, 7, 7));
    EXPECT_EQ(list[4], RangeOf(8, 8, 9, 9));
    CWBRangeList copy;
    copy.CopyFrom(list);
    EXPECT_EQ(copy.GetCount(), 5);
    EXPECT_EQ(copy[4], list[4]);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    list.Append(RangeOf(1, 1, 1, 1));
    EXPECT_EQ(list[0], RangeOf(1, 1, 1, 1));
}

TEST(ModelRangeListTest, AFailedGrowthKeepsTheList) {
    CWBRangeList list;
    list.Append(RangeOf(0, 0, 1, 1));
    auto previous =
        CWBRangeList::SetArrayAllocator([](std::size_t) -> void* { ThrowMemoryException(); });
    EXPECT_THROW(list.Append(RangeOf(2, 2, 3, 3)), CWSMemoryException);
    CWBRangeList::SetArrayAllocator(previous);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list[0], RangeOf(0, 0, 1, 1));
}

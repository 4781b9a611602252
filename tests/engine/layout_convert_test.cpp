// Conversions through the layout: pixels to indexes and fractions and
// back, snapping, anchors, cell rectangles with their visibility, spans
// beyond the laid-out items, twips, and 64-bit arithmetic at the extremes.
#include "layout_test_support.h"

#include "platform/gdi/dc.h"

#include <limits>

namespace {

// Row heights in twips that give these pixel sizes at 96 dpi
// ((twips x 96 + 720) / 1440 = pixels for twips = pixels x 15).
constexpr int kSizes[] = {1, 2, 3, 5, 7, 17, 64, 100, 255, 256};

TEST_F(LayoutTest, PixelsAndFractionsRoundTripAtBothScales) {
    LONG row = 0;
    for (int size : kSizes)
        SetRowHeights(row, row, static_cast<WORD>(size * 15)), ++row;
    Relayout();
    for (int scale : {AxisInfo::kRowScale, AxisInfo::kColumnScale}) {
        long long total = 0;
        for (int size : kSizes)
            total += size;
        for (LONG pixel = -1; pixel < total - 1; ++pixel) {
            LONG index = -1;
            int fraction = -1;
            Rows().PixelToIndex(pixel, scale, &index, &fraction);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, row);
            ASSERT_LT(fraction, scale);
            EXPECT_EQ(Rows().AnchorPixel(index, fraction, scale), pixel)
                << "scale " << scale << " pixel " << pixel << " row " << index;
            // From the index's last pixel backwards gives the same point.
            const AxisInfo::Span span = Rows().IndicesToPixels(index, index, true);
            EXPECT_EQ(Rows().IndexToPixel(index, fraction, scale, span.end, true), pixel);
        }
    }
    // Before the first index: 0 and 0; past the last: the last and the scale.
    LONG index = 7;
    int fraction = 7;
    Rows().PixelToIndex(-50, AxisInfo::kRowScale, &index, &fraction);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(fraction, 0);
    Columns().PixelToIndex(std::numeric_limits<LONG>::max(), AxisInfo::kColumnScale, &index,
                           &fraction);
    EXPECT_EQ(index, 255);
    EXPECT_EQ(fraction, AxisInfo::kColumnScale);
}

TEST_F(LayoutTest, SnappingGoesToTheNearerBoundary) {
    // Row 0 spans pixels 0..16; its boundary before is -1, after it 16.
    EXPECT_EQ(Rows().SnapToBoundary(3, AxisInfo::kRowScale), -1);
    EXPECT_EQ(Rows().SnapToBoundary(6, AxisInfo::kRowScale), -1);
    EXPECT_EQ(Rows().SnapToBoundary(9, AxisInfo::kRowScale), 16);
    EXPECT_EQ(Rows().SnapToBoundary(15, AxisInfo::kRowScale), 16);
    const POINT corner = Screen().SnapToCellCorner({2, 30});
    EXPECT_EQ(corner.x, -1);
    EXPECT_EQ(corner.y, 33);
}

TEST_F(LayoutTest, AnchorsRoundTripThroughPixels) {
    m_view.SetFrozenRows(0, 2);
    m_view.SetTopRow(20);
    m_view.SetLeftColumn(3);
    Relayout();
    const CWBObjAnchor anchors[] = {
        {20, 3, 25, 6, 0, 0, 0, 0},
        {21, 4, 30, 5, 128, 512, 64, 1'000},
        {0, 0, 40, 10, 17, 3, 255, 1'023}, // partly before the scrolled part
    };
    for (const CWBObjAnchor& anchor : anchors) {
        const RECT rect = Screen().AnchorToRect(anchor);
        const CWBObjAnchor back = Screen().RectToAnchor(rect);
        const RECT again = Screen().AnchorToRect(back);
        EXPECT_EQ(again.left, rect.left);
        EXPECT_EQ(again.top, rect.top);
        EXPECT_EQ(again.right, rect.right);
        EXPECT_EQ(again.bottom, rect.bottom);
        EXPECT_EQ(back.row1, anchor.row1);
        EXPECT_EQ(back.col1, anchor.col1);
    }
    // Fractions survive within the rounding of a pixel.
    const CWBObjAnchor back = Screen().RectToAnchor(Screen().AnchorToRect(anchors[1]));
    EXPECT_EQ(back.row2, 30);
    EXPECT_EQ(back.col2, 5);
    EXPECT_NEAR(back.rowFrac1, 128, 256 / 17 + 1);
    EXPECT_NEAR(back.colFrac1, 512, 1'024 / Screen().DigitWidth() + 1);
    // The first scrolled cell starts right after the frozen rows.
    const RECT first = Screen().AnchorToRect({20, 3, 21, 4, 0, 0, 0, 0});
    EXPECT_EQ(first.top, Rows().FrozenEnd());
    EXPECT_EQ(first.bottom, Rows().FrozenEnd() + 17);
}

TEST_F(LayoutTest, CellRectanglesTellHowMuchIsVisible) {
    RECT rect;
    EXPECT_EQ(Screen().CellsToRect(0, 0, 1, 1, &rect), 1);
    EXPECT_EQ(rect.left, -1);
    EXPECT_EQ(rect.top, -1);
    EXPECT_EQ(rect.bottom, 2 * 17 - 1);
    EXPECT_EQ(Screen().CellsToRect(20, 0, 30, 0, &rect), 2); // runs past the bottom
    EXPECT_EQ(Screen().CellsToRect(200, 0, 210, 0, &rect), 0);
    EXPECT_EQ(rect.top, 200 * 17 - 1);

    // Scrolled down with frozen rows: rows scrolled away behind them.
    m_view.SetFrozenRows(0, 2);
    m_view.SetTopRow(10);
    Relayout();
    EXPECT_EQ(Screen().CellsToRect(0, 0, 1, 0, &rect), 1);
    EXPECT_EQ(Screen().CellsToRect(10, 0, 11, 0, &rect), 1);
    EXPECT_EQ(rect.top, 2 * 17 - 1);
    EXPECT_EQ(Screen().CellsToRect(0, 0, 12, 0, &rect), 2); // rows 2..9 are not shown
    EXPECT_EQ(Screen().CellsToRect(3, 0, 5, 0, &rect), 0);
    ASSERT_EQ(Sheet().SetRowHidden(2, 9, true), WBERR_NONE);
    Relayout();
    EXPECT_EQ(Screen().CellsToRect(0, 0, 12, 0, &rect), 1);

    // Through the view: a relayout first, and twips of the device.
    RECT twips;
    EXPECT_EQ(m_view.CellsToTwips(10, 1, 10, 1, &twips), 1);
    RECT pixels;
    m_view.CellsToPixels(10, 1, 10, 1, &pixels);
    EXPECT_EQ(twips.left, pixels.left * 1'440 / 96);
    EXPECT_EQ(twips.top, pixels.top * 1'440 / 96);
    EXPECT_EQ(twips.bottom, (pixels.bottom + 1) * 1'440 / 96 - twips.top);
}

TEST_F(LayoutTest, SpansBeyondTheLaidOutRowsFollowTheSizeRuns) {
    SetRowHeights(500, 599, 34 * 15);
    m_view.SetTopRow(300);
    Relayout();
    ASSERT_EQ(Rows().FirstScrolled(), 300);
    ASSERT_LT(Rows().LastLaidOut(), 400);
    // From the first scrolled row's boundary (-1): 200 rows of 17, 100 of
    // 34, 100 of 17.
    const AxisInfo::Span after = Rows().IndicesToPixels(700, 701, true);
    EXPECT_EQ(after.start, -1 + 200 * 17 + 100 * 34 + 100 * 17);
    EXPECT_EQ(after.end, after.start + 2 * 17);
    // Before the first scrolled row the pixels are negative.
    const AxisInfo::Span before = Rows().IndicesToPixels(100, 100, true);
    EXPECT_EQ(before.start, -1 - 200 * 17);
    EXPECT_EQ(before.end, before.start + 17);
    // The frozen pane counts from its own first row.
    EXPECT_EQ(Rows().IndicesToPixels(0, 0, false).end, 16);
    EXPECT_TRUE(Rows().IsAnyVisible(500, 501, false));
    ASSERT_EQ(Sheet().SetRowHidden(500, 599, true), WBERR_NONE);
    EXPECT_FALSE(Rows().IsAnyVisible(500, 600, false));
    EXPECT_TRUE(Rows().IsAnyVisible(500, 600, true));
}

TEST_F(LayoutTest, ColumnWidthsConvertToTwipsWithTheDigitWidth) {
    const int digit = Screen().DigitWidth();
    ASSERT_GT(digit, 1);
    LONG width = 256 * 10;
    EXPECT_EQ(m_view.ColumnWidthToTwips(&width), WBERR_NONE);
    EXPECT_EQ(width, 10 * digit * 15);
    width = 65'281;
    EXPECT_EQ(m_view.ColumnWidthToTwips(&width), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(width, 65'281);
    width = -1;
    EXPECT_EQ(m_view.ColumnWidthToTwips(&width), WBERR_INVALID_PARAMETER);
    width = 65'280;
    EXPECT_EQ(m_view.ColumnWidthToTwips(&width), WBERR_NONE);
    // The column's pixels come from the same digit width.
    EXPECT_EQ(Columns().GetItem(0).last + 1, (2'342 * digit + 128) / 256);
}

TEST_F(LayoutTest, TheTallestSheetAt600DpiAndZoom400ConvertsWithoutOverflow) {
    SetRowHeights(0, 65'535, 65'280);
    ViewInfo page(&m_view, true, false, false, false);
    page.SetFixedResolution(600, 600);
    page.SetZoom(400);
    page.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
    page.PrepareResolution();
    EXPECT_EQ(page.ScaledResolutionY(), 2'400);
    EXPECT_EQ(page.Rows().GetFlags() & AxisInfo::kPrinting, AxisInfo::kPrinting);
    EXPECT_EQ(page.PointY(), 33);     // (2400 + 36) / 72
    EXPECT_EQ(page.HalfPointY(), 17); // (2400 + 72) / 144
    page.SetSheetArea({0, 0, 4'000, 200'000});
    page.Relayout();
    ASSERT_EQ(page.Rows().ItemCount(), 2);
    EXPECT_EQ(page.Rows().GetItem(0).last, 108'799); // 65,280 twips at 2,400 pixels per inch

    constexpr LONG kMax = std::numeric_limits<LONG>::max();
    constexpr LONG kMin = std::numeric_limits<LONG>::min();
    EXPECT_EQ(page.Rows().IndicesToPixels(0, 65'535, true).end, kMax);
    page.Rows().ScrollTo(65'535);
    page.Relayout();
    EXPECT_EQ(page.Rows().IndicesToPixels(0, 0, true).start, kMin);
    RECT rect;
    page.CellsToRect(0, 0, 65'535, 0, &rect);
    EXPECT_EQ(rect.top, kMin);
    const RECT anchor = page.AnchorToRect({0, 0, 65'535, 1, 128, 0, 255, 0});
    EXPECT_EQ(anchor.top, kMin);
    LONG index = 0;
    int fraction = 0;
    page.Rows().PixelToIndex(kMin, AxisInfo::kRowScale, &index, &fraction);
    const long long rowsBack = (-1 - static_cast<long long>(kMin) + 108'799) / 108'800;
    EXPECT_EQ(index, 65'535 - rowsBack);
    page.ReleaseDCs();
}

} // namespace

// The painted tip's placement, arrow and drawing.
#include "VexaExt/tips/TipExLayout.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

using namespace vexaext;

namespace {

constexpr RECT kWindow{100, 100, 300, 200}; // middle (200, 150)

TEST(TipExLayoutTest, ThreeLinesAreThreeLinesAndFourPixelsHighAboveALowerCursor) {
    const TipExLayout layout = LayOutTipEx({150, 180}, kWindow, {40, 70, 55}, 13, 1280);
    EXPECT_EQ(layout.lines, 3);
    EXPECT_EQ(layout.textWidth, 70);
    EXPECT_EQ(layout.rect.bottom, 100);
    EXPECT_EQ(layout.rect.top, 100 - (3 * 13 + 4));
    EXPECT_EQ(layout.rect.left, 150);
    EXPECT_EQ(layout.rect.right, 150 + 70 + 22);
    EXPECT_EQ(layout.corner, TipCorner::BottomRight);
}

TEST(TipExLayoutTest, TheQuadrantChoosesThePlaceAndTheArrowsCorner) {
    struct Case {
        POINT cursor;
        bool above;
        TipCorner corner;
    } cases[] = {
        {{150, 180}, true, TipCorner::BottomRight}, // lower left
        {{250, 180}, true, TipCorner::BottomLeft},  // lower right
        {{150, 120}, false, TipCorner::TopRight},   // upper left
        {{250, 120}, false, TipCorner::TopLeft},    // upper right
    };
    for (const Case& c : cases) {
        const TipExLayout layout = LayOutTipEx(c.cursor, kWindow, {50}, 13, 1280);
        EXPECT_EQ(layout.corner, c.corner) << c.cursor.x << "," << c.cursor.y;
        if (c.above)
            EXPECT_EQ(layout.rect.bottom, kWindow.top);
        else
            EXPECT_EQ(layout.rect.top, kWindow.bottom);
        EXPECT_EQ(layout.rect.bottom - layout.rect.top, 13 + 4);
    }
}

TEST(TipExLayoutTest, TheTipStays25PixelsInsideTheScreensRightEdge) {
    const TipExLayout layout = LayOutTipEx({1200, 120}, {1100, 100, 1280, 200}, {200}, 13, 1280);
    EXPECT_EQ(layout.rect.right, 1280 - 25);
    EXPECT_EQ(layout.rect.right - layout.rect.left, 222);
}

TEST(TipExLayoutTest, TheArrowIsMirroredIntoEachCorner) {
    const RECT band{0, 0, 15, 40};
    EXPECT_EQ(TipExArrow(band, TipCorner::TopLeft)[8].x, 7);
    EXPECT_EQ(TipExArrow(band, TipCorner::TopLeft)[8].y, 9);
    EXPECT_EQ(TipExArrow(band, TipCorner::TopRight)[8].x, 15 - 7 - 1);
    EXPECT_EQ(TipExArrow(band, TipCorner::TopRight)[8].y, 9);
    EXPECT_EQ(TipExArrow(band, TipCorner::BottomLeft)[8].x, 7 + 1);
    EXPECT_EQ(TipExArrow(band, TipCorner::BottomLeft)[8].y, 40 - 9 - 1);
    EXPECT_EQ(TipExArrow(band, TipCorner::BottomRight)[8].x, 15 - 7 - 1);
    EXPECT_EQ(TipExArrow(band, TipCorner::BottomRight)[8].y, 40 - 9 - 1);
}

TEST(TipExLayoutTest, LinesSplitAtLineFeedsWithoutCarriageReturns) {
    const std::vector<CString> lines = TipExLines("one\r\ntwo\nthree");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[2], "three");
}

TEST(TipExLayoutTest, PaintingFillsTheBandFramesAndDrawsTheArrowAndText) {
    HDC dc = CreateRecorderDC(200, 60);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const TipExLayout layout = MeasureTipEx(dc, "Line one\nLine two", {150, 120}, kWindow, 1280);
    const RECT client{0, 0, layout.rect.right - layout.rect.left,
                      layout.rect.bottom - layout.rect.top};
    PaintTipEx(dc, client, "Line one\nLine two", layout);
    const TipExColours colours;
    bool band = false, arrow = false, text = false, frame = false;
    for (const RecordedCall& call : GetRecordedCalls(dc)) {
        if (call.kind == RecordedCall::Kind::Fill && call.colour == colours.band)
            band = call.bounds.left == 0 && call.bounds.right == kTipBandWidth;
        if (call.call == "Polyline")
            arrow = call.colour == colours.arrow && call.points.size() == 18u &&
                    call.points[0].x == kTipBandWidth - 2 - 1 && call.points[0].y == 2;
        if (call.kind == RecordedCall::Kind::Text && call.text == "Line two")
            text = call.colour == colours.text && call.bounds.left > kTipBandWidth;
        if (call.call == "FrameRect" && call.colour == colours.frame)
            frame = true;
    }
    EXPECT_TRUE(band);
    EXPECT_TRUE(arrow); // upper left: the top-right corner
    EXPECT_TRUE(text);
    EXPECT_TRUE(frame);
    DeleteDC(dc);
}

} // namespace

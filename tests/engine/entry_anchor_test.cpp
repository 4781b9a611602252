// Anchors from float cell coordinates through a view's screen layout (a
// memory DC at 96 dpi), objects placed and copied through them, and line
// formats as pens.
#include "book_test_support.h"
#include "headless_view.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/formats/palette.h"
#include "engine/core/layout/view_info.h"

namespace {
using LaidOutView = HeadlessView;

// Keeps one book and one view attached to its sheet 0, so anchors can be worked out against a real
// layout of 800 by 600 pixels. The fixture takes its own reference on the book and gives it back
// in TearDown.
class EntryAnchorTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_book = NewBook();
        m_book->AddRef();
        m_view.SetBookSheet(m_book, 0, false, 0, false);
        m_view.Screen().SetSheetArea({0, 0, 800, 600});
    }
    void TearDown() override {
        // The view lets go of the book before the reference is released; in the other order it
        // could still point to a book that is gone.
        m_view.SetBookSheet(nullptr, 0, false, 0, false);
        m_book->Release(0);
        BookTest::TearDown();
    }
    CWBSheet* Sheet() { return m_book->GetSheet(0); }
    // The layout is rebuilt first, so a column width set just before the call is already in the
    // pixels returned.
    RECT Pixels(const CWBObjAnchor& anchor) {
        m_view.Screen().Relayout();
        return m_view.Screen().AnchorToRect(anchor);
    }

    CWBBook* m_book = nullptr;
    LaidOutView m_view;
};

void ExpectEntryAnchor(const CWBObjAnchor& a, const CWBObjAnchor& expected) {
    EXPECT_EQ(a.row1, expected.row1);
    EXPECT_EQ(a.col1, expected.col1);
    EXPECT_EQ(a.row2, expected.row2);
    EXPECT_EQ(a.col2, expected.col2);
    EXPECT_EQ(a.rowFrac1, expected.rowFrac1);
    EXPECT_EQ(a.colFrac1, expected.colFrac1);
    EXPECT_EQ(a.rowFrac2, expected.rowFrac2);
    EXPECT_EQ(a.colFrac2, expected.colFrac2);
}

TEST_F(EntryAnchorTest, CornersAreOrderedAndSplitIntoCellsAndOffsets) {
    struct Case {
        float x1, y1, x2, y2;
        WBError error;
        CWBObjAnchor anchor; // row1, col1, row2, col2, row offsets, column offsets
    };
    // x counts columns and y counts rows. The corners 3.5, 10.25 and 1, 2 become columns 1 to 3
    // and rows 2 to 10. The last four numbers go corner by corner, row offset before column
    // offset: 0.25 of a row is 64 of 256 units and 0.5 of a column is 512 of 1,024. Offsets are
    // cut, not rounded: 0.999 * 1,024 = 1,022.98 gives 1022. Columns end below 256 and rows below
    // 65,536, and a negative coordinate is refused.
    const Case cases[] = {
        {3.5f, 10.25f, 1, 2, WBERR_NONE, {2, 1, 10, 3, 0, 0, 64, 512}},
        {0, 0, 0.999f, 0.5f, WBERR_NONE, {0, 0, 0, 0, 0, 0, 128, 1022}},
        {255.5f, 65535.5f, 255, 65535, WBERR_NONE, {65535, 255, 65535, 255, 0, 0, 128, 512}},
        {1, 1, 256.0f, 2, WBERR_INVALID_PARAMETER, {}},
        {1, 1, 2, 65536.0f, WBERR_INVALID_PARAMETER, {}},
        {-0.5f, 1, 2, 2, WBERR_INVALID_PARAMETER, {}},
        {1, -1, 2, 2, WBERR_INVALID_PARAMETER, {}},
    };
    for (const Case& c : cases) {
        // The sevens show whether a refused call wrote anything: after an error the anchor must
        // still equal this starting value.
        CWBObjAnchor anchor{7, 7, 7, 7, 7, 7, 7, 7};
        const CWBObjAnchor before = anchor;
        ASSERT_EQ(anchor.SetFromCells(&m_view, c.x1, c.y1, c.x2, c.y2), c.error)
            << c.x1 << "," << c.y1;
        ExpectEntryAnchor(anchor, c.error == WBERR_NONE ? c.anchor : before);
    }
}

TEST_F(EntryAnchorTest, WithoutAScreenLayoutNothingIsPlaced) {
    LaidOutView bare;
    bare.SetCanLayout(false);
    bare.SetBookSheet(m_book, 0, false, 0, false);
    CWBObjAnchor anchor;
    EXPECT_EQ(anchor.SetFromCells(&bare, 1, 1, 2, 2), WBERR_WRONG_REQUEST);
    EXPECT_EQ(anchor.SetFromCells(nullptr, 1, 1, 2, 2), WBERR_WRONG_REQUEST);
    // TearDown knows nothing of this local view, so it is detached here, while the book is still
    // held.
    bare.SetBookSheet(nullptr, 0, false, 0, false);
}

TEST_F(EntryAnchorTest, AnObjectMayBeTwentyInchesWideOrHighButNoMore) {
    // From the left edge of column 0 to the left edge of column 1, so the rectangle is as wide as
    // one column. The next line measures a row in the same way.
    const RECT column = Pixels({0, 0, 0, 1, 0, 0, 0, 0});
    const RECT row = Pixels({0, 0, 1, 0, 0, 0, 0, 0});
    const LONG columnWidth = column.right - column.left;
    const LONG rowHeight = row.bottom - row.top;
    ASSERT_GT(columnWidth, 0);
    ASSERT_EQ(rowHeight, 17);
    // 20 inches at 96 pixels per inch.
    const float columns = static_cast<float>(1'920 / columnWidth);
    // The whole-number division gives the largest count that still fits: 1,920 / 17 = 112 rows,
    // which are 1,904 pixels, while 113 rows are 1,921 and one pixel too many.
    const float rows = static_cast<float>(1'920 / rowHeight);
    CWBObjAnchor anchor;
    EXPECT_EQ(anchor.SetFromCells(&m_view, 0, 0, columns, 1), WBERR_NONE);
    EXPECT_EQ(anchor.SetFromCells(&m_view, 0, 0, columns + 1, 1), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(anchor.SetFromCells(&m_view, 0, 0, 1, rows), WBERR_NONE);
    EXPECT_EQ(anchor.SetFromCells(&m_view, 0, 0, 1, rows + 1), WBERR_INVALID_PARAMETER);
    // At zoom 200 rows are twice as many pixels, and still 20 inches.
    m_view.SetZoom(200);
    // The row count is still the one measured before the zoom. A limit left at 1,920 pixels would
    // now refuse these 112 rows, so the limit has to grow with the zoom.
    EXPECT_EQ(anchor.SetFromCells(&m_view, 0, 0, 1, rows), WBERR_NONE);
    EXPECT_EQ(anchor.SetFromCells(&m_view, 0, 0, 1, rows + 1), WBERR_INVALID_PARAMETER);
}

TEST_F(EntryAnchorTest, PixelsAndAnchorsConvertBothWays) {
    Sheet()->SetColWidth(1, 1, 2 * 2'304, false);
    const CWBObjAnchor anchor{2, 1, 5, 3, 128, 512, 64, 256};
    const RECT rect = Pixels(anchor);
    const CWBObjAnchor back = m_view.Screen().RectToAnchor(rect);
    EXPECT_EQ(back.col1, 1);
    // A pixel is coarser than an anchor unit, so the offsets come back only roughly. In a row of
    // 17 pixels one pixel is about 15 of the 256 units, and rounding to the nearest pixel can move
    // an offset by about 7.5.
    EXPECT_NEAR(back.colFrac1, 512, 8);
    EXPECT_EQ(back.row1, 2);
    EXPECT_NEAR(back.rowFrac1, 128, 8);
    EXPECT_EQ(back.col2, 3);
    EXPECT_NEAR(back.colFrac2, 256, 8);
    EXPECT_EQ(back.row2, 5);
    EXPECT_NEAR(back.rowFrac2, 64, 8);
    // Although the units may shift, the converted anchor must land on the very same pixels;
    // otherwise an object would creep with every round trip.
    const RECT again = m_view.Screen().AnchorToRect(back);
    EXPECT_EQ(again.left, rect.left);
    EXPECT_EQ(again.top, rect.top);
    EXPECT_EQ(again.right, rect.right);
    EXPECT_EQ(again.bottom, rect.bottom);
}

TEST_F(EntryAnchorTest, InsertDrawObjectPlacesOrDropsTheNewObject) {
    CWBDrawObj* object = nullptr;
    EXPECT_EQ(Sheet()->InsertDrawObject(&m_view, 5, 1, 1, 2, 2, &object), WBERR_WRONG_OBJECT_TYPE);
    // Column 300 is past the last column, 255. The object is not kept after this failure: the
    // pointer stays null, the list stays empty and the view hears of nothing.
    EXPECT_EQ(Sheet()->InsertDrawObject(&m_view, CWBDrawObj::kRectangle, 1, 1, 300, 2, &object),
              WBERR_INVALID_PARAMETER);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(Sheet()->GetObjList().GetCount(), 0);
    EXPECT_TRUE(m_view.ObjectUpdates().empty());

    ASSERT_EQ(Sheet()->InsertDrawObject(&m_view, CWBDrawObj::kPicture, 3.5f, 10.25f, 1, 2, &object),
              WBERR_NONE);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetType(), CWBDrawObj::kPicture);
    EXPECT_EQ(Sheet()->GetObjList().GetTail(), object);
    ExpectEntryAnchor(object->GetAnchor(), {2, 1, 10, 3, 0, 0, 64, 512});
    // The view is told twice about one insertion, first with the added mark and then without it,
    // and the order matters.
    ASSERT_EQ(m_view.ObjectUpdates().size(), 2u);
    EXPECT_TRUE(m_view.ObjectUpdates()[0].added);
    EXPECT_FALSE(m_view.ObjectUpdates()[1].added);
}

TEST_F(EntryAnchorTest, ACopyGoesToTheSourceMovedByCellsOrByPixels) {
    CWBDrawObj* source = nullptr;
    ASSERT_EQ(Sheet()->InsertDrawObject(&m_view, CWBDrawObj::kRectangle, 1, 2, 3, 4, &source),
              WBERR_NONE);
    CWBObjLine line;
    line.colour = 12;
    line.style = 1;
    source->SetLine(line);

    CWBDrawObj* byCells = nullptr;
    // The point holds columns in x and rows in y. The source covers rows 2 to 4 and columns 1 to
    // 3, so 2 columns and 3 rows further on it covers rows 5 to 7 and columns 3 to 5.
    ASSERT_EQ(Sheet()->AddObjectCopy(*source, &m_view, false, POINT{2, 3}, &byCells), WBERR_NONE);
    ExpectEntryAnchor(byCells->GetAnchor(), {5, 3, 7, 5, 0, 0, 0, 0});
    EXPECT_NE(byCells->GetId(), source->GetId());
    CWBObjLine copied;
    ASSERT_TRUE(byCells->GetLine(&copied));
    EXPECT_EQ(copied, line);

    // Moving by exactly one column width in pixels should equal a move by one column, with no
    // offsets left over.
    const RECT column = Pixels({0, 0, 0, 1, 0, 0, 0, 0});
    CWBDrawObj* byPixels = nullptr;
    ASSERT_EQ(Sheet()->AddObjectCopy(*source, &m_view, true, POINT{column.right - column.left, 0},
                                     &byPixels),
              WBERR_NONE);
    ExpectEntryAnchor(byPixels->GetAnchor(), {2, 2, 4, 4, 0, 0, 0, 0});
    EXPECT_EQ(Sheet()->GetObjList().GetCount(), 3);

    CWBDrawObj* off = nullptr;
    // Five columns left of column 1 is off the sheet, so the copy is refused and the list keeps
    // the source and its two earlier copies.
    EXPECT_EQ(Sheet()->AddObjectCopy(*source, &m_view, false, POINT{-5, 0}, &off),
              WBERR_INVALID_PARAMETER);
    EXPECT_EQ(Sheet()->GetObjList().GetCount(), 3);
}

TEST_F(EntryAnchorTest, LineFormatsBecomePens) {
    struct Case {
        BYTE style;
        BYTE weight;
        int base;
        UINT penStyle;
        LONG width;
    };
    // The weight scales the base width: 0 halves it, 1 keeps it, 2 and 3 multiply it. Half of 1
    // stays 1 instead of dropping to 0, and a base of 0 gives the default width. Dash patterns
    // appear at weight 0, so style 2 is dotted there but solid at weight 1, while style 255 is a
    // null pen at both weights tried.
    const Case cases[] = {
        {2, 1, 4, PS_SOLID, 4},   {2, 0, 4, PS_DOT, 2},
        {0, 0, 4, PS_SOLID, 2},   {1, 0, 1, PS_DASH, 1},
        {3, 0, 6, PS_DASHDOT, 3}, {4, 0, 6, PS_DASHDOTDOT, 3},
        {5, 0, 6, PS_SOLID, 3},   {255, 1, 6, PS_NULL, 6},
        {255, 0, 6, PS_NULL, 3},  {1, 2, 3, PS_SOLID, 6},
        {1, 3, 3, PS_SOLID, 9},   {0, 1, 0, PS_SOLID, CWBObjLine::kDefaultPenWidth},
    };
    CWSPalette& palette = m_book->GetPalette();
    for (const Case& c : cases) {
        CWBObjLine line;
        line.colour = 10;
        line.style = c.style;
        line.weight = c.weight;
        const LOGPEN pen = line.ToLogPen(palette, c.base);
        EXPECT_EQ(pen.lopnStyle, c.penStyle) << int(c.style) << "/" << int(c.weight);
        EXPECT_EQ(pen.lopnWidth.x, c.width) << int(c.style) << "/" << int(c.weight);
        EXPECT_EQ(pen.lopnColor, palette.GetColor(10));
    }
}
} // namespace

// Drawing objects on a view: how rectangles and pictures draw, their
// drawing order, placing them, and when they act as buttons.
#include "render_test_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/book/obj_list.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "platform/gdi/objects.h"
#include "platform/window/headless_backend.h"
#include "platform/window/input.h"

#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A recorded picture: one red 64 x 32 block (the frame is inclusive, in
// hundredths of a millimetre).
HENHMETAFILE RedPicture() {
    // An inch is 2540 hundredths of a millimetre, taken here as 96 pixels. The last column, 63,
    // gives 63 * 2540 / 96 = 1666 and the last row, 31, gives 820, both cut down to whole numbers.
    const RECT frame{0, 0, 63 * 2540 / 96, 31 * 2540 / 96};
    HDC recorder = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT block{0, 0, 64, 32};
    FillRect(recorder, &block, red);
    DeleteObject(red);
    // The caller owns the returned handle and has to delete it.
    return CloseEnhMetaFile(recorder);
}

// Places objects on a sheet, draws them, and looks at the pixels or recorded calls at the
// rectangles where the layout put them. It also owns the picture handles, since the objects only
// refer to them.
class DrawObjectsViewTest : public RenderTest {
protected:
    void TearDown() override {
        // Handles from NewPicture are deleted here, once each, so a test must not delete them
        // itself.
        for (HENHMETAFILE picture : m_pictures)
            DeleteEnhMetaFile(picture);
        RenderTest::TearDown();
    }
    // Without a sheet the object goes on the fixture's own one. A failed insert is reported but
    // does not stop the test, and the pointer returned may then be null.
    CWBDrawObj* Place(int type, float x1, float y1, float x2, float y2, CWBSheet* sheet = nullptr) {
        CWBDrawObj* object = nullptr;
        EXPECT_EQ((sheet != nullptr ? *sheet : Sheet())
                      .InsertDrawObject(&m_view, type, x1, y1, x2, y2, &object),
                  WBERR_NONE);
        return object;
    }
    // Sets what a picture needs in order to be played: format, source, handle, mapping mode and
    // extents. Tests then change one of these to see its effect. The cast relies on kPicture
    // objects being CWBPictureObj.
    CWBPictureObj* PlacePicture(HENHMETAFILE handle, float x1, float y1, float x2, float y2) {
        auto* picture = static_cast<CWBPictureObj*>(Place(CWBDrawObj::kPicture, x1, y1, x2, y2));
        picture->SetFormat(CWBPictureObj::kFormatPicture);
        picture->SetSource(CWBPictureObj::kSourcePicture);
        picture->SetPicture(handle);
        picture->SetMapMode(MM_ANISOTROPIC);
        picture->SetExtent(1, 1);
        return picture;
    }
    HENHMETAFILE NewPicture() {
        m_pictures.push_back(RedPicture());
        return m_pictures.back();
    }
    // The object's laid-out pixels on a fresh canvas, and the canvas.
    GdiCanvas& DrawOnCanvas() {
        GdiCanvas& canvas = Canvas(kArea.right, kArea.bottom);
        // Asks for a new layout, so that objects placed or changed since the last draw are
        // included and Placed can find them.
        Screen().SetFlag(ViewInfo::kObjectLayoutPending, true);
        Draw(canvas.dc(), kArea);
        return canvas;
    }
    // Reads the layout of the newest state, so a draw has to come first. An object that is not in
    // it fails the test and yields an empty rectangle.
    RECT Placed(const CWBDrawObj* object) {
        for (const auto& node : m_states.back()->LaidOutObjects())
            if (node->object == object)
                return node->rect;
        ADD_FAILURE() << "not laid out";
        return {};
    }
    static POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // Lists the ids in drawing order, from the back at the head to the front at the tail.
    std::vector<WORD> Order() {
        std::vector<WORD> ids;
        for (const CWBDrawObj* o = Sheet().GetObjList().GetHead(); o != nullptr; o = o->GetNext())
            ids.push_back(o->GetId());
        return ids;
    }

    std::vector<HENHMETAFILE> m_pictures;
};

TEST_F(DrawObjectsViewTest, ARectangleDrawsWithItsFillAndItsLine) {
    CWBDrawObj* box = Place(CWBDrawObj::kRectangle, 1, 1, 3, 4);
    CWBObjFill fill;
    fill.automatic = 0;
    fill.pattern = 1;
    fill.colour = kRedIndex;
    ASSERT_TRUE(box->SetFill(fill));
    CWBObjLine line;
    line.automatic = 0;
    line.colour = kBlueIndex;
    line.weight = 1;
    ASSERT_TRUE(box->SetLine(line));
    GdiCanvas& canvas = DrawOnCanvas();
    const RECT r = Placed(box);
    EXPECT_EQ(canvas.at(Middle(r).x, Middle(r).y), kRed);
    EXPECT_EQ(canvas.at(r.left, Middle(r).y), kBlue);
    EXPECT_EQ(canvas.at(Middle(r).x, r.top), kBlue);

    // Automatic: white inside a black frame whatever the pattern.
    fill.automatic = 1;
    // The pattern and the red and blue colours are still set, so white and black can only come
    // from the automatic flags.
    line.automatic = 1;
    box->SetFill(fill);
    box->SetLine(line);
    GdiCanvas& automatic = DrawOnCanvas();
    EXPECT_EQ(automatic.at(Middle(r).x, Middle(r).y), kWhite);
    EXPECT_EQ(automatic.at(r.left, Middle(r).y), RGB(0, 0, 0));
}

TEST_F(DrawObjectsViewTest, APictureFillsItsFrameAndAnUnknownHandleDrawsTheFrameOnly) {
    CWBPictureObj* picture = PlacePicture(NewPicture(), 1, 1, 4, 4);
    // This handle value was not returned by any recorder, so there is nothing to play for it.
    CWBPictureObj* unknown = PlacePicture(reinterpret_cast<HENHMETAFILE>(0x7FFF'0001), 5, 1, 7, 4);
    GdiCanvas& canvas = DrawOnCanvas();
    const RECT r = Placed(picture);
    // The block is stretched over the whole box, inside the frame.
    for (POINT p : {Middle(r), POINT{r.left + 2, r.top + 2}, POINT{r.right - 3, r.bottom - 3}})
        EXPECT_EQ(canvas.at(p.x, p.y), kRed) << p.x << "," << p.y;
    // Two pixels past the right edge must stay clear, which shows that the stretched block does
    // not spill out of its box.
    EXPECT_NE(canvas.at(r.right + 2, Middle(r).y), kRed);
    const RECT u = Placed(unknown);
    EXPECT_EQ(canvas.at(Middle(u).x, Middle(u).y), kWhite);
    EXPECT_EQ(canvas.at(u.left, Middle(u).y), RGB(0, 0, 0));

    // A picture with another format or source is only its frame.
    picture->SetSource(0);
    // The object has not moved, so the rectangle measured from the first canvas still applies.
    GdiCanvas& frameOnly = DrawOnCanvas();
    EXPECT_EQ(frameOnly.at(Middle(r).x, Middle(r).y), kWhite);
}

TEST_F(DrawObjectsViewTest, APictureIsPlayedAfterItsFrameIntoItsWholeBox) {
    // Whatever the extents, the picture is played into (0, 0, extents)
    // under them, which is the object's box.
    for (WORD extent : {1, 2, 100}) {
        // Each pass places its own object and deletes it at the end, so the recording holds one
        // picture only. The handles stay until TearDown.
        CWBPictureObj* picture = PlacePicture(NewPicture(), 1, 1, 4, 4);
        picture->SetExtent(extent, extent);
        HDC recorder = NewRecorder(kArea.right, kArea.bottom);
        Screen().SetFlag(ViewInfo::kObjectLayoutPending, true);
        Draw(recorder, kArea);
        const RECT r = Placed(picture);
        bool frame = false;
        bool block = false;
        for (const RecordedCall& call : GetRecordedCalls(recorder)) {
            // Recorded bounds include the pen's pixel around the shape, so the frame starts one
            // pixel left of and above the object's rectangle.
            if (call.call == "Rectangle" && call.bounds.left == r.left - 1 &&
                call.bounds.top == r.top - 1)
                frame = true;
            // Red comes only from the picture's block, so the first red call marks the moment the
            // picture is played. The frame must have been seen by then.
            if (call.colour == kRed) {
                EXPECT_TRUE(frame) << "the picture before its frame";
                EXPECT_EQ(Describe(call.bounds), Describe(r)) << extent;
                block = true;
            }
        }
        // Without this the test would pass when no red call was recorded at all.
        EXPECT_TRUE(block) << extent;
        Sheet().DeleteDrawObject(picture);
    }
}

TEST_F(DrawObjectsViewTest, OneHandleServesSeveralPicturesAndOutlivesThem) {
    HENHMETAFILE handle = NewPicture();
    CWBPictureObj* first = PlacePicture(handle, 1, 1, 3, 3);
    CWBPictureObj* second = PlacePicture(handle, 5, 1, 7, 3);
    CWBSheet* other = m_book->AddSheet(0);
    ASSERT_NE(other, nullptr);
    CWBDrawObj* onOther = Place(CWBDrawObj::kPicture, 1, 1, 3, 3, other);
    static_cast<CWBPictureObj*>(onOther)->SetPicture(handle);
    Sheet().DeleteDrawObject(first);
    ENHMETAHEADER header{};
    // A nonzero size proves that the handle is still valid after one of its users has been
    // deleted.
    EXPECT_NE(GetEnhMetaFileHeader(handle, sizeof header, &header), 0u);
    GdiCanvas& canvas = DrawOnCanvas();
    const RECT r = Placed(second);
    EXPECT_EQ(canvas.at(Middle(r).x, Middle(r).y), kRed);
    // The picture on the other sheet is not drawn; only its handle is compared.
    EXPECT_EQ(static_cast<CWBPictureObj*>(onOther)->GetPicture(), handle);
}

TEST_F(DrawObjectsViewTest, SelectedObjectsComeToTheFrontOrGoToTheBackInTheirOrder) {
    // The five objects get the ids 1 to 5 in order of creation, which is also their first drawing
    // order.
    for (int i = 0; i < 5; ++i)
        Place(CWBDrawObj::kRectangle, float(i), 1, float(i) + 1, 2);
    CWBObjList& list = Sheet().GetObjList();
    // Selected 4 then 2: the drawing order decides, not the selection's.
    m_view.Selection().AddObject(list.FindById(4));
    m_view.Selection().AddObject(list.FindById(2));
    EXPECT_EQ(m_view.BringSelectionToFront(), WBERR_NONE);
    // Objects 2 and 4 are taken out, leaving 1, 3, 5, and are put back at the end as 2, 4. Sending
    // them to the back puts the same pair in front of 1, 3, 5.
    EXPECT_EQ(Order(), (std::vector<WORD>{1, 3, 5, 2, 4}));
    EXPECT_EQ(m_view.SendSelectionToBack(), WBERR_NONE);
    EXPECT_EQ(Order(), (std::vector<WORD>{2, 4, 1, 3, 5}));
    // Already on top: nothing moves.
    m_view.Selection().SelectObject(list.FindById(5));
    // SelectObject replaces the earlier selection. Had 2 and 4 still been selected, this call
    // would have changed the order to 1, 3, 2, 4, 5.
    m_view.BringSelectionToFront();
    EXPECT_EQ(Order(), (std::vector<WORD>{2, 4, 1, 3, 5}));
}

TEST_F(DrawObjectsViewTest, PlacingByCellsAndByPixels) {
    // The corners are given the wrong way round, the far one first, and the anchor must still run
    // from the smaller to the larger.
    CWBDrawObj* object = Place(CWBDrawObj::kRectangle, 3.0f, 4.0f, 1.2f, 0.5f);
    const CWBObjAnchor& a = object->GetAnchor();
    EXPECT_EQ(a.col1, 1);
    // The fraction 0.2 of a column matches 1024ths cut down to a whole number, 204.8 to 204. The
    // 0.5 of a row below matches 256ths, giving 128.
    EXPECT_EQ(a.colFrac1, 204);
    EXPECT_EQ(a.row1, 0);
    EXPECT_EQ(a.rowFrac1, 128);
    EXPECT_EQ(a.col2, 3);
    EXPECT_EQ(a.row2, 4);
    // A copy is needed, because the reference above would follow any change made to the object.
    const CWBObjAnchor before = a;
    // A column of 256 or a row of 65,536 is refused, and the refused call must leave the anchor as
    // it was.
    EXPECT_EQ(object->SetCellRect(&m_view, 1, 1, 256, 2), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(object->SetCellRect(&m_view, 1, 1, 2, 65'536), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(object->GetAnchor().col2, before.col2);
    EXPECT_EQ(object->GetAnchor().row2, before.row2);

    // Pixels: corners in any order, the views told before and after.
    const size_t updates = m_view.ObjectUpdates().size();
    const RECT b2 = Cell(Screen(), 1, 1);
    const RECT d4 = Cell(Screen(), 3, 3);
    // (Cell pixels: the last one of each is the grid line that ends it.)
    object->SetPixelRect(&m_view, d4.right, d4.bottom, b2.left - 1, b2.top - 1);
    EXPECT_EQ(m_view.ObjectUpdates().size(), updates + 2);
    EXPECT_EQ(object->GetAnchor().col1, 1);
    EXPECT_EQ(object->GetAnchor().row1, 1);
    // The right edge of column 3 is the start of column 4, so the anchor names column 4 with a
    // fraction of 0 rather than column 3 with a full one.
    EXPECT_EQ(object->GetAnchor().col2, 4);
    EXPECT_EQ(object->GetAnchor().row2, 4);
    EXPECT_EQ(object->GetAnchor().colFrac2, 0);

    // Room for the handles: three line units each way.
    const RECT grown = object->GetInvalidRect(Screen(), {10, 20, 30, 40});
    EXPECT_EQ(Describe(grown), Describe({7, 17, 33, 43}));
}

TEST_F(DrawObjectsViewTest, OnlyAnUnselectedObjectWithTextAndCtrlUpTakesClicks) {
    CWBDrawObj* object = Place(CWBDrawObj::kRectangle, 1, 1, 2, 2);
    EXPECT_FALSE(object->CanClick(m_view));
    object->SetText("Go");
    EXPECT_TRUE(object->CanClick(m_view));
    DefaultHeadlessBackend().SetKeyState(VK_CONTROL, true);
    EXPECT_FALSE(object->CanClick(m_view));
    // The key state lives in the shared backend, not in the object. Left down, it would make the
    // last check pass for the wrong reason and carry over to later tests.
    DefaultHeadlessBackend().SetKeyState(VK_CONTROL, false);
    m_view.Selection().SelectObject(object);
    EXPECT_FALSE(object->CanClick(m_view));
}

TEST_F(DrawObjectsViewTest, NoKindHasTheFifteenProperties) {
    CWBDrawObj* object = Place(CWBDrawObj::kPicture, 1, 1, 2, 2);
    // Even a picture refuses fourteen of these fifteen numbers as belonging to another object
    // type; 40 alone is accepted.
    for (int number = 36; number <= 50; ++number)
        EXPECT_EQ(object->PropertyOperation(number),
                  number == 40 ? WBERR_NONE : WBERR_WRONG_OBJECT_TYPE)
            << number;
}

} // namespace

namespace {

TEST_F(DrawObjectsViewTest, EightHandlesWithTheirSquaresAndCursors) {
    CWBDrawObj* object = Place(CWBDrawObj::kRectangle, 1, 1, 3, 3);
    // With a size of 41 by 21 the last pixels are 40 and 20 and the middle ones exactly 20 and 10,
    // so the expected centres need no rounding.
    const int w = 41;
    const int h = 21;
    struct Handle {
        POINT centre;
        int cursor;
    };
    // Handles are numbered by rows from the top left, skipping the middle of the box. Opposite
    // handles share a cursor, as 0 and 7 do with 4.
    const Handle handles[] = {{{0, 0}, 4},   {{20, 0}, 3}, {{40, 0}, 5},  {{0, 10}, 2},
                              {{40, 10}, 2}, {{0, 20}, 5}, {{20, 20}, 3}, {{40, 20}, 4}};
    // The region has to exist before GetHandleRegion can fill it, and the test deletes it
    // afterwards.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    object->GetHandleRegion(region, w, h);
    for (int i = 0; i < CWBDrawObj::kHandleCount; ++i) {
        const POINT c = handles[i].centre;
        // Each square is five pixels wide: the centre and two on either side, with the right and
        // bottom bounds exclusive. That is why c.x + 2 below is still inside and c.x + 3 is not.
        EXPECT_EQ(Describe(object->GetHandleRect(w, h, i)),
                  Describe({c.x - 2, c.y - 2, c.x + 3, c.y + 3}))
            << i;
        EXPECT_EQ(object->GetHandleCursor(i), handles[i].cursor) << i;
        EXPECT_TRUE(PtInRegion(region, c.x + 2, c.y - 2)) << i;
        // Found one pixel outside the square too, on a selected object only.
        int cursor = -1;
        EXPECT_TRUE(object->HitHandle(w, h, c.x + 3, c.y - 3, &cursor)) << i;
        EXPECT_EQ(cursor, handles[i].cursor);
        // HitHandle also leaves the number of the handle it found in the object, and the dragging
        // code depends on that.
        EXPECT_EQ(object->GetHandleKind(), i);
    }
    int cursor = -1;
    // Handle 0 reaches x = 2 and handle 1 starts at 18, so x = 10 lies between them even with the
    // extra pixel.
    EXPECT_FALSE(object->HitHandle(w, h, 10, 6, &cursor));
    EXPECT_FALSE(PtInRegion(region, 10, 6));
    DeleteObject(region);
    // A number past the last handle answers with the first handle's square.
    EXPECT_EQ(Describe(object->GetHandleRect(w, h, 9)), Describe(object->GetHandleRect(w, h, 0)));
}

TEST_F(DrawObjectsViewTest, AHollowShapeIsHitNearItsEdgesAndAFilledOneAllOver) {
    CWBDrawObj* object = Place(CWBDrawObj::kRectangle, 1, 1, 3, 3);
    CWBObjFill fill;
    fill.pattern = 0;
    object->SetFill(fill);
    const int w = 60;
    const int h = 40;
    struct Case {
        int x, y;
        bool hollow, filled;
    };
    // A hollow shape is hit up to three pixels either side of an edge, both ends included: on the
    // right from 57 to 63 for a width of 60. A filled one starts at -3 and stops short of size +
    // 3, so 62 hits, while x = 63 and y = 43 miss.
    const Case cases[] = {
        {30, 20, false, true}, // the middle
        {30, 3, true, true},    {30, 4, false, true},
        {-3, 20, true, true},   {-4, 20, false, false},
        {62, 20, true, true},   {63, 20, true, false}, // x < width + 3 for a filled one
        {30, 43, true, false},  {57, 20, true, true},
        {56, 20, false, true},  {30, -3, true, true},
        {30, -4, false, false},
    };
    int cursor = 0;
    for (const Case& c : cases)
        EXPECT_EQ(object->HitTest(w, h, c.x, c.y, false, &cursor), c.hollow) << c.x << "," << c.y;
    // The same points are tried again with a pattern, so only the fill can account for the
    // different answers.
    fill.pattern = 1;
    object->SetFill(fill);
    for (const Case& c : cases)
        EXPECT_EQ(object->HitTest(w, h, c.x, c.y, false, &cursor), c.filled) << c.x << "," << c.y;
}

TEST_F(DrawObjectsViewTest, TrackingRectanglesForEachHandleClampedAndSnapped) {
    CWBDrawObj* object = Place(CWBDrawObj::kRectangle, 2, 2, 4, 5);
    // This rectangle has exclusive right and bottom bounds, while TrackRect answers with the last
    // pixel. Hence the ones subtracted throughout the test.
    const RECT placed = Screen().AnchorToRect(object->GetAnchor());
    const int cx = (placed.left + placed.right) / 2;
    const int cy = (placed.top + placed.bottom) / 2;
    int cursor = 0;
    RECT track{};
    // Zero offset: unchanged, no outline.
    ASSERT_TRUE(object->HitTest(placed.right - placed.left, placed.bottom - placed.top, 5, 5, false,
                                &cursor));
    // HitTest has to come first, because it leaves the kind of drag in the object. BeginDrag then
    // fixes the starting rectangle and point, and the offsets given to TrackRect count from there.
    object->BeginDrag(&m_view, 0, placed, cx, cy);
    // The answer is false, yet the rectangle is still filled in.
    EXPECT_FALSE(object->TrackRect(&m_view, false, &track, 0, 0));
    EXPECT_EQ(Describe(track),
              Describe({placed.left, placed.top, placed.right - 1, placed.bottom - 1}));
    // Kind 8 moves the whole rectangle; its size stays.
    ASSERT_TRUE(object->TrackRect(&m_view, false, &track, 7, 9));
    // Moved by 7, the last column goes from placed.right - 1 to placed.right + 6. The bottom moves
    // by 9 in the same way, to placed.bottom + 8.
    EXPECT_EQ(Describe(track),
              Describe({placed.left + 7, placed.top + 9, placed.right + 6, placed.bottom + 8}));
    // Clamped at the sheet's first cell.
    ASSERT_TRUE(object->TrackRect(&m_view, false, &track, -5'000, -5'000));
    // A default anchor lies at the sheet's first cell, so its top left corner is the limit. The
    // width is compared as well, because clamping must move the rectangle and not squeeze it.
    const RECT sheet = Screen().AnchorToRect(CWBObjAnchor{});
    EXPECT_EQ(track.left, sheet.left);
    EXPECT_EQ(track.top, sheet.top);
    EXPECT_EQ(track.right - track.left, placed.right - 1 - placed.left);
    // Snapped: the corner on a cell corner.
    ASSERT_TRUE(object->TrackRect(&m_view, true, &track, 7, 9));
    // The corner is moved by the full offset first and snapped afterwards.
    const POINT corner = Screen().SnapToCellCorner({placed.left + 7, placed.top + 9});
    EXPECT_EQ(track.left, corner.x);
    EXPECT_EQ(track.top, corner.y);

    // The handles move their sides to the point; the others stay.
    for (int kind = 0; kind < CWBDrawObj::kHandleCount; ++kind) {
        const RECT square =
            object->GetHandleRect(placed.right - placed.left, placed.bottom - placed.top, kind);
        // The square's right bound is exclusive, and the whole-number division brings the middle
        // back to the handle's centre. For a width of 41 the right squares run from 38 to 43, and
        // 81 / 2 gives 40.
        const int hx = placed.left + (square.left + square.right) / 2;
        const int hy = placed.top + (square.top + square.bottom) / 2;
        ASSERT_TRUE(object->HitTest(placed.right - placed.left, placed.bottom - placed.top,
                                    hx - placed.left, hy - placed.top, true, &cursor));
        // If another handle were found here, the drag below would move other sides than the ones
        // expected.
        ASSERT_EQ(object->GetHandleKind(), kind);
        object->BeginDrag(&m_view, 0, placed, hx, hy);
        ASSERT_TRUE(object->TrackRect(&m_view, false, &track, 10, 6)) << kind;
        // Kinds 0 to 2 lie along the top, 3 and 4 at the sides and 5 to 7 along the bottom. Kind 0
        // therefore moves left and top, and kind 1 the top alone.
        const bool left = kind == 0 || kind == 3 || kind == 5;
        const bool right = kind == 2 || kind == 4 || kind == 7;
        const bool top = kind <= 2;
        const bool bottom = kind >= 5;
        EXPECT_EQ(track.left, left ? hx + 10 : placed.left) << kind;
        // The point is the exclusive edge, so the tracked side is one pixel before it. A side that
        // the handle does not move keeps its starting place.
        EXPECT_EQ(track.right, right ? hx + 10 - 1 : placed.right - 1) << kind;
        EXPECT_EQ(track.top, top ? hy + 6 : placed.top) << kind;
        EXPECT_EQ(track.bottom, bottom ? hy + 6 - 1 : placed.bottom - 1) << kind;
        // Snapped, the point lies on a cell corner.
        ASSERT_TRUE(object->TrackRect(&m_view, true, &track, 10, 6));
        const POINT snapped = Screen().SnapToCellCorner({hx + 10, hy + 6});
        // Only left and top are compared with the snapped point, as these two hold the point
        // itself.
        if (left) {
            EXPECT_EQ(track.left, snapped.x) << kind;
        }
        if (top) {
            EXPECT_EQ(track.top, snapped.y) << kind;
        }
    }
    m_view.Selection().ClearObjects();
}

TEST_F(DrawObjectsViewTest, ADragEndMovesTheObjectByItsPixelsWithoutShrinkingIt) {
    CWBDrawObj* object = Place(CWBDrawObj::kRectangle, 2, 2, 4, 5);
    const RECT placed = Screen().AnchorToRect(object->GetAnchor());
    int cursor = 0;
    // One hit sets the kind for all three drags; the loop does not test again.
    ASSERT_TRUE(object->HitTest(placed.right - placed.left, placed.bottom - placed.top, 5, 5, false,
                                &cursor));
    // Repeating the drag brings out errors that build up. Three drags by (3, 2) must add up to
    // exactly (9, 6), and a pixel lost each time in turning pixels into an anchor would leave the
    // object three pixels smaller.
    for (int i = 0; i < 3; ++i) {
        // The rectangle is read again on each pass, because DragEnd has just changed the anchor it
        // comes from.
        const RECT now = Screen().AnchorToRect(object->GetAnchor());
        object->BeginDrag(&m_view, 0, now, now.left + 5, now.top + 5);
        object->DragEnd(&m_view, 0, 3, 2);
    }
    const RECT moved = Screen().AnchorToRect(object->GetAnchor());
    EXPECT_EQ(moved.left, placed.left + 9);
    EXPECT_EQ(moved.top, placed.top + 6);
    EXPECT_EQ(moved.right - moved.left, placed.right - placed.left);
    EXPECT_EQ(moved.bottom - moved.top, placed.bottom - placed.top);
    EXPECT_TRUE(m_view.Selection().IsObjectSelected(object));
}

TEST_F(DrawObjectsViewTest, TheOutlineRunsBackwardsForNegativeSizes) {
    CWBDrawObj* object = Place(CWBDrawObj::kRectangle, 1, 1, 2, 2);
    HDC recorder = NewRecorder();
    object->DrawOutline(recorder, 10, 6);
    // A size of -10 covers ten pixels ending at the origin's own, from -9 to 0, so the exclusive
    // right bound is 1. The height of -6 gives -5 to 1 likewise.
    object->DrawOutline(recorder, -10, -6);
    const std::vector<RecordedCall> calls = GetRecordedCalls(recorder);
    ASSERT_GE(calls.size(), 2u);
    std::vector<std::string> shapes;
    // Keeps only the outline records of the rectangles, so other calls made while drawing do not
    // disturb the comparison.
    for (const RecordedCall& call : calls)
        if (call.call == "Rectangle" && call.kind == RecordedCall::Kind::Line)
            shapes.push_back(Describe(call.bounds));
    // (0, 0, 10, 6) and (-9, -5, 1, 1), with the pen's pixel around each.
    EXPECT_EQ(shapes,
              (std::vector<std::string>{Describe({-1, -1, 11, 7}), Describe({-10, -6, 2, 2})}));
}

} // namespace

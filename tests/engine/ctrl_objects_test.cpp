// Drawing objects through the control interface layer and the InsertImg and
// SelItem exports.
#include "ctrl_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/book/obj_list.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/iface_objects.h"
#include "engine/view/window_view.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/targets.h"
#include "platform/window/headless_backend.h"

#include <cstdint>
#include <string>

namespace {

// Fixture for tests that need real picture handles. It owns every metafile NewPicture makes; the
// sheets' picture objects only refer to them, so the handles have to outlive those objects.
class CtrlObjectsTest : public CtrlTest {
protected:
    // The base teardown runs first and the metafiles go last, so a picture object that is still
    // around during the base's cleanup doesn't refer to a deleted handle.
    void TearDown() override {
        CtrlTest::TearDown();
        for (HENHMETAFILE picture : m_pictures)
            DeleteEnhMetaFile(picture);
    }
    // Records one rectangle into a metafile held in memory (no file name). The frame counts
    // hundredths of a millimetre, so 1,000 by 500 is 10 mm by 5 mm. CloseEnhMetaFile ends the
    // recording and hands over a handle that must be deleted once; m_pictures keeps it for
    // TearDown, so callers must not delete it.
    HENHMETAFILE NewPicture() {
        const RECT frame{0, 0, 1'000, 500};
        HDC recorder = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
        Rectangle(recorder, 0, 0, 30, 15);
        m_pictures.push_back(CloseEnhMetaFile(recorder));
        return m_pictures.back();
    }
    // InsertImg takes its picture as a long. A pointer can't be cast straight to a narrower
    // integer, hence the step through intptr_t. Where long has 32 bits and pointers 64, the upper
    // half is dropped, so the handle has to fit in the lower one.
    static long AsLong(HENHMETAFILE picture) {
        return static_cast<long>(reinterpret_cast<std::intptr_t>(picture));
    }
    std::vector<HENHMETAFILE> m_pictures;
};

TEST_F(CtrlObjectsTest, ObjCreateMakesOnlyRectangles) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    LONG id = 0;
    ASSERT_EQ(ObjCreate(view, 2, 1.0f, 1.0f, 3.0f, 4.0f, &id), WBERR_NONE);
    // The interface passes ids as LONG while the object list looks them up as WORD, hence the
    // narrowing here and in the other tests.
    CWBDrawObj* object = view->GetSheet()->GetObjList().FindById(static_cast<WORD>(id));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetType(), CWBDrawObj::kRectangle);
    const CWBObjAnchor& a = object->GetAnchor();
    // Coordinates come column first: 1, 1, 3, 4 means column 1, row 1 to column 3, row 4, counted
    // from 0. Swapping the two axes anywhere on the way would show in the last two values.
    EXPECT_EQ((std::vector<LONG>{a.col1, a.row1, a.col2, a.row2}), (std::vector<LONG>{1, 1, 3, 4}));
    for (LONG code : {1, 3, 4, 7, 8, 9, 10, 11, 12, -1}) {
        // A value no object can have: if it is still there after the refusal, the call didn't
        // write its output. Every code but 2 in this list is refused, including 11, which
        // ObjGetType reports for pictures.
        LONG none = -5;
        EXPECT_EQ(ObjCreate(view, code, 1, 1, 2, 2, &none), WBERR_WRONG_OBJECT_TYPE) << code;
        EXPECT_EQ(none, -5);
    }
    EXPECT_EQ(view->GetSheet()->GetObjList().GetCount(), 1);
    // Columns count from 0 here, so 255 is the last one and 256 lies off the sheet. The count
    // checked next shows that no half-made object stays in the list.
    EXPECT_EQ(ObjCreate(view, 2, 1, 1, 256, 2, &id), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(view->GetSheet()->GetObjList().GetCount(), 1);
}

TEST_F(CtrlObjectsTest, InsertImgPlacesPicturesAndSelItemSelectsThem) {
    HWND worksheet = MakeWorksheet();
    CWBWindowView* view = ViewOf(worksheet);
    const long picture = AsLong(NewPicture());
    // The same two corners are given in both orders, lower right first and then upper left first.
    // Both objects must end up with the same anchor, so the export sorts the corners before it
    // stores them.
    const long swapped =
        InsertImg(worksheet, 3.0f, 4.0f, 1.2f, 0.5f, picture, MM_ANISOTROPIC, 1, 1);
    const long straight =
        InsertImg(worksheet, 1.2f, 0.5f, 3.0f, 4.0f, picture, MM_ANISOTROPIC, 1, 1);
    ASSERT_GT(swapped, 0);
    // Ids are positive and the later object gets the larger one, which keeps them apart from the
    // -1 that reports a failure.
    ASSERT_GT(straight, swapped);
    CWBObjList& objects = view->GetSheet()->GetObjList();
    const CWBObjAnchor& a = objects.FindById(static_cast<WORD>(swapped))->GetAnchor();
    const CWBObjAnchor& b = objects.FindById(static_cast<WORD>(straight))->GetAnchor();
    // A position splits into a whole cell and a fraction of it, in 1024ths of a column and 256ths
    // of a row. Column 1.2 gives column 1 and 0.2 * 1024 = 204.8, cut to 204; row 0.5 gives row 0
    // and 0.5 * 256 = 128.
    EXPECT_EQ((std::vector<LONG>{a.col1, a.colFrac1, a.row1, a.rowFrac1, a.col2, a.row2}),
              (std::vector<LONG>{1, 204, 0, 128, 3, 4}));
    EXPECT_EQ((std::vector<LONG>{b.col1, b.colFrac1, b.row1, b.rowFrac1, b.col2, b.row2}),
              (std::vector<LONG>{1, 204, 0, 128, 3, 4}));
    // The cast is unchecked and holds only because this id came from InsertImg, which makes
    // picture objects.
    auto* shown = static_cast<CWBPictureObj*>(objects.FindById(static_cast<WORD>(straight)));
    EXPECT_TRUE(shown->ShowsPicture());
    EXPECT_EQ(shown->GetMapMode(), MM_ANISOTROPIC);

    // Outside the sheet, or over 20 inches at the view's zoom: -1, nothing left.
    EXPECT_EQ(InsertImg(worksheet, 1, 1, 256, 2, picture, MM_ANISOTROPIC, 1, 1), -1);
    // Rows count from 0 as well: 65,535 is the last, so 65,536 is off the sheet.
    EXPECT_EQ(InsertImg(worksheet, 1, 1, 2, 65'536, picture, MM_ANISOTROPIC, 1, 1), -1);
    // Column 255 does exist, so this call passes the sheet's bounds and is refused for its width:
    // 255 columns of default width are more than 20 inches.
    EXPECT_EQ(InsertImg(worksheet, 0, 0, 255, 2, picture, MM_ANISOTROPIC, 1, 1), -1);
    EXPECT_EQ(objects.GetCount(), 2);
    // A window that is no worksheet.
    EXPECT_EQ(InsertImg(m_frame, 1, 1, 2, 2, picture, MM_ANISOTROPIC, 1, 1), -1);

    SelItem(worksheet, swapped);
    ASSERT_EQ(view->Selection().ObjectCount(), 1);
    EXPECT_EQ(view->Selection().ObjectAt(0)->GetId(), swapped);
    // An id that no object has leaves the selection as it was instead of emptying it.
    SelItem(worksheet, 999);
    EXPECT_EQ(view->Selection().ObjectAt(0)->GetId(), swapped);
}

TEST_F(CtrlObjectsTest, TheTwentyInchLimitFollowsTheZoom) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    LONG id = 0;
    // 30 columns of the default width: wider than 20 inches at 400 %, not at 100 %.
    ASSERT_EQ(ObjCreate(view, 2, 0, 0, 30, 1, &id), WBERR_NONE);
    // The limit applies to the size as shown. At 400 % everything is four times as wide, so an
    // area may measure only 5 inches at 100 %. The object made before the zoom stays in the list;
    // only new ones are measured.
    view->SetZoom(400);
    EXPECT_EQ(ObjCreate(view, 2, 0, 0, 30, 1, &id), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(view->GetSheet()->GetObjList().GetCount(), 1);
}

TEST_F(CtrlObjectsTest, WalkingFindingAndTypes) {
    HWND worksheet = MakeWorksheet();
    CWBWindowView* view = ViewOf(worksheet);
    LONG rect = 0;
    ASSERT_EQ(ObjCreate(view, 2, 1, 1, 2, 2, &rect), WBERR_NONE);
    // The picture is made between two rectangles, so the walk below has to cross object types and
    // still give the ids in the order of creation.
    const LONG picture =
        InsertImg(worksheet, 3, 3, 4, 4, AsLong(NewPicture()), MM_ANISOTROPIC, 1, 1);
    LONG third = 0;
    ASSERT_EQ(ObjCreate(view, 2, 5, 5, 6, 6, &third), WBERR_NONE);
    std::vector<LONG> visited;
    LONG id = 0;
    // ObjNextItem takes the current id by value and writes the next one to the same variable. The
    // loop ends on any error, so the check after it makes sure that the end of the list is what
    // stopped it.
    for (WBError e = ObjFirstItem(view, &id); e == WBERR_NONE; e = ObjNextItem(view, id, &id))
        visited.push_back(id);
    EXPECT_EQ(visited, (std::vector<LONG>{rect, picture, third}));
    EXPECT_EQ(ObjNextItem(view, third, &id), WBERR_OBJECT_NOT_EXIST);
    LONG code = 0;
    ASSERT_EQ(ObjGetType(view, picture, &code), WBERR_NONE);
    // Pictures report code 11 although ObjCreate refuses that code; they come from InsertImg or
    // CreatePicture.
    EXPECT_EQ(code, 11);
    ASSERT_EQ(ObjGetType(view, rect, &code), WBERR_NONE);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(ObjGetType(view, 999, &code), WBERR_OBJECT_NOT_EXIST);

    ASSERT_EQ(ObjSetText(view, picture, "Flag"), WBERR_NONE);
    // An object's text also serves as its name. The search ignores case, so "FLAG" finds "Flag",
    // but it needs the whole name, so "Flags" finds nothing.
    ASSERT_EQ(ObjFindByName(view, "FLAG", &id), WBERR_NONE);
    EXPECT_EQ(id, picture);
    EXPECT_EQ(ObjFindByName(view, "Flags", &id), WBERR_OBJECT_NOT_EXIST);

    CWBObjList& objects = view->GetSheet()->GetObjList();
    // Each object is looked up again by id just before it is deleted, so no pointer is kept across
    // a deletion. With the list empty, ObjFirstItem reports the same error as a walk past the end.
    for (LONG each : {rect, picture, third})
        view->GetSheet()->DeleteDrawObject(objects.FindById(static_cast<WORD>(each)));
    EXPECT_EQ(ObjFirstItem(view, &id), WBERR_OBJECT_NOT_EXIST);
}

TEST_F(CtrlObjectsTest, TextsOfAtMost255Bytes) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    LONG id = 0;
    ASSERT_EQ(ObjCreate(view, 2, 1, 1, 2, 2, &id), WBERR_NONE);
    const std::string longest(255, 'x');
    // Object 999 doesn't exist, yet the answer is the length error: the text is measured before
    // the object is looked up.
    EXPECT_EQ(ObjSetText(view, 999, (longest + "x").c_str()), WBERR_LONG_STRING);
    EXPECT_EQ(ObjSetText(view, id, (longest + "x").c_str()), WBERR_LONG_STRING);
    // Book and view each keep a modified mark, and creating the object comes before this. Both are
    // cleared, and the event is enabled only now, so that the one notification counted below
    // belongs to ObjSetText.
    view->GetBook()->ClearModified();
    view->ClearModifiedMark();
    view->SetEventProcess(&TestWindowView::Host);
    view->EnableEvent(WBEVENT_MODIFIED, true);
    ASSERT_EQ(ObjSetText(view, id, longest.c_str()), WBERR_NONE);
    EXPECT_EQ(TestWindowView::HostCount(WBEVENT_MODIFIED), 1);
    TextBuffer buffer;
    ASSERT_EQ(ObjGetText(view, id, buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), longest);
    // Ten bytes can't hold 255 characters and their terminator; the call reports this instead of
    // cutting the text.
    char small[10];
    EXPECT_EQ(ObjGetText(view, id, small, sizeof small), WBERR_BUFFER_TOO_SMALL);
    ASSERT_EQ(ObjSetText(view, id, ""), WBERR_NONE);
    ASSERT_EQ(ObjGetText(view, id, buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), "");
}

TEST_F(CtrlObjectsTest, SelectionToolVisibilityAndLines) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    LONG a = 0;
    LONG b = 0;
    ASSERT_EQ(ObjCreate(view, 2, 1, 1, 2, 2, &a), WBERR_NONE);
    ASSERT_EQ(ObjCreate(view, 2, 3, 3, 4, 4, &b), WBERR_NONE);
    ASSERT_EQ(ObjSelectItem(view, a), WBERR_NONE);
    LONG id = 0;
    ASSERT_EQ(ObjGetSelection(view, 0, &id), WBERR_NONE);
    EXPECT_EQ(id, a);
    // Selected objects are indexed from 0, so with one selected, index 1 is already past the end.
    EXPECT_EQ(ObjGetSelection(view, 1, &id), WBERR_OBJECT_NOT_EXIST);
    // The answer depends on how many objects are selected: no error with one, an error once the
    // second has been added below.
    EXPECT_EQ(ObjectStubCommand(view), WBERR_NONE);
    // ObjAddSelection keeps what is selected, so the count becomes 2.
    ASSERT_EQ(ObjAddSelection(view, b), WBERR_NONE);
    LONG count = 0;
    ASSERT_EQ(ObjSelCount(view, &count), WBERR_NONE);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ObjectStubCommand(view), WBERR_MERGE_WHOLE_AXIS); // 35

    // The line calls take no id; they work on the selected objects. That is why ObjGetLine reports
    // a missing object as soon as the selection is cleared.
    ASSERT_EQ(ObjSetLine(view, 1, RGB(255, 0, 0), 2), WBERR_NONE);
    short style = 0;
    short weight = 0;
    LONG colour = 0;
    ASSERT_EQ(ObjGetLine(view, &style, &colour, &weight), WBERR_NONE);
    EXPECT_EQ(style, 1);
    EXPECT_EQ(weight, 2);
    EXPECT_EQ(static_cast<COLORREF>(colour), RGB(255, 0, 0));
    view->Selection().ClearObjects();
    EXPECT_EQ(ObjGetLine(view, &style, &colour, &weight), WBERR_OBJECT_NOT_EXIST);

    // Visibility goes by id, so it still works with nothing selected. The output starts at 1 so
    // that the 0 read back must have been written by the call.
    ASSERT_EQ(ObjSetVisible(view, a, false), WBERR_NONE);
    int visible = 1;
    ASSERT_EQ(ObjGetVisible(view, a, &visible), WBERR_NONE);
    EXPECT_EQ(visible, 0);

    // The interface's tool code and the view's create kind are numbered differently: code 8 sets
    // kind 9, and GetObjCreateTool turns it back into 8. Code 8 is a tool for drawing by mouse
    // even though ObjCreate refuses it.
    ASSERT_EQ(SetObjCreateTool(view, 8), WBERR_NONE);
    EXPECT_EQ(view->GetCreateKind(), 9);
    ASSERT_EQ(GetObjCreateTool(view, &id), WBERR_NONE);
    EXPECT_EQ(id, 8);
    EXPECT_EQ(SetObjCreateTool(view, 11), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(SetObjCreateTool(view, 5), WBERR_INVALID_PARAMETER);
    // Code 0 puts the tool away; 11 and 5 above are no tools at all.
    ASSERT_EQ(SetObjCreateTool(view, 0), WBERR_NONE);
    EXPECT_EQ(view->GetCreateKind(), 0);
}

TEST_F(CtrlObjectsTest, PicturesTakeOnlyKnownHandles) {
    HWND worksheet = MakeWorksheet();
    CWBWindowView* view = ViewOf(worksheet);
    HENHMETAFILE first = NewPicture();
    HENHMETAFILE second = NewPicture();
    LONG id = 0;
    ASSERT_EQ(CreatePicture(view, 1, 1, 2, 2, &id, first, MM_ANISOTROPIC, 1, 1), WBERR_NONE);
    LONG rect = 0;
    ASSERT_EQ(ObjCreate(view, 2, 3, 3, 4, 4, &rect), WBERR_NONE);
    // The handle is a real metafile, so the only thing wrong is the target: a rectangle can't take
    // a picture.
    EXPECT_EQ(SetPicture(view, rect, second, MM_ANISOTROPIC, 1, 1), WBERR_WRONG_OBJECT_TYPE);
    // The target is right this time, but the handle is a made-up number that no metafile was
    // created with.
    EXPECT_EQ(
        SetPicture(view, id, reinterpret_cast<HENHMETAFILE>(0x7FFF'0002), MM_ANISOTROPIC, 1, 1),
        WBERR_INVALID_PARAMETER);
    ASSERT_EQ(SetPicture(view, id, second, MM_ANISOTROPIC, 2, 3), WBERR_NONE);
    auto* picture =
        static_cast<CWBPictureObj*>(view->GetSheet()->GetObjList().FindById(static_cast<WORD>(id)));
    EXPECT_EQ(picture->GetPicture(), second);
    EXPECT_EQ(picture->GetExtentX(), 2);
    // The replaced handle is still its creator's.
    ENHMETAHEADER header{};
    // GetEnhMetaFileHeader returns 0 for a handle that isn't valid. A nonzero result shows that
    // SetPicture didn't delete the metafile it replaced, so the fixture can still delete it once.
    EXPECT_NE(GetEnhMetaFileHeader(first, sizeof header, &header), 0u);
}

TEST_F(CtrlObjectsTest, AreaToTwipsPassesTheConversionsErrorOn) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    // All outputs start at -7 so that a refused call can be seen to leave them alone.
    LONG left = -7;
    LONG top = -7;
    LONG width = -7;
    LONG height = -7;
    short visible = -7;
    EXPECT_EQ(AreaToTwips(view, 1, 1, 256, 2, &left, &top, &width, &height, &visible),
              WBERR_INVALID_PARAMETER);
    // These are the two areas InsertImg refuses as well: one off the sheet, this one on it but too
    // wide.
    EXPECT_EQ(AreaToTwips(view, 0, 0, 255, 2, &left, &top, &width, &height, &visible),
              WBERR_INVALID_PARAMETER);
    EXPECT_EQ(left, -7);
    ASSERT_EQ(AreaToTwips(view, 1, 1, 2, 2, &left, &top, &width, &height, &visible), WBERR_NONE);
    EXPECT_GT(left, 0);
    EXPECT_GT(width, 0);

    // A view that is initialised but not attached to a worksheet window. Whether it can get a
    // layout decides which answer is expected, so the expected value is worked out at run time.
    CWBWindowView windowless;
    ASSERT_EQ(windowless.InitB(true), WBERR_NONE);
    // Without a layout the entry check answers first.
    EXPECT_EQ(AreaToTwips(&windowless, 1, 1, 2, 2, &left, &top, &width, &height, &visible),
              windowless.EnsureLayout() ? WBERR_NONE : WBERR_NO_WINDOW);
}

TEST_F(CtrlObjectsTest, ThePropertyOperationsAnswer38Or37) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    LONG id = 0;
    ASSERT_EQ(ObjCreate(view, 2, 1, 1, 2, 2, &id), WBERR_NONE);
    LONG out = 0;
    short a = 0;
    TextBuffer buffer;
    // Each operation is tried on an existing rectangle, which has the wrong type for it, and on an
    // id that doesn't exist. LONG{999} gives both list elements one type, which the braced list
    // needs.
    for (LONG target : {id, LONG{999}}) {
        const WBError expected = target == id ? WBERR_WRONG_OBJECT_TYPE : WBERR_OBJECT_NOT_EXIST;
        const WBError answers[] = {
            ObjSetProperty36(view, target, 1),
            ObjGetProperty37(view, target, &out),
            ObjSetProperty38(view, target, 1, 1),
            ObjGetProperty39(view, target, &a, &out, &out),
            ObjCallProperty41(view, target, 1),
            ObjSetProperty42(view, target, 1, "x"),
            ObjGetProperty43(view, target, 1, buffer.data(), buffer.size()),
            ObjSetProperty44(view, target, "x"),
            ObjSetProperty45(view, target, 1, "x"),
            ObjSetProperty46(view, target, 1),
            ObjSetProperty47(view, target, "x"),
            ObjGetProperty48(view, target, buffer.data(), buffer.size()),
            ObjSetProperty49(view, target, "x"),
            ObjGetProperty50(view, target, buffer.data(), buffer.size()),
        };
        // The index in the message tells which operation failed: 0 is ObjSetProperty36, the first
        // in the array.
        for (size_t i = 0; i < std::size(answers); ++i)
            EXPECT_EQ(answers[i], expected) << i << " for " << target;
    }
    // The rectangle still has the wrong type, yet the answer is the cell reference error: the
    // value 0 is refused before the type is looked at.
    EXPECT_EQ(ObjSetProperty38(view, id, 0, 1), WBERR_CELL_REFERENCE);
}

} // namespace

namespace {

// Releases the window from inside the event that the window is just sending, so the code that sent
// it returns into a window that is already gone.
LRESULT CALLBACK ReleaseOnObjectEvent(HWND window, UINT code, WPARAM, LPARAM) {
    if (code == WBEVENT_OBJECT_EVENT)
        ReleaseWS(window);
    return 0;
}

TEST_F(CtrlObjectsTest, AWindowReleasedFromItsOwnButtonEventEndsSafely) {
    HWND worksheet = MakeWorksheet();
    CWBWindowView* view = ViewOf(worksheet);
    LONG id = 0;
    ASSERT_EQ(ObjCreate(view, 2, 1, 1, 3, 3, &id), WBERR_NONE);
    ASSERT_EQ(ObjSetText(view, id, "Go"), WBERR_NONE);
    view->EnableEvent(WBEVENT_OBJECT_EVENT, true);
    SetEventProcess(worksheet, &ReleaseOnObjectEvent);
    view->BringLayoutUpToDate();
    // Marking the object layout as pending makes Relayout place the new object, so that the
    // rectangle worked out next agrees with what the mouse handling will hit.
    view->Screen().SetFlag(ViewInfo::kObjectLayoutPending, true);
    view->Screen().Relayout();
    const RECT r = view->Screen().AnchorToRect(
        view->GetSheet()->GetObjList().FindById(static_cast<WORD>(id))->GetAnchor());
    const LPARAM inside = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessage(worksheet, WM_MOUSEMOVE, 0, inside);
    // No real mouse drives the headless backend, so the key state is set by hand before each
    // button message; code that asks for the state then sees the same as the message says.
    DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, true);
    SendMessage(worksheet, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, false);
    SendMessage(worksheet, WM_LBUTTONUP, 0, inside);
    // The handler ran while SendMessage was still under way. From here the test uses only the
    // window handle and no longer touches the view.
    EXPECT_FALSE(IsWindow(worksheet));
    EXPECT_EQ(InsertImg(worksheet, 1, 1, 2, 2, 0, MM_ANISOTROPIC, 1, 1), -1);
}

} // namespace

namespace {

TEST_F(CtrlObjectsTest, DestroyingTheWindowEndsACreationAndStopsTheDragTimer) {
    HWND worksheet = MakeWorksheet();
    CWBWindowView* view = ViewOf(worksheet);
    view->BringLayoutUpToDate();
    ASSERT_EQ(SetObjCreateTool(view, 2), WBERR_NONE);
    RECT b3{};
    // Row 2, column 1, both from 0, is cell B3. Its middle is well clear of the cell borders and
    // headings.
    view->CellsToPixels(2, 1, 2, 1, &b3);
    const LPARAM at = MAKELPARAM((b3.left + b3.right) / 2, (b3.top + b3.bottom) / 2);
    SendMessage(worksheet, WM_MOUSEMOVE, 0, at);
    DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, true);
    SendMessage(worksheet, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // Only the key state goes back to released; no WM_LBUTTONUP is sent, so the creation stays
    // open. The checks that follow make sure of that: the object is already in the list, flagged
    // as being created, with the timer running.
    DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, false);
    CWBObjList& objects = view->GetSheet()->GetObjList();
    ASSERT_EQ(objects.GetCount(), 1);
    ASSERT_TRUE(objects.GetHead()->HasFlag(CWBDrawObj::kFlagBeingCreated));
    ASSERT_NE(view->GetStateFlags() & CWBView::kStateTimer1, 0);
    // The message is sent directly, so just the window's own handling of it runs, and the view and
    // its list can still be read. The object stays in the list; what ends is its creation flag,
    // the timer and the tool.
    SendMessage(worksheet, WM_DESTROY, 0, 0);
    EXPECT_FALSE(objects.GetHead()->HasFlag(CWBDrawObj::kFlagBeingCreated));
    EXPECT_EQ(view->GetStateFlags() & CWBView::kStateTimer1, 0);
    EXPECT_EQ(view->GetCreateKind(), 0);
}

} // namespace

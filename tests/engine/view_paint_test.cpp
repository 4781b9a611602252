// Painting and invalidation of the windowed view on the headless backend:
// what a paint draws (through the call recorder), what reaches the window's
// update region, what a hidden or windowless view tells its host, and the
// view's step of the idle update.
#include "window_view_support.h"

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/idle_update.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/targets.h"
#include "platform/window/headless_backend.h"

#include <algorithm>

namespace {

// SetDeviceContextMaker takes MakeRecorder and KeepCalls as plain functions that carry no fixture
// pointer, so what they gather lives in function statics. These outlast a test; SetUp and Settle
// empty them.
std::vector<RecordedCall>& PaintCalls() {
    static std::vector<RecordedCall> calls;
    return calls;
}
// Counted apart from the calls, so that a paint that made no DC at all can be told from one that
// made a DC and drew nothing.
int& PaintDCs() {
    static int count = 0;
    return count;
}
// The window is ignored: paints of several windows would end up in one common list.
HDC MakeRecorder(HWND, int width, int height) {
    ++PaintDCs();
    return CreateRecorderDC(width, height);
}
// The calls are read from the DC, so they must be copied out before DeleteDC. They are appended,
// so several paints add up until Settle clears the list.
void KeepCalls(HDC dc) {
    std::vector<RecordedCall> calls = GetRecordedCalls(dc);
    PaintCalls().insert(PaintCalls().end(), calls.begin(), calls.end());
    DeleteDC(dc);
}

// Hooks recorder DCs into the backend every test shares, which is why TearDown has to take them
// out again. The views are locals of the test bodies and are already destroyed by then.
class ViewPaintTest : public WindowViewTest {
protected:
    void SetUp() override {
        WindowViewTest::SetUp();
        PaintCalls().clear();
        PaintDCs() = 0;
        DefaultHeadlessBackend().SetDeviceContextMaker(&MakeRecorder, &KeepCalls);
        // Two records are kept apart in these tests: the log of invalidated rectangles, emptied
        // here, and the window's real update region, which GetUpdateRect asks for.
        DefaultHeadlessBackend().ClearInvalidations();
    }
    void TearDown() override {
        DefaultHeadlessBackend().SetDeviceContextMaker(nullptr, nullptr);
        WindowViewTest::TearDown();
    }
    // A view with a set-up book (or one not set up) in a 400 x 300 window,
    // laid out, painted once and with nothing left to paint.
    HWND Show(CWBWindowView& view, bool setUp = true) {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function returns an HWND.
        EXPECT_EQ(view.InitB(setUp), WBERR_NONE);
        HWND frame = MakeFrame(0, 0, 640, 480);
        HWND window = GiveWindow(view, frame, RECT{0, 0, 400, 300});
        // The first paint happens here, with the recorder in place; Settle then throws its calls
        // away.
        UpdateWindow(window);
        Settle(window);
        return window;
    }
    void Settle(HWND window) {
        // The messages go first, since handling them may paint or invalidate. Only then are the
        // update region, the log and the recorded calls emptied; in another order their traces
        // would show up in the test's own results.
        DefaultHeadlessBackend().PumpMessages();
        ValidateRect(window, nullptr);
        DefaultHeadlessBackend().ClearInvalidations();
        PaintCalls().clear();
        PaintDCs() = 0;
    }
    static int Count(RecordedCall::Kind kind) {
        return static_cast<int>(
            std::count_if(PaintCalls().begin(), PaintCalls().end(),
                          [&](const RecordedCall& c) { return c.kind == kind; }));
    }
    // Matches the complete text of a single recorded call; a text drawn in pieces would not be
    // found.
    static bool HasText(const std::string& text) {
        return std::any_of(PaintCalls().begin(), PaintCalls().end(),
                           [&](const RecordedCall& c) { return c.text == text; });
    }
    static std::vector<RECT> Invalidated(HWND window) {
        return DefaultHeadlessBackend().Invalidations(window);
    }
};

// RECT is a global type, and argument-dependent lookup does not reach into this unnamed namespace,
// so the templates behind EXPECT_EQ would not find this operator. The tests therefore write the
// comparison inside EXPECT_TRUE.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ViewPaintTest, APaintRendersTheCellsOfItsRectangle) {
    CWBWindowView view;
    HWND window = Show(view);
    ASSERT_EQ(view.GetSheet()->EnterCellText(&view, 0, 0, "Hello"), WBERR_NONE);
    // The whole window is invalidated by hand, so the test does not depend on what entering the
    // text invalidates by itself.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_TRUE(HasText("Hello"));
    RECT left{};
    // An empty update region shows that the paint validated the window; otherwise Windows would
    // keep sending WM_PAINT.
    EXPECT_FALSE(GetUpdateRect(window, &left, FALSE));
}

TEST_F(ViewPaintTest, ABookNotSetUpPaintsNothingYetValidates) {
    CWBWindowView view;
    HWND window = Show(view, false);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    // Zero DCs is stronger than an empty call list: the paint did not even ask for one. The update
    // region must be emptied all the same.
    EXPECT_EQ(PaintDCs(), 0);
    EXPECT_TRUE(PaintCalls().empty());
    RECT left{};
    EXPECT_FALSE(GetUpdateRect(window, &left, FALSE));
}

TEST_F(ViewPaintTest, WhilePrintingOnlyTheBackgroundIsPainted) {
    CWBWindowView view;
    HWND window = Show(view);
    ASSERT_EQ(view.GetSheet()->EnterCellText(&view, 0, 0, "Hello"), WBERR_NONE);
    view.SetDisplayFlags(CWBView::kDisplayPrinting);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    // Exactly one call, a fill of the whole 400 x 300 client area, although A1 holds text that a
    // normal paint would draw.
    ASSERT_EQ(PaintCalls().size(), 1u);
    EXPECT_EQ(PaintCalls()[0].kind, RecordedCall::Kind::Fill);
    EXPECT_TRUE(PaintCalls()[0].bounds == (RECT{0, 0, 400, 300}));
}

TEST_F(ViewPaintTest, HiddenAndWindowlessViewsReportToTheHostOrStayStale) {
    TestWindowView windowless;
    ASSERT_EQ(windowless.InitB(true), WBERR_NONE);
    windowless.ListenTo({WBEVENT_INVALIDATE});
    RECT r{1, 2, 3, 4};
    windowless.Invalidate(&r);
    windowless.Invalidate(nullptr);
    ASSERT_EQ(TestWindowView::HostCount(WBEVENT_INVALIDATE), 2);
    // Without a window the host gets a null handle. The lParam tells the two calls apart: non-zero
    // when a rectangle was given, 0 for the whole view.
    EXPECT_EQ(TestWindowView::HostCalls()[0].window, nullptr);
    EXPECT_NE(TestWindowView::HostCalls()[0].lParam, 0);
    EXPECT_EQ(TestWindowView::HostCalls()[1].lParam, 0);

    CWBWindowView hidden;
    HWND window = Show(hidden);
    ShowWindow(window, SW_HIDE);
    // Called after ShowWindow so that the view takes note of its window's hidden state before
    // anything is invalidated.
    hidden.UpdateVisibility();
    DefaultHeadlessBackend().ClearInvalidations();
    // The host's call list is shared by the views and still holds the two calls of the windowless
    // one.
    TestWindowView::HostCalls().clear();
    hidden.SetEventProcess(&TestWindowView::Host);
    hidden.Invalidate(&r); // 1049 is off: stale, nothing queued
    hidden.InvalidateRows(0, 3, false);
    EXPECT_TRUE(TestWindowView::HostCalls().empty());
    EXPECT_TRUE(Invalidated(window).empty());
    // With the event on, the same call reaches the host once, yet the hidden window still gets no
    // invalid rectangle.
    hidden.EnableEvent(WBEVENT_INVALIDATE, true);
    hidden.Invalidate(&r);
    EXPECT_EQ(TestWindowView::HostCount(WBEVENT_INVALIDATE), 1);
    EXPECT_TRUE(Invalidated(window).empty());
}

TEST_F(ViewPaintTest, RowsOutOfSightInvalidateNothingButMarkTheActiveRow) {
    CWBWindowView view;
    HWND window = Show(view);
    // Row 550 is far below the 300-pixel window but inside the rows 500-600 invalidated next.
    ASSERT_EQ(view.Selection().SetRange(CWBRange{550, 0, 550, 0}, CWBCellPos{550, 0}), WBERR_NONE);
    // Cleared after the selection is made, so that marks found below can only come from
    // InvalidateRows.
    view.ClearSelectionMarks();
    DefaultHeadlessBackend().ClearInvalidations();
    view.InvalidateRows(500, 600, false);
    EXPECT_TRUE(Invalidated(window).empty());
    EXPECT_NE(view.GetSelectionMarks(), 0);

    // Rows in sight: their band, 3 pixels wider each way.
    view.ClearSelectionMarks();
    RECT cells{};
    ASSERT_EQ(view.CellsToPixels(2, 0, 3, 0, &cells), 1);
    view.InvalidateRows(2, 3, false);
    ASSERT_EQ(Invalidated(window).size(), 1u);
    const RECT band = Invalidated(window)[0];
    // CellsToPixels gives an inclusive bottom: one more pixel makes it exclusive and three widen
    // it, hence + 4 below against - 3 above. The band starts at the window's left edge, not at the
    // first cell.
    EXPECT_EQ(band.top, cells.top - 3);
    EXPECT_EQ(band.bottom, cells.bottom + 4);
    EXPECT_EQ(band.left, 0);
    // The active row is still 550, outside rows 2-3, so nothing is marked this time.
    EXPECT_EQ(view.GetSelectionMarks(), 0);
}

TEST_F(ViewPaintTest, ARangeInvalidatesItsCellsOrTheWholeViewWhileALayoutIsPending) {
    CWBWindowView view;
    HWND window = Show(view);
    RECT cells{};
    ASSERT_EQ(view.CellsToPixels(1, 1, 2, 2, &cells), 1);
    view.InvalidateRange(CWBRange{1, 1, 2, 2});
    ASSERT_EQ(Invalidated(window).size(), 1u);
    // The cells and their grid lines; the boundaries before them (left and
    // top of CellsToPixels) belong to the neighbours.
    EXPECT_TRUE(Invalidated(window)[0] ==
                (RECT{cells.left + 1, cells.top + 1, cells.right + 1, cells.bottom + 1}));

    DefaultHeadlessBackend().ClearInvalidations();
    view.Screen().Rows().ScrollTo(40); // a scroll not yet laid out
    // The pixel positions of the cells are out of date until the pending scroll is laid out, so
    // the same range now invalidates the whole client area.
    view.InvalidateRange(CWBRange{1, 1, 2, 2});
    ASSERT_EQ(Invalidated(window).size(), 1u);
    EXPECT_TRUE(Invalidated(window)[0] == (RECT{0, 0, 400, 300}));
}

TEST_F(ViewPaintTest, ARangeOverFrozenRowsInvalidatesEachPaneAndTheBandAtTheirEdge) {
    CWBWindowView view;
    HWND window = Show(view);
    // Rows 0-2 are frozen and row 10 leads the scrolling pane, so rows 3-9 are not on the screen
    // and add no rectangle of their own.
    view.SetFrozenRows(0, 3);
    view.SetTopRow(10);
    view.BringLayoutUpToDate();
    Settle(window);
    RECT frozen{}, scrolled{};
    ASSERT_NE(view.CellsToPixels(1, 1, 2, 1, &frozen), 0);
    ASSERT_NE(view.CellsToPixels(10, 1, 12, 1, &scrolled), 0);
    ASSERT_EQ(scrolled.top, frozen.bottom); // the frozen part's end line

    // Rows 1-12: 1-2 in the frozen pane down to its end line; 10-12 in the
    // scrolling pane from 2 pixels above it, where row 9's borders reach.
    view.InvalidateRange(CWBRange{1, 1, 12, 1});
    const std::vector<RECT> rects = Invalidated(window);
    ASSERT_EQ(rects.size(), 2u);
    // The scrolling pane's part comes first. A plain range would start at scrolled.top + 1; 2
    // pixels higher gives scrolled.top - 1, which crosses the line shared with the frozen pane.
    EXPECT_TRUE(rects[0] == (RECT{scrolled.left + 1, scrolled.top - 1, scrolled.right + 1,
                                  scrolled.bottom + 1}));
    EXPECT_TRUE(rects[1] ==
                (RECT{frozen.left + 1, frozen.top + 1, frozen.right + 1, frozen.bottom + 1}));
}

TEST_F(ViewPaintTest, RepaintingOffKeepsTheWindowValidAndOnRepaintsItWhole) {
    CWBWindowView view;
    HWND window = Show(view);
    view.SetRepaint(false);
    view.InvalidateRange(CWBRange{1, 1, 2, 2});
    view.Invalidate(nullptr);
    // While repainting is off both calls are swallowed. They are not replayed one by one later:
    // switching it on gives a single rectangle over the whole client area.
    EXPECT_TRUE(Invalidated(window).empty());
    view.SetRepaint(true);
    ASSERT_EQ(Invalidated(window).size(), 1u);
    EXPECT_TRUE(Invalidated(window)[0] == (RECT{0, 0, 400, 300}));
}

TEST_F(ViewPaintTest, ARemovedObjectLeavesTheLayoutAndTheSelection) {
    CWBWindowView view;
    HWND window = Show(view);
    CWBDrawObj* object = nullptr;
    ASSERT_EQ(view.GetSheet()->InsertDrawObject(&view, CWBDrawObj::kRectangle, 1.0f, 1.0f, 3.0f,
                                                3.0f, &object),
              WBERR_NONE);
    view.Selection().SelectObject(object);
    // Marks the objects' layout as due, so that the Relayout below takes in the new object.
    view.Screen().SetFlag(ViewInfo::kObjectLayoutPending, true);
    view.Screen().Relayout();
    // Reads the list afresh on each call. Finding one node before the update proves that the zero
    // afterwards is the work of UpdateObject.
    auto nodes = [&] {
        return std::count_if(view.Screen().LaidOutObjects().begin(),
                             view.Screen().LaidOutObjects().end(),
                             [&](const auto& node) { return node->object == object; });
    };
    ASSERT_EQ(nodes(), 1);
    DefaultHeadlessBackend().ClearInvalidations();

    view.UpdateObject(object, false, true);
    EXPECT_EQ(nodes(), 0);
    EXPECT_EQ(view.Selection().ObjectCount(), 0);
    EXPECT_EQ(Invalidated(window).size(), 1u);
}

TEST_F(ViewPaintTest, AMetafileGetsTheWholeSheetAreaScaledOntoItsTarget) {
    CWBWindowView view;
    Show(view);
    const RECT target{10, 20, 210, 170}; // half the view's 400 x 300
    // A 5 x 5 rectangle passed as the last argument. The bounds checked below span the full
    // target, so it does not limit what the metafile receives.
    const RECT tiny{10, 20, 15, 25};
    HDC meta = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(view.PaintToDC(meta, 0, &target, &tiny), 0);
    // Closing turns the DC into a picture handle, which the test owns and deletes once the header
    // has been copied out.
    HENHMETAFILE picture = CloseEnhMetaFile(meta);
    ASSERT_NE(picture, nullptr);
    ENHMETAHEADER header{};
    ASSERT_NE(GetEnhMetaFileHeader(picture, sizeof(header), &header), 0u);
    DeleteEnhMetaFile(picture);
    // 400 x 300 at half size is 200 x 150, exactly the target. The checks allow a pixel or two
    // inside its edges but nothing beyond right 210 or bottom 170.
    EXPECT_LE(header.rclBounds.left, target.left + 1);
    EXPECT_LE(header.rclBounds.top, target.top + 1);
    EXPECT_GE(header.rclBounds.right, target.right - 2);
    EXPECT_GE(header.rclBounds.bottom, target.bottom - 2);
    EXPECT_LE(header.rclBounds.right, target.right);
    EXPECT_LE(header.rclBounds.bottom, target.bottom);

    // Any other DC gets the view unscaled at the target's corner.
    HDC recorder = CreateRecorderDC(400, 300);
    EXPECT_EQ(view.PaintToDC(recorder, 0, &target, &tiny), 0);
    const std::vector<RecordedCall> calls = GetRecordedCalls(recorder);
    DeleteDC(recorder);
    ASSERT_FALSE(calls.empty());
    // Drawing starts no more than a pixel outside the target's corner (10, 20), and no call begins
    // at or beyond x = 210, the target's right edge.
    for (const RecordedCall& call : calls) {
        EXPECT_GE(call.bounds.left, target.left - 1) << call.call;
        EXPECT_GE(call.bounds.top, target.top - 1) << call.call;
        EXPECT_LT(call.bounds.left, target.left + 200) << call.call;
    }
}

TEST_F(ViewPaintTest, TheIdleStepReportsALayoutChangeOnceAndRecalculates) {
    TestWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    view.ListenTo({WBEVENT_LAYOUT_CHANGED});
    view.SetStateFlags(CWBView::kStateLayoutChanged);
    CWBSheet* sheet = view.GetSheet();
    // B1 is entered before the A1 it refers to, so the second entry leaves a formula to
    // recalculate.
    ASSERT_EQ(sheet->EnterCellText(&view, 0, 1, "=A1+1"), WBERR_NONE);
    ASSERT_EQ(sheet->EnterCellText(&view, 0, 0, "4"), WBERR_NONE);
    // While a view holds the capture for a drag nothing is recalculated.
    CWBWindowView::SetCaptureView(&view);
    view.IdleUpdate();
    EXPECT_TRUE(view.GetBook()->HasFlags(CWBBook::kRecalcPending));
    CWBWindowView::SetCaptureView(nullptr);
    view.IdleUpdate();
    EXPECT_FALSE(view.GetBook()->HasFlags(CWBBook::kRecalcPending));
    // The count covers both idle steps: the state flag set above leads to one report, not one a
    // step.
    EXPECT_EQ(TestWindowView::HostCount(WBEVENT_LAYOUT_CHANGED), 1);
}

} // namespace

// Scrolling the view's axes (scroll-bar codes, wheel, automatic scrolling),
// the scroll bars, the division of the client area, the sheet tabs,
// panning and the keys, on the headless backend.
#include "window_view_support.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/ws_app.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/targets.h"
#include "platform/window/headless_backend.h"

#include <algorithm>

namespace {

constexpr int kBar = 17; // the scroll bars' size on both backends

class ViewScrollTest : public WindowViewTest {
protected:
    void TearDown() override {
        // Key states belong to the shared backend. Clearing them here also covers a test that
        // stopped at a failed assertion with a key still down.
        DefaultHeadlessBackend().ClearKeyStates();
        WindowViewTest::TearDown();
    }
    // A view with a set-up book in a window of the given size, laid out with
    // its scroll bars.
    HWND Show(CWBWindowView& view, int width = 400, int height = 300) {
        EXPECT_EQ(view.InitB(true), WBERR_NONE);
        HWND frame = MakeFrame(0, 0, 800, 600);
        HWND window = GiveWindow(view, frame, RECT{0, 0, width, height});
        // Lays out at once instead of waiting for the messages. The window is not validated here,
        // so a test that looks at the update region has to do that itself.
        view.BringLayoutUpToDate();
        DefaultHeadlessBackend().PumpMessages();
        DefaultHeadlessBackend().ClearInvalidations();
        return window;
    }
    static AxisInfo& Rows(CWBWindowView& view) { return view.Screen().Rows(); }
    static AxisInfo& Columns(CWBWindowView& view) { return view.Screen().Columns(); }
    // A scroll made with false as its last argument takes effect on the axis only at the next
    // layout, so the tests relayout before they read FirstScrolled.
    static void Relayout(CWBWindowView& view) { view.Screen().Relayout(); }
};

TEST_F(ViewScrollTest, TheThumbScalesItsPositionOverTheRange) {
    CWBWindowView view;
    Show(view);
    AxisInfo& rows = Rows(view);
    // The results below run up to 1'000, so the axis has to reach that far.
    ASSERT_GE(rows.ReportedMax(), 1'000);
    // Code 4 is SB_THUMBPOSITION, and the position runs from 0 to 200 over the range given. For 10
    // to 1'000, position 100 is half way: 10 + 990 / 2 = 505.
    EXPECT_EQ(rows.Scroll(4, 200, 0, 1'000, false), 1'000);
    EXPECT_EQ(rows.Scroll(4, 0, 0, 1'000, false), 0);
    EXPECT_EQ(rows.Scroll(4, 100, 10, 1'000, false), 505);
    EXPECT_EQ(rows.Scroll(5, 100, 0, 1'000, false), -1); // thumb tracking: nothing
}

TEST_F(ViewScrollTest, OneNotchScrollsThreeRowsAndPartNotchesWait) {
    CWBWindowView view;
    Show(view);
    AxisInfo& rows = Rows(view);
    // A notch is 120 units and the last argument is the rows per notch, so one row costs 40 units.
    // A negative delta scrolls forward.
    ASSERT_TRUE(rows.Wheel(-120, 0, 65'535, false, 3));
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled(), 3);
    // A third of a notch is one row; less waits in the accumulator.
    EXPECT_TRUE(rows.Wheel(-40, 0, 65'535, false, 3));
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled(), 4);
    // 20 + 19 = 39 units are one short of a row, so both calls return false; the single unit that
    // follows completes the 40.
    EXPECT_FALSE(rows.Wheel(-20, 0, 65'535, false, 3));
    EXPECT_FALSE(rows.Wheel(-19, 0, 65'535, false, 3));
    EXPECT_TRUE(rows.Wheel(-1, 0, 65'535, false, 3));
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled(), 5);
    // A whole notch back: 5 - 3 = 2.
    EXPECT_TRUE(rows.Wheel(120, 0, 65'535, false, 3));
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled(), 2);
}

TEST_F(ViewScrollTest, TheWheelScrollsThroughTheView) {
    CWBWindowView view;
    HWND window = Show(view);
    // The delta is the signed high word of wParam, so -120 is cast to WORD first. The view adds
    // the rows per notch itself, here 3.
    SendMessage(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    view.BringLayoutUpToDate();
    EXPECT_EQ(Rows(view).FirstScrolled(), 3);
}

TEST_F(ViewScrollTest, AWindowOfTwoRowsPagesOnEveryNotch) {
    CWBWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    HWND frame = MakeFrame(0, 0, 800, 600);
    // 2 * 17 + 17 + 2 = 53 pixels, of which the horizontal scroll bar takes its share.
    GiveWindow(view, frame, RECT{0, 0, 300, 2 * 17 + kBar + 2});
    view.BringLayoutUpToDate();
    AxisInfo& rows = Rows(view);
    // The premise of the test: three rows on from the top would lie past the last row laid out,
    // and rows would go by unseen.
    ASSERT_LT(rows.LastLaidOut() - rows.FirstScrolled(), 3);
    // The first row not in full view. It has to be read before the scroll, and it is where a page
    // forward should put the top.
    const LONG next = rows.LastFullyVisible() + 1;
    rows.Wheel(-120, 0, 65'535, false, 3);
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled(), next);
}

TEST_F(ViewScrollTest, DraggingBeyondTheWindowScrollsAtTheDistancesSpeed) {
    CWBWindowView view;
    Show(view);
    AxisInfo& rows = Rows(view);
    // 12 pixels below: one row now (the accumulator starts at a whole
    // step), then one every ten messages.
    EXPECT_TRUE(rows.AutoScroll(0, 12, 0, 65'535, false));
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled(), 1);
    // In tenths of a row: the accumulator starts at 10, the first message makes 11 and one row
    // uses 10, leaving 1. Eight more messages reach 9, and the ninth reaches 10 and scrolls.
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(rows.AutoScroll(0, 12, 0, 65'535, false)) << i;
    EXPECT_TRUE(rows.AutoScroll(0, 12, 0, 65'535, false));
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled(), 2);

    // 300 pixels below: 1,960 tenths a message.
    rows.AutoScroll(0, 300, 0, 65'535, false);
    Relayout(view);
    const LONG before = rows.FirstScrolled();
    rows.AutoScroll(0, 300, 0, 65'535, false);
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled() - before, 196);
    // 1 stands for forward, here downwards. The automatic scroll also leaves its mark in the
    // display flags of the view.
    EXPECT_EQ(rows.AutoDirection(), 1);
    EXPECT_NE(view.GetDisplayFlags() & CWBView::kDisplayPanMoved, 0);
}

TEST_F(ViewScrollTest, LineForwardShowsAPartlyVisibleRowWholeAndAtTheEndSkipsHiddenRows) {
    CWBWindowView view;
    Show(view);
    AxisInfo& rows = Rows(view);
    // The row cut off by the lower edge: laid out, but not fully visible. The assertion makes sure
    // this window size produces one.
    const LONG partly = rows.LastFullyVisible() + 1;
    ASSERT_EQ(rows.LastLaidOut(), partly);
    // Code 1 is SB_LINEDOWN. One row gone from the top gives enough room to show the cut row
    // whole.
    rows.Scroll(1, 0, 0, 65'535, false);
    Relayout(view);
    EXPECT_EQ(rows.LastFullyVisible(), partly);
    EXPECT_EQ(rows.FirstScrolled(), 1);

    // The last allowed row in full view: the top moves past hidden rows.
    CWBSheet* sheet = view.GetSheet();
    // Size 0 hides row 2, the one right after the current top row 1.
    sheet->GetRowInfo().SetSize(sheet, 2, 2, 0, false, false);
    // Makes the last row in full view the last allowed one, so a line forward has no further row
    // to bring in at the bottom.
    rows.SetMaxIndex(rows.LastFullyVisible());
    rows.ReportMaxChange();
    Relayout(view);
    ASSERT_EQ(rows.LastFullyVisible(), rows.MaxAllowed());
    rows.Scroll(1, 0, 0, 65'535, false);
    Relayout(view);
    // From top row 1 the next row that can be seen is 3. Stopping at the hidden row 2 would change
    // nothing on the screen.
    EXPECT_EQ(rows.FirstScrolled(), 3);
}

TEST_F(ViewScrollTest, PagesAndEndsMoveByTheLayout) {
    CWBWindowView view;
    Show(view);
    AxisInfo& rows = Rows(view);
    const LONG partly = rows.LastFullyVisible() + 1;
    rows.Scroll(3, 0, 0, 65'535, false);
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled(), partly); // the partly visible row on top
    // Code 2 pages back: the row just above the old top becomes the last one in full view, so
    // paging forward and back skips no row.
    rows.Scroll(2, 0, 0, 65'535, false);
    Relayout(view);
    EXPECT_EQ(rows.LastFullyVisible(), partly - 1);
    // Code 7 goes to the end and puts the last allowed row at the top of the window, not at its
    // bottom. Code 6 returns to the start.
    rows.Scroll(7, 0, 0, 65'535, false);
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled(), rows.MaxAllowed());
    rows.Scroll(6, 0, 0, 65'535, false);
    Relayout(view);
    EXPECT_EQ(rows.FirstScrolled(), 0);
}

TEST_F(ViewScrollTest, TheClientAreaSharesOutBarsAndTabs) {
    CWBWindowView view;
    Show(view);
    EXPECT_TRUE(view.VerticalBar().IsShown());
    EXPECT_TRUE(view.HorizontalBar().IsShown());
    // The bars overlap the sheet area's edge by a pixel: 400 - 17 + 1 = 384 wide and 300 - 17 + 1
    // = 284 high.
    EXPECT_TRUE(RectsEqual(view.SheetArea(), (RECT{0, 0, 400 - kBar + 1, 300 - kBar + 1})));
    EXPECT_TRUE(RectsEqual(view.Screen().SheetArea(), view.SheetArea()));
    // 17 pixels wide from 384 to 401, so the outer border falls one pixel outside the window, as
    // it does at the top (-1). The bottom, 285, overlaps the horizontal bar by one pixel.
    EXPECT_TRUE(RectsEqual(view.VerticalBar().Rect(), (RECT{384, -1, 401, 285})));
    EXPECT_TRUE(RectsEqual(view.HorizontalBar().Rect(), (RECT{-1, 284, 385, 301})));

    // Tabs beside the bar: 60 % of the sheet area's width, less the splitter.
    view.BookWindow().tabMode = 1;
    view.BookWindow().tabRatio = 600;
    view.RequestRelayout();
    view.BringLayoutUpToDate();
    const LONG width = view.SheetArea().right - view.SheetArea().left;
    // The ratio is in thousandths, + 500 rounds to the nearest pixel and 4 is the splitter's
    // width. For a width of 384: 230'900 / 1000 = 230, less 4 gives 226.
    const LONG g = (600 * width + 500) / 1000 - 4;
    // The tab-scroll bar comes first and takes two button widths, 34 pixels. Strip, splitter and
    // horizontal bar then follow without a gap.
    EXPECT_EQ(view.TabStrip().left, 2 * kBar);
    EXPECT_EQ(view.TabStrip().right, g);
    EXPECT_TRUE(RectsEqual(view.Splitter(), (RECT{g, 284, g + 4, 300})));
    EXPECT_EQ(view.HorizontalBar().Rect().left, g + 4);
    ASSERT_NE(view.TabScrollBar(), nullptr);
    ASSERT_FALSE(view.Tabs().empty());
    EXPECT_EQ(view.Tabs()[0].left, 2 * kBar);
    EXPECT_EQ(view.Tabs()[0].sheet, 0);

    // Without the horizontal bar the tabs take the whole width.
    view.SheetWindow().hScrollMode = CWBSheetWindow::kScrollHidden;
    view.RequestUpdate(false);
    view.BringLayoutUpToDate();
    EXPECT_FALSE(view.HorizontalBar().IsShown());
    // The splitter's 4 pixels stay reserved even with no bar beside it.
    EXPECT_EQ(view.TabStrip().right, view.SheetArea().right - view.SheetArea().left - 4);
}

TEST_F(ViewScrollTest, ANarrowStripShrinksTheTabScrollBar) {
    CWBWindowView view;
    view.BookWindow().tabMode = 1;
    Show(view, 60, 200);
    view.BookWindow().tabMode = 1;
    view.BookWindow().tabRatio = 300;
    view.RequestRelayout();
    view.BringLayoutUpToDate();
    const LONG width = view.SheetArea().right - view.SheetArea().left;
    // With a sheet area 60 - 17 + 1 = 44 pixels wide this is 13'700 / 1000 = 13, less 4 = 9, well
    // below the 34 the tab-scroll bar normally takes.
    const LONG g = (300 * width + 500) / 1000 - 4;
    ASSERT_LT(g, 2 * kBar);
    // The strip is empty, its left and right both at g. What room there is goes to the tab-scroll
    // bar, which is one pixel wider than g.
    EXPECT_EQ(view.TabStrip().left, g);
    EXPECT_EQ(view.TabStrip().right, g);
    EXPECT_EQ(DefaultHeadlessBackend().NativeWindowRect(view.TabScrollBar()).right -
                  DefaultHeadlessBackend().NativeWindowRect(view.TabScrollBar()).left,
              g + 1);
}

TEST_F(ViewScrollTest, TheFirstVisibleTabStaysWithinTheSheets) {
    CWBWindowView view;
    Show(view);
    ASSERT_EQ(view.GetBook()->SetSheetCount(3), WBERR_NONE);
    view.SetFirstVisibleTab(2);
    EXPECT_EQ(view.BookWindow().firstVisibleTab, 2);
    view.SetFirstVisibleTab(3);
    // Sheets run from 0 to 2. Staying at 2 after -1 shows that a bad index is ignored; clamping
    // would have led to 0.
    view.SetFirstVisibleTab(-1);
    EXPECT_EQ(view.BookWindow().firstVisibleTab, 2);
}

TEST_F(ViewScrollTest, AnAutomaticBarFollowsTheScrollAndWaitsForTheButton) {
    CWBWindowView view;
    Show(view);
    view.SetActive(true);
    view.SheetWindow().vScrollMode = CWBSheetWindow::kScrollAuto;
    AxisInfo& rows = Rows(view);
    // Everything fits: the automatic bar goes.
    rows.SetMaxIndex(3);
    view.RequestUpdate(true);
    view.BringLayoutUpToDate();
    EXPECT_FALSE(view.VerticalBar().IsShown());

    // More rows than fit: it is wanted, but waits while the left button is
    // down.
    rows.SetMaxIndex(1'000);
    DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, true);
    view.RequestUpdate(true);
    // Called directly, so the bars are brought in line while the button counts as down; the new
    // range alone must not make the bar appear.
    view.SyncScrollBars();
    EXPECT_FALSE(view.VerticalBar().IsShown());
    DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, false);
    // The button's release sends no message here, so an update is requested to let the bar catch
    // up.
    view.RequestUpdate(false);
    view.BringLayoutUpToDate();
    EXPECT_TRUE(view.VerticalBar().IsShown());
}

TEST_F(ViewScrollTest, ScrollBarMessagesScrollAndReport1035) {
    CWBWindowView view;
    Show(view);
    // This is a plain view, not the test subclass, so the host procedure and the event are set up
    // by hand.
    view.SetEventProcess(&TestWindowView::Host);
    view.EnableEvent(WBEVENT_SCROLL, true);
    // An lParam of 0 means the scroll message comes from the window's own bars, not from a
    // control.
    SendMessage(view.m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    view.BringLayoutUpToDate();
    EXPECT_EQ(Rows(view).FirstScrolled(), 1);
    SendMessage(view.m_hWnd, WM_HSCROLL, SB_PAGEDOWN, 0);
    view.BringLayoutUpToDate();
    EXPECT_GT(Columns(view).FirstScrolled(), 1);
    EXPECT_EQ(TestWindowView::HostCount(WBEVENT_SCROLL), 2);

    // The tab-scroll bar's arrows move the tabs, and report too.
    view.BookWindow().tabMode = 1;
    ASSERT_EQ(view.GetBook()->SetSheetCount(3), WBERR_NONE);
    view.RequestRelayout();
    view.BringLayoutUpToDate();
    // The control's handle in lParam is what sets this message apart from a horizontal scroll of
    // the sheet. Three sheets give the tabs somewhere to go.
    SendMessage(view.m_hWnd, WM_HSCROLL, SB_LINEDOWN,
                reinterpret_cast<LPARAM>(view.TabScrollBar()));
    EXPECT_EQ(view.BookWindow().firstVisibleTab, 1);
    EXPECT_EQ(TestWindowView::HostCount(WBEVENT_SCROLL), 3);
}

TEST_F(ViewScrollTest, ALineScrollMovesPixelsAndPaintsOnlyTheUncoveredStrip) {
    CWBWindowView view;
    HWND window = Show(view);
    // Show does not paint, so the window is validated first; otherwise the update region would
    // still hold its initial area.
    ValidateRect(window, nullptr);
    // First and last pixel are both part of the row, hence + 1.
    const LONG rowHeight = Rows(view).GetItem(0).last - Rows(view).GetItem(0).first + 1;
    // With true as the last argument the scroll is laid out and painted within the call, so no
    // Relayout follows.
    Rows(view).Scroll(1, 0, 0, 65'535, true);
    EXPECT_EQ(Rows(view).FirstScrolled(), 1);
    // Painted at once: nothing is left to paint.
    RECT left{};
    EXPECT_FALSE(GetUpdateRect(window, &left, FALSE));
    // The log still has the rectangles that were already painted. None may be higher than one row
    // plus 2 pixels; a full repaint would show up as a rectangle of about the window's height.
    const std::vector<RECT> invalid = DefaultHeadlessBackend().Invalidations(window);
    ASSERT_FALSE(invalid.empty());
    for (const RECT& r : invalid)
        EXPECT_LE(r.bottom - r.top, rowHeight + 2) << r.top << " " << r.bottom;
}

TEST_F(ViewScrollTest, ScrollingBothAxesRepaintsTheHeadingBands) {
    CWBWindowView view;
    HWND window = Show(view);
    RECT area{50, 40, 300, 250};
    // The contents move 20 pixels left and 17 up inside the area. That uncovers x 280-300 at the
    // right and y 233-250 at the bottom.
    view.ScrollPixels(-20, -17, &area);
    const std::vector<RECT> invalid = DefaultHeadlessBackend().Invalidations(window);
    auto has = [&](RECT r) {
        return std::any_of(invalid.begin(), invalid.end(),
                           [&](const RECT& i) { return RectsEqual(i, r); });
    };
    EXPECT_TRUE(has(RECT{280, 40, 300, 250}));
    EXPECT_TRUE(has(RECT{50, 233, 300, 250}));
    // The bands left of and above the area are not moved with it, yet their headings must match
    // the new columns and rows, so both are repainted.
    EXPECT_TRUE(has(RECT{0, 40, 50, 250}));
    EXPECT_TRUE(has(RECT{50, 0, 300, 40}));
}

TEST_F(ViewScrollTest, WithBothBarsOffNoPanAndNoWheel) {
    CWBWindowView view;
    HWND window = Show(view);
    // The modes are changed without asking for an update: the handlers have to look at the modes
    // themselves, not at which bars are on the screen.
    view.SheetWindow().hScrollMode = CWBSheetWindow::kScrollHidden;
    view.SheetWindow().vScrollMode = CWBSheetWindow::kScrollHidden;
    SendMessage(window, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(100, 100));
    EXPECT_FALSE(view.IsPanning());
    SendMessage(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    view.BringLayoutUpToDate();
    EXPECT_EQ(Rows(view).FirstScrolled(), 0);
}

TEST_F(ViewScrollTest, PanningStartsWithTheMiddleButtonAndEndsOnAKeyOrAnotherButton) {
    CWBWindowView view;
    HWND window = Show(view);
    SendMessage(window, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(100, 120));
    ASSERT_TRUE(view.IsPanning());
    EXPECT_EQ(GetCapture(), window);
    // 13 is the cursor for panning on both axes with no step made yet.
    EXPECT_EQ(view.PanCursorKind(), 13);
    // A middle release before any pan step keeps pan mode.
    SendMessage(window, WM_MBUTTONUP, 0, MAKELPARAM(100, 120));
    EXPECT_TRUE(view.IsPanning());

    // The icon is drawn with its corner at the origin - 11.
    HDC recorder = CreateRecorderDC(400, 300);
    view.DrawPanIcon(recorder);
    const std::vector<RecordedCall> calls = GetRecordedCalls(recorder);
    DeleteDC(recorder);
    ASSERT_FALSE(calls.empty());
    const RECT icon = calls[0].bounds;
    // Left and right add up to twice the centre, so the icon is centred on the point where the
    // button went down, whatever its exact size.
    EXPECT_EQ(icon.left + icon.right, 2 * 100);
    EXPECT_EQ(icon.top + icon.bottom, 2 * 120);
    EXPECT_LE(icon.left, 100 - 11);
    EXPECT_GE(icon.left, 100 - 12);

    // The key goes through PreTranslate, not the window procedure. True means it was used up: it
    // ends the pan and is not passed on as an ordinary arrow key.
    MSG key{window, WM_KEYDOWN, VK_DOWN, 1, 0, {}};
    EXPECT_TRUE(view.PreTranslate(&key));
    EXPECT_FALSE(view.IsPanning());
    EXPECT_EQ(GetCapture(), nullptr);

    SendMessage(window, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(100, 120));
    ASSERT_TRUE(view.IsPanning());
    // The right button ends panning wherever it is pressed, here far from the pan's origin.
    SendMessage(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    EXPECT_FALSE(view.IsPanning());
}

TEST_F(ViewScrollTest, PanCursorsShowTheDirectionOfTheLastStep) {
    CWBWindowView view;
    Show(view);
    struct Case {
        WORD hMode, vMode;
        int dx, dy;
        int kind;
    };
    // Kinds 9 to 12 are up, down, left and right. At rest 13 stands for both axes, 14 for the
    // horizontal alone and 15 for the vertical alone. Up and left together give 11, the same as
    // left alone.
    const Case cases[] = {
        {1, 1, 0, -300, 9}, {1, 1, 0, 300, 10}, {1, 1, -400, 0, 11}, {1, 1, 400, 0, 12},
        {1, 1, 0, 0, 13},   {1, 0, 0, 0, 14},   {0, 1, 0, 0, 15},    {1, 1, -400, -300, 11},
    };
    for (const Case& c : cases) {
        view.SheetWindow().hScrollMode = c.hMode;
        view.SheetWindow().vScrollMode = c.vMode;
        // Each case starts away from the edges, since at row 0 or column 0 a step up or left would
        // have nowhere to go.
        Rows(view).ScrollTo(500);
        Columns(view).ScrollTo(100);
        Relayout(view);
        // Both axes are given both distances, as for one pointer position; the case with 0, 0
        // makes no step on either.
        Rows(view).AutoScroll(c.dx, c.dy, 0, 65'535, false);
        Columns(view).AutoScroll(c.dx, c.dy, 0, 255, false);
        EXPECT_EQ(view.PanCursorKind(), c.kind) << c.dx << "," << c.dy;
    }
}

TEST_F(ViewScrollTest, ArrowsScrollOnlyUnderScrollLock) {
    CWBWindowView view;
    HWND window = Show(view);
    const CWBCellPos active = view.GetActiveCell();
    SendMessage(window, WM_KEYDOWN, VK_DOWN, 1);
    SendMessage(window, WM_KEYDOWN, VK_RIGHT, 1);
    view.BringLayoutUpToDate();
    EXPECT_EQ(Rows(view).FirstScrolled(), 0);
    EXPECT_EQ(Columns(view).FirstScrolled(), 0);
    EXPECT_EQ(view.GetActiveCell(), active);

    // Scroll Lock counts by its toggled state, not by being held down: false is the key's
    // position, true the toggle.
    DefaultHeadlessBackend().SetKeyState(VK_SCROLL, false, true);
    SendMessage(window, WM_KEYDOWN, VK_DOWN, 1);
    view.BringLayoutUpToDate();
    EXPECT_EQ(Rows(view).FirstScrolled(), 1);
    EXPECT_EQ(view.GetActiveCell(), active);

    // Without option A bit 15 the arrows do nothing, Scroll Lock or not.
    view.SheetWindow().optionsA &= static_cast<WORD>(~(1u << 15));
    // Scroll Lock is still on, so staying at row 1 is due to the cleared option alone.
    SendMessage(window, WM_KEYDOWN, VK_DOWN, 1);
    view.BringLayoutUpToDate();
    EXPECT_EQ(Rows(view).FirstScrolled(), 1);
}

TEST_F(ViewScrollTest, PageDownScrollsAPageAndRepaintsOnlyWhenTheCellsAreInteractive) {
    CWBWindowView view;
    HWND window = Show(view);
    view.SheetWindow().optionsA &= static_cast<WORD>(~(1u << 12));
    // Leaves something to paint, so the update region tells whether the key caused a repaint.
    InvalidateRect(window, nullptr, FALSE);
    SendMessage(window, WM_KEYDOWN, VK_NEXT, 1);
    RECT pending{};
    EXPECT_TRUE(GetUpdateRect(window, &pending, FALSE)); // nothing painted
    view.BringLayoutUpToDate();
    EXPECT_EQ(Rows(view).FirstScrolled(), 0);

    view.SheetWindow().optionsA |= static_cast<WORD>(1u << 12);
    // Read before the key is sent, because the page moves the layout on.
    const LONG next = Rows(view).LastFullyVisible() + 1;
    SendMessage(window, WM_KEYDOWN, VK_NEXT, 1);
    // No BringLayoutUpToDate is needed: the key handler has laid out and painted, including the
    // area left pending above.
    EXPECT_EQ(Rows(view).FirstScrolled(), next);
    EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE));
}

TEST_F(ViewScrollTest, TabRefreshesOnlyWhenTheViewWantsIt) {
    CWBWindowView view;
    HWND window = Show(view);
    view.SheetWindow().optionsB &= static_cast<WORD>(~1u);
    InvalidateRect(window, nullptr, FALSE);
    SendMessage(window, WM_KEYDOWN, VK_TAB, 1);
    RECT pending{};
    EXPECT_TRUE(GetUpdateRect(window, &pending, FALSE));
    view.SheetWindow().optionsB |= 1u;
    SendMessage(window, WM_KEYDOWN, VK_TAB, 1);
    // No new invalidation was made: what was still pending from the first Tab is painted by the
    // second, now that bit 0 of option B is set.
    EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE));
}

} // namespace

namespace {

TEST_F(ViewScrollTest, SelectingARangeScrollsItsActiveCellIntoSightUnlessAskedNot) {
    CWBWindowView view;
    Show(view);
    // With true as its last argument the selection moves but the view stays. The active cell is
    // the range's first, row 100, column 2.
    ASSERT_EQ(view.SelectRangeAt(100, 2, 101, 3, true), WBERR_NONE);
    view.BringLayoutUpToDate();
    EXPECT_EQ(Rows(view).FirstScrolled(), 0);
    EXPECT_EQ(view.GetActiveCell(), (CWBCellPos{100, 2}));

    ASSERT_EQ(view.SelectRange(100, 2, 101, 3, 101, 3, false), WBERR_NONE);
    view.BringLayoutUpToDate();
    // The view scrolls just far enough: active row 101 ends up as the last one in full view, not
    // at the top.
    EXPECT_EQ(Rows(view).LastFullyVisible(), 101);
    EXPECT_EQ(view.GetActiveCell(), (CWBCellPos{101, 3}));
}

TEST_F(ViewScrollTest, TwipsAndAreasConvertThroughTheScreenLayout) {
    CWBWindowView view;
    Show(view);
    RECT b2{};
    ASSERT_EQ(view.CellsToPixels(1, 1, 1, 1, &b2), 1);
    // One pixel is 15 twips at 96 dpi; a point inside B2.
    LONG row = 0, col = 0;
    view.TwipsToCell((b2.left + 2) * 15, (b2.top + 2) * 15, &row, &col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
    // -30 twips are 2 pixels left of the sheet, which gives column -1; the row is still answered,
    // as 45 twips are 3 pixels down.
    view.TwipsToCell(-30, 45, &row, &col);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, 0);

    // Half of B2 to the end of C3 (right and bottom inclusive).
    RECT c3{};
    ASSERT_EQ(view.CellsToPixels(2, 2, 2, 2, &c3), 1);
    LONG left = 0, top = 0, width = 0, height = 0;
    short visible = 0;
    // Positions count in cells, with the fraction inside the cell: 1.5 is the middle of column B,
    // and 3.0 is the end of C, the third column.
    view.AreaToTwips(1.5f, 1.0f, 3.0f, 3.0f, &left, &top, &width, &height, &visible);
    const LONG halfB2 = b2.left + (b2.right - b2.left + 1) / 2;
    // Half a cell may round either way, so one pixel, 15 twips, is allowed. The other edges fall
    // on whole pixels and must match exactly.
    EXPECT_NEAR(left, halfB2 * 15, 15);
    EXPECT_EQ(top, b2.top * 15);
    EXPECT_EQ(left + width, (c3.right + 1) * 15);
    EXPECT_EQ(top + height, (c3.bottom + 1) * 15);
    EXPECT_EQ(visible, 1);

    RECT far{};
    EXPECT_FALSE(view.RangeToPixels(CWBRange{5'000, 0, 5'001, 0}, &far));
    EXPECT_TRUE(view.RangeToPixels(CWBRange{1, 1, 1, 1}, &far));
    EXPECT_TRUE(RectsEqual(far, b2));
}

} // namespace

namespace {

TEST_F(ViewScrollTest, TheWheelsLineCountIsReadAgainAfterASettingsChange) {
    CWBWindowView view;
    HWND window = Show(view);
    // A value other than the system's 3, so the two sources can be told apart. It is shared by all
    // views; the settings change below brings it back to 3 for later tests.
    TheEngineScreen().wheelScrollLines = 1;
    SendMessage(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    view.BringLayoutUpToDate();
    EXPECT_EQ(Rows(view).FirstScrolled(), 1);

    // The system answers 3 lines a notch.
    SendMessage(window, WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(WheelScrollLines(), 3u);
    SendMessage(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    view.BringLayoutUpToDate();
    // One row from the first notch and three from the second: 1 + 3 = 4.
    EXPECT_EQ(Rows(view).FirstScrolled(), 4);
}

} // namespace

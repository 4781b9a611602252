// The view's mouse on the headless backend: the tracker a point chooses,
// cell selection and the host's events, auto-scrolling on the drag timer,
// the right button, sheet tabs and the tab splitter, and drawing objects
// dragged, drawn and pressed.
#include "window_view_support.h"

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/trackers.h"
#include "platform/clock.h"
#include "platform/window/headless_backend.h"

#include <vector>

namespace {

// What the host saw of the cell and object events, read during the call.
struct SeenEvent {
    // The row and column are filled for the four cell events only, the id and text for the two
    // object events only; for other codes they keep these defaults.
    UINT code = 0;
    LONG row = 0;
    LONG col = 0;
    WPARAM id = 0;
    std::string text;
};
// The host callback is a plain function without a pointer to the test, so its records live in
// statics. SetUp empties them, since they last from one test to the next.
std::vector<SeenEvent>& Seen() {
    static std::vector<SeenEvent> seen;
    return seen;
}
std::vector<UINT>& Messages() {
    static std::vector<UINT> messages;
    return messages;
}
// Codes below WM_USER are window messages passed on to the host and go to Messages; the rest are
// the view's own events and go to Seen.
LRESULT CALLBACK RecordingHost(HWND, UINT code, WPARAM wParam, LPARAM lParam) {
    if (code < WM_USER) {
        Messages().push_back(code);
        return 0;
    }
    SeenEvent event;
    event.code = code;
    // For cell events lParam points to two LONGs, row then column, both counted from one. They are
    // copied here, during the call.
    if ((code >= 1030 && code <= 1031) || (code >= 1047 && code <= 1048)) {
        const LONG* cell = reinterpret_cast<const LONG*>(lParam);
        event.row = cell[0];
        event.col = cell[1];
    } else if (code == 1045 || code == 1046) {
        event.id = wParam;
        // An event may come without a text; the null pointer is then recorded as an empty string.
        event.text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
    }
    Seen().push_back(event);
    return 0;
}
int CountSeen(UINT code) {
    int n = 0;
    for (const SeenEvent& e : Seen())
        n += e.code == code ? 1 : 0;
    return n;
}

// The tests drive a real view window through messages. Show builds it, CellMiddle and Pixels turn
// cells and objects into points, the mouse helpers send messages to those points, and the static
// records show what the host received.
class ViewMouseTest : public WindowViewTest {
protected:
    void SetUp() override {
        WindowViewTest::SetUp();
        SetClockSource(&m_clock);
        m_clock.AdvanceMilliseconds(10'000);
        Seen().clear();
        Messages().clear();
    }
    void TearDown() override {
        // The backend is shared between tests. One of them ends with Shift still down, which would
        // otherwise change how the next test's presses are taken.
        DefaultHeadlessBackend().ClearKeyStates();
        // The clock is a member of the test, so it must be disconnected before the test object
        // goes.
        SetClockSource(nullptr);
        WindowViewTest::TearDown();
    }
    // Gives the view a book, a 400 by 300 window in a larger frame and the recording host. Only
    // the listed events are switched on; the default list holds the codes these tests count.
    HWND Show(CWBWindowView& view,
              std::initializer_list<UINT> events = {1025, 1030, 1031, 1045, 1046, 1047, 1048}) {
        EXPECT_EQ(view.InitB(true), WBERR_NONE);
        HWND frame = MakeFrame(0, 0, 800, 600);
        HWND window = GiveWindow(view, frame, RECT{0, 0, 400, 300});
        view.SetEventProcess(&RecordingHost);
        for (UINT code : events)
            view.EnableEvent(code, true);
        // Points are worked out from the layout, so it must be ready before a test asks for a
        // cell's pixels. Messages still queued are then handled before the test begins.
        view.BringLayoutUpToDate();
        DefaultHeadlessBackend().PumpMessages();
        return window;
    }
    // The middle of a cell's pixels.
    static POINT CellMiddle(CWBWindowView& view, LONG row, LONG col) {
        RECT r{};
        // The pixels belong to the present scroll position and layout, so a point must be taken
        // again after either changes.
        view.RangeToPixels({row, col, row, col}, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Each coordinate keeps its low 16 bits. A drag to x = -50 travels as 0xFFCE and has to be
    // read back as a signed value.
    static LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }
    static void Hover(HWND window, POINT p) { SendMessage(window, WM_MOUSEMOVE, 0, At(p)); }
    static void Down(HWND window, POINT p, UINT keys = 0) {
        // The key state is set before the message, as a real press would have it, so code that
        // asks for the key and code that reads wParam agree.
        DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, true);
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(p));
    }
    static void DragTo(HWND window, POINT p) {
        // MK_LBUTTON is what sets this move apart from Hover, which sends the same message with no
        // button.
        SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, At(p));
    }
    static void Up(HWND window, POINT p) {
        // The button is already up when the release message arrives, and wParam carries no button
        // either.
        DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, false);
        SendMessage(window, WM_LBUTTONUP, 0, At(p));
    }
    void Click(HWND window, POINT p) {
        // The tracker is chosen when the pointer moves, so the move has to come before the press
        // that uses it.
        Hover(window, p);
        Down(window, p);
        Up(window, p);
    }
    // Moves the test clock on and lets the backend fire the timers that fall due, so no test waits
    // in real time.
    void Wait(DWORD ms) { DefaultHeadlessBackend().AdvanceClock(m_clock, ms); }
    CWBDrawObj* Place(CWBWindowView& view, float x1, float y1, float x2, float y2) {
        CWBDrawObj* object = nullptr;
        EXPECT_EQ(view.GetSheet()->InsertDrawObject(&view, CWBDrawObj::kRectangle, x1, y1, x2, y2,
                                                    &object),
                  WBERR_NONE);
        // The object has no place in the layout until this flag is set and the layout is redone;
        // Pixels relies on that place. The object itself belongs to the sheet.
        view.Screen().SetFlag(ViewInfo::kObjectLayoutPending, true);
        view.Screen().Relayout();
        return object;
    }
    static RECT Pixels(CWBWindowView& view, const CWBDrawObj* object) {
        return view.Screen().AnchorToRect(object->GetAnchor());
    }
    static POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    FixedClock m_clock;
};

TEST_F(ViewMouseTest, AClickSelectsTheCellAndReportsItAndADoubleClickToo) {
    CWBWindowView view;
    HWND window = Show(view);
    const POINT c3 = CellMiddle(view, 2, 2);
    Click(window, c3);
    EXPECT_EQ(view.CurrentTracker(), &TheTrackers().cellSelection);
    ASSERT_EQ(view.Selection().Ranges().GetCount(), 1);
    EXPECT_EQ(view.Selection().Ranges()[0], (CWBRange{2, 2, 2, 2}));
    EXPECT_EQ(CountSeen(1025), 1);
    ASSERT_EQ(CountSeen(1030), 1);
    // The host counts from one: the cell at index 2,2 is reported as 3,3.
    EXPECT_EQ(Seen().back().row, 3);
    EXPECT_EQ(Seen().back().col, 3);
    // The press took the capture, and the release must have given it back both in the view and in
    // the backend.
    EXPECT_EQ(CWBWindowView::CaptureView(), nullptr);
    EXPECT_EQ(DefaultHeadlessBackend().NativeCapture(), nullptr);

    // Down, up, double click, up: the capture is taken once, 1031 once.
    Seen().clear();
    Messages().clear();
    Down(window, c3);
    Up(window, c3);
    // Windows sends a double click in place of the second press, so the Down helper doesn't fit
    // and the key state is set by hand.
    DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, true);
    SendMessage(window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(c3));
    EXPECT_EQ(DefaultHeadlessBackend().NativeCapture(), nullptr);
    Up(window, c3);
    EXPECT_EQ(CountSeen(1031), 1);
    // The second release ends no drag: no capture, no click.
    EXPECT_EQ(CountSeen(1030), 1);
    // The left button stays the view's; the host sees the capture end once.
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_CAPTURECHANGED});
}

TEST_F(ViewMouseTest, WithShiftOrCtrlDownAPressSelectsNothing) {
    CWBWindowView view;
    HWND window = Show(view);
    Click(window, CellMiddle(view, 1, 1));
    DefaultHeadlessBackend().SetKeyState(VK_SHIFT, true);
    // Click passes no key flags in wParam, so the unchanged selection shows that the press asks
    // for the state of the Shift key itself.
    Click(window, CellMiddle(view, 4, 4));
    EXPECT_EQ(view.Selection().Ranges()[0], (CWBRange{1, 1, 1, 1}));
    EXPECT_EQ(Seen().back().code, 1030u); // the release still reports its cell
    EXPECT_EQ(Seen().back().row, 5);
}

TEST_F(ViewMouseTest, AClickAfterACutMovesTheCutRangeThereUnlessItLandsOnItself) {
    CWBWindowView view;
    HWND window = Show(view);
    CWBSheet& sheet = *view.GetSheet();
    ASSERT_EQ(sheet.SetCellNumber(1, 1, 1), WBERR_NONE); // B2
    ASSERT_EQ(sheet.SetCellNumber(2, 2, 2), WBERR_NONE); // C3
    const CWBRange cut{1, 1, 2, 2};
    auto markCut = [&] {
        ASSERT_EQ(view.Selection().SetRange(cut, cut.First()), WBERR_NONE);
        ASSERT_EQ(view.MarkCut(), WBERR_NONE);
        // Emptied after the selection is made, so that the codes compared later come from the
        // click alone.
        Seen().clear();
    };

    // Onto a cell of the cut range: the warning, and the cut is gone.
    markCut();
    // The answer must be waiting before the click, since the message box opens while the click is
    // still being handled.
    m_responder.Answer(IDOK);
    Click(window, CellMiddle(view, 2, 2));
    ASSERT_EQ(m_responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_responder.MessageBoxes()[0].text, "The cut range and the destination overlap.");
    EXPECT_EQ(m_responder.MessageBoxes()[0].type & MB_ICONWARNING, UINT(MB_ICONWARNING));
    EXPECT_FALSE(view.IsCutPending());
    EXPECT_EQ(sheet.GetCellNumber(1, 1), 1.0);
    Click(window, CellMiddle(view, 4, 4)); // nothing pending any more
    EXPECT_EQ(sheet.GetCellNumber(4, 4), 0.0);

    // Elsewhere: the cells move there after the click is reported, and the
    // moved range is selected.
    markCut();
    Click(window, CellMiddle(view, 4, 4));
    // The count is still the one from before: this time there was no warning.
    EXPECT_EQ(m_responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(sheet.GetCell(1, 1), nullptr);
    // The top left cell of the cut goes to the clicked cell, three rows and three columns on, so
    // the value at 2,2 arrives at 5,5.
    EXPECT_EQ(sheet.GetCellNumber(4, 4), 1.0);
    EXPECT_EQ(sheet.GetCellNumber(5, 5), 2.0);
    ASSERT_EQ(view.Selection().Ranges().GetCount(), 1);
    EXPECT_EQ(view.Selection().Ranges()[0], (CWBRange{4, 4, 5, 5}));
    std::vector<UINT> codes;
    for (const SeenEvent& e : Seen())
        codes.push_back(e.code);
    // The first 1025 is the click's selection, 1030 its report, and the second 1025 the selection
    // of the moved range. The move must therefore come after the report.
    EXPECT_EQ(codes, (std::vector<UINT>{1025, 1030, 1025}));

    // Without a click: two ranges give 14, a move past the sheet's end 13;
    // neither moves anything.
    const CWBRange moved{4, 4, 5, 5};
    ASSERT_EQ(view.Selection().SetRange(moved, moved.First()), WBERR_NONE);
    ASSERT_EQ(view.MarkCut(), WBERR_NONE);
    const CWBRange two[] = {{0, 0, 0, 0}, {9, 9, 9, 9}};
    ASSERT_EQ(view.Selection().SetRanges(2, two), WBERR_NONE);
    // A failed attempt also drops the mark, which is why the second call finds nothing to do and
    // returns without an error.
    EXPECT_EQ(view.CompletePendingCut(), WBERR_INVALID_SELECTION);
    EXPECT_EQ(view.CompletePendingCut(), WBERR_NONE); // the mark went
    ASSERT_EQ(view.MarkCut(), WBERR_INVALID_SELECTION);
    // MarkCut refuses two ranges as well, so a single range has to be selected again before a new
    // cut can be marked.
    ASSERT_EQ(view.Selection().SetRange(moved, moved.First()), WBERR_NONE);
    ASSERT_EQ(view.MarkCut(), WBERR_NONE);
    // Row 65535 is the last one. The cut is two rows high and would need row 65536 too, so the
    // move is refused.
    ASSERT_EQ(view.Selection().SetRange({65535, 0, 65535, 0}, {65535, 0}), WBERR_NONE);
    EXPECT_EQ(view.CompletePendingCut(), WBERR_SHIFT_OFF_TABLE);
    EXPECT_EQ(sheet.GetCellNumber(5, 5), 2.0);
}

TEST_F(ViewMouseTest, HoldingTheButtonStillBelowTheCellsScrollsEvery55Ms) {
    CWBWindowView view;
    HWND window = Show(view);
    AxisInfo& rows = view.Screen().Rows();
    const POINT start = CellMiddle(view, 1, 1);
    Hover(window, start);
    Down(window, start);
    // Two pixels past the last row, so that the drag stands outside the cells and scrolling
    // starts.
    const POINT below{start.x, static_cast<int>(rows.End()) + 2};
    DragTo(window, below);
    view.BringLayoutUpToDate();
    // The first step comes with the move itself, before the timer has run at all.
    EXPECT_EQ(rows.FirstScrolled(), 1);
    Wait(55 * 4);
    view.BringLayoutUpToDate();
    // 220 ms hold four periods of 55 ms, so the first row goes from 1 to 5.
    EXPECT_EQ(rows.FirstScrolled(), 5);
    Wait(54);
    view.BringLayoutUpToDate();
    // 54 ms are one short of the next period, so nothing has moved yet.
    EXPECT_EQ(rows.FirstScrolled(), 5);
    // The drag extends nothing.
    EXPECT_EQ(view.Selection().Ranges()[0], (CWBRange{1, 1, 1, 1}));
    // The release stops the timer.
    Up(window, below);
    // Three more periods would bring the first row to 8 if the timer still ran.
    Wait(55 * 3);
    view.BringLayoutUpToDate();
    EXPECT_EQ(rows.FirstScrolled(), 5);
}

TEST_F(ViewMouseTest, TheRightButtonReachesTheHostAndReportsOnlyWithTheFocus) {
    CWBWindowView view;
    HWND window = Show(view);
    const POINT b2 = CellMiddle(view, 1, 1);
    Hover(window, b2);
    SendMessage(window, WM_RBUTTONDOWN, MK_RBUTTON, At(b2));
    SendMessage(window, WM_RBUTTONUP, 0, At(b2));
    // Without the focus the view sends no event of its own, though the host still gets both raw
    // messages.
    EXPECT_EQ(CountSeen(1047), 0);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}));

    SendMessage(window, WM_SETFOCUS, 0, 0);
    // The pointer rests on C2, but the press and the release are at B2. The event below gives 2,2,
    // so it takes the cell from the button message and not from the last move.
    Hover(window, CellMiddle(view, 1, 2));
    SendMessage(window, WM_RBUTTONDOWN, MK_RBUTTON, At(b2));
    // The right button holds the capture between press and release; after the double click nobody
    // holds it.
    EXPECT_EQ(CWBWindowView::CaptureView(), &view);
    SendMessage(window, WM_RBUTTONUP, 0, At(b2));
    ASSERT_EQ(CountSeen(1047), 1);
    EXPECT_EQ(Seen().back().row, 2);
    EXPECT_EQ(Seen().back().col, 2);
    SendMessage(window, WM_RBUTTONDBLCLK, MK_RBUTTON, At(b2));
    EXPECT_EQ(CountSeen(1048), 1);
    EXPECT_EQ(CWBWindowView::CaptureView(), nullptr);
}

class ViewTabsTest : public ViewMouseTest {
protected:
    HWND ShowWithTabs(CWBWindowView& view, int sheets) {
        HWND window = Show(view);
        EXPECT_EQ(view.GetBook()->SetSheetCount(sheets), WBERR_NONE);
        view.BookWindow().tabMode = 1;
        // The ratio is in thousandths of the sheet area's width. 900 leaves the tabs most of it,
        // so that five of them find room.
        view.BookWindow().tabRatio = 900;
        // The fields are written directly, so the view must be asked for a new layout before Tabs
        // is read.
        view.RequestRelayout();
        view.BringLayoutUpToDate();
        return window;
    }
    static POINT Tab(CWBWindowView& view, int sheet) {
        for (const CWBWindowView::SheetTab& tab : view.Tabs())
            if (tab.sheet == sheet)
                return {(tab.left + tab.right) / 2,
                        (view.TabStrip().top + view.TabStrip().bottom) / 2};
        // Only tabs that are laid out can be found. A missing one fails the test, which still goes
        // on with the point 0,0.
        ADD_FAILURE() << "no tab for sheet " << sheet;
        return {};
    }
    static std::vector<int> SelectedSheets(CWBWindowView& view) {
        std::vector<int> sheets;
        for (int n = 0; n < view.GetBook()->GetSheetCount(); ++n)
            if (view.BookWindow().IsSheetSelected(n))
                sheets.push_back(n);
        return sheets;
    }
    // Shift and Ctrl are given in wParam only and the key state is left alone, so the tabs must
    // take them from the message, unlike a press on a cell.
    void ClickTab(HWND window, POINT p, UINT keys) {
        Hover(window, p);
        Down(window, p, keys);
        Up(window, p);
    }
};

TEST_F(ViewTabsTest, ShiftClickSelectsTheSpanEitherSideAndCtrlClickToggles) {
    CWBWindowView view;
    HWND window = ShowWithTabs(view, 5);
    ClickTab(window, Tab(view, 2), 0);
    ASSERT_EQ(view.GetSheetIndex(), 2);
    Seen().clear();
    ClickTab(window, Tab(view, 0), MK_SHIFT);
    // The span runs from the shown sheet 2 to the clicked one, on either side of it.
    EXPECT_EQ(SelectedSheets(view), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CountSeen(1025), 1);
    ClickTab(window, Tab(view, 4), MK_SHIFT);
    // The new span replaces the old one: sheets 0 and 1 are no longer selected, and sheet 2 stays
    // both anchor and shown sheet.
    EXPECT_EQ(SelectedSheets(view), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(view.GetSheetIndex(), 2);

    ClickTab(window, Tab(view, 3), MK_CONTROL);
    // Ctrl takes a selected sheet out and, two clicks further on, puts an unselected one in;
    // neither changes the shown sheet.
    EXPECT_EQ(SelectedSheets(view), (std::vector<int>{2, 4}));
    ClickTab(window, Tab(view, 2), MK_CONTROL); // the shown sheet stays
    EXPECT_EQ(SelectedSheets(view), (std::vector<int>{2, 4}));
    ClickTab(window, Tab(view, 0), MK_CONTROL);
    EXPECT_EQ(SelectedSheets(view), (std::vector<int>{0, 2, 4}));

    // A plain click shows the sheet alone.
    ClickTab(window, Tab(view, 1), 0);
    EXPECT_EQ(view.GetSheetIndex(), 1);
    EXPECT_EQ(SelectedSheets(view), (std::vector<int>{1}));
}

TEST_F(ViewTabsTest, TheSplitterSetsTheRatioClampedToTheArea) {
    CWBWindowView view;
    HWND window = ShowWithTabs(view, 2);
    view.BookWindow().tabRatio = 600;
    view.RequestRelayout();
    view.BringLayoutUpToDate();
    const RECT box = view.Splitter();
    const POINT grip{box.left + 1, (box.top + box.bottom) / 2};
    Hover(window, grip);
    ASSERT_EQ(view.CurrentTracker(), &TheTrackers().tabSplitter);
    Down(window, grip);
    // The distance from the grip to the box's right edge, a negative number. Subtracting it from a
    // mouse position gives the place of that edge during the drag.
    const int offset = grip.x - box.right;
    const long w = view.SheetArea().right - view.SheetArea().left;
    for (int x : {100, 250, -50, 5'000}) {
        DragTo(window, {x, grip.y});
        // Adding half the width rounds to the nearest thousandth. With an edge at 105 and an area
        // 400 wide, (105000 + 200) / 400 gives 263. The positions -50 and 5000 fall outside and
        // end at 0 and 1000.
        const long expected = std::clamp<long>(((x - offset) * 1000L + w / 2) / w, 0, 1000);
        EXPECT_EQ(view.BookWindow().tabRatio, expected) << x;
    }
    Up(window, {5'000, grip.y});
}

TEST_F(ViewMouseTest, TheHitTestChoosesTheTracker) {
    CWBWindowView view;
    HWND window = Show(view);
    CWBDrawObj* plain = Place(view, 5, 1, 7, 3);
    CWBDrawObj* button = Place(view, 1, 5, 3, 7);
    // Text is what makes an object a button for the hit test; the other object gets none.
    button->SetText("Go");
    const POINT cell = CellMiddle(view, 10, 1);
    const POINT overPlain = Middle(Pixels(view, plain));
    const POINT overButton = Middle(Pixels(view, button));
    Trackers& t = TheTrackers();
    // Bits of the sheet window's optionsA: the first lets the mouse work on cells, the second
    // shows the fill handle.
    constexpr WORD kMouse = 1u << 12;
    constexpr WORD kFill = 1u << 10;
    struct Case {
        const char* what;
        POINT point;
        bool mouseOnCells;
        bool fillHandle;
        bool focused;
        int tool;
        bool objectEvents;
        CWBTracker* expected;
    };
    RECT b2{};
    view.RangeToPixels({1, 1, 1, 1}, &b2);
    // One pixel beyond the corner of B2. The handle reaches out this far, while with the handle
    // off the same point is an ordinary cell.
    const POINT fillCorner{b2.right + 1, b2.bottom + 1};
    // After the point come the mouse on cells, the fill handle, the focus, the armed tool and the
    // object events. An armed tool wins over a plain cell, and a button needs its events on, or it
    // is dragged like other objects.
    const Case cases[] = {
        {"a cell", cell, true, false, true, 0, true, &t.cellSelection},
        {"a cell, cells off, focused", cell, false, false, true, 0, true, &t.cellClick},
        {"a cell, cells off, unfocused", cell, false, false, false, 0, true, &t.idleUnfocused},
        {"a cell, tool armed", cell, true, false, true, 2, true, &t.objectCreation},
        {"a button", overButton, true, false, true, 0, true, &t.objectEvent},
        {"a button, events off", overButton, true, false, true, 0, false, &t.objectDrag},
        {"a button, cells off", overButton, false, false, true, 0, true, &t.objectEvent},
        {"a plain object", overPlain, true, false, true, 0, true, &t.objectDrag},
        {"the fill handle", fillCorner, true, true, true, 0, true, &t.fillHandle},
        {"the fill handle off", fillCorner, true, false, true, 0, true, &t.cellSelection},
        {"past the sheet area", {390, 150}, true, false, true, 0, true, &t.idleFocused},
    };
    for (const Case& c : cases) {
        // A reference into the view's own options, so the changes count at the next mouse move.
        WORD& a = view.SheetWindow().optionsA;
        a = c.mouseOnCells ? (a | kMouse) : (a & ~kMouse);
        a = c.fillHandle ? (a | kFill) : (a & ~kFill);
        if (c.focused)
            view.SetStateFlags(CWBView::kStateFocused);
        else
            view.ClearStateFlags(CWBView::kStateFocused);
        view.SetCreateKind(c.tool);
        view.EnableEvent(1045, c.objectEvents);
        view.EnableEvent(1046, c.objectEvents);
        // The fill handle belongs to the selection, so B2 is selected anew for each case. Objects
        // are deselected because a selected button counts as something to drag.
        view.SetSelectionRect({1, 1, 1, 1}, {1, 1});
        view.Selection().ClearObjects();
        // Neighbouring cases share a point and differ only in options. Moving away first makes the
        // view choose its tracker again.
        Hover(window, {0, 0});
        Hover(window, c.point);
        EXPECT_EQ(view.CurrentTracker(), c.expected) << c.what;
    }
}

TEST_F(ViewMouseTest, AnAltDragMovesASelectedObjectToCellCornersAndAQuickClickDoesNot) {
    CWBWindowView view;
    HWND window = Show(view);
    // Starts off the cell corners, so that a later fraction of zero can only come from the
    // snapping.
    CWBDrawObj* object = Place(view, 1.5f, 2.25f, 3.5f, 4.5f);
    view.SheetWindow().optionsB |= 1u << 3; // objects may be moved
    view.Selection().SelectObject(object);
    const CWBObjAnchor before = object->GetAnchor();
    const POINT grip = Middle(Pixels(view, object));
    Hover(window, grip);
    ASSERT_EQ(view.CurrentTracker(), &TheTrackers().objectDrag);
    Down(window, grip);
    DragTo(window, {grip.x + 40, grip.y + 30});
    // Released with no time passed on the clock, so this counts as a click and the object stays,
    // although the pointer moved 40 by 30 pixels.
    Up(window, {grip.x + 40, grip.y + 30});
    EXPECT_EQ(object->GetAnchor().col1, before.col1);
    EXPECT_EQ(object->GetAnchor().colFrac1, before.colFrac1);
    EXPECT_EQ(object->GetAnchor().row1, before.row1);

    Hover(window, {grip.x + 1, grip.y});
    Down(window, {grip.x + 1, grip.y});
    // With 300 ms between press and move, the same movement counts as a drag.
    Wait(300);
    // Alt goes down after the press, so the key is looked at during the drag and not only when it
    // begins.
    DefaultHeadlessBackend().SetKeyState(VK_MENU, true);
    DragTo(window, {grip.x + 40, grip.y + 30});
    Up(window, {grip.x + 40, grip.y + 30});
    DefaultHeadlessBackend().SetKeyState(VK_MENU, false);
    EXPECT_EQ(object->GetAnchor().colFrac1, 0);
    EXPECT_EQ(object->GetAnchor().rowFrac1, 0);
    // Joins column and fraction into one number in 1/1024 of a column, so that positions in
    // different columns compare rightly: column 2 with fraction 512 gives 2560.
    EXPECT_GT(object->GetAnchor().col1 * 1024 + object->GetAnchor().colFrac1,
              before.col1 * 1024 + before.colFrac1);
}

TEST_F(ViewMouseTest, WithoutMovableObjectsOrOnAProtectedSheetADragMovesNothing) {
    CWBWindowView view;
    HWND window = Show(view);
    CWBDrawObj* object = Place(view, 1, 2, 3, 4);
    const CWBObjAnchor before = object->GetAnchor();
    const POINT grip = Middle(Pixels(view, object));
    // The first pass takes away the permission to move objects. The second gives it back and
    // clears the three mode bits instead, so each pass has a single reason for the object to stay.
    for (int step = 0; step < 2; ++step) {
        if (step == 0) {
            view.SheetWindow().optionsB &= WORD(~(1u << 3)); // objects stay put
        } else {
            view.SheetWindow().optionsB |= 1u << 3;
            view.SheetWindow().optionsB &= WORD(~(7u << 12)); // no selection mode
        }
        Hover(window, grip);
        // The drag tracker is chosen all the same; the refusal comes later, when the drag is to
        // take effect.
        ASSERT_EQ(view.CurrentTracker(), &TheTrackers().objectDrag);
        Down(window, grip);
        // Long enough to rule out that the object stays only because the press was a quick click.
        Wait(300);
        DragTo(window, {grip.x + 40, grip.y + 30});
        Up(window, {grip.x + 40, grip.y + 30});
        EXPECT_EQ(object->GetAnchor().col1, before.col1) << step;
        EXPECT_EQ(object->GetAnchor().row1, before.row1) << step;
    }
}

TEST_F(ViewMouseTest, ARectangleDrawnWithTheToolAndCreationsThatLeaveNothing) {
    CWBWindowView view;
    HWND window = Show(view);
    CWBObjList& objects = view.GetSheet()->GetObjList();
    const POINT from = CellMiddle(view, 2, 1);
    // Released within 200 ms, or without moving: nothing.
    for (DWORD wait : {150u, 300u}) {
        view.SetCreateKind(CWBDrawObj::kRectangle);
        Hover(window, from);
        ASSERT_EQ(view.CurrentTracker(), &TheTrackers().objectCreation);
        Down(window, from);
        // The object is in the sheet's list from the press on, marked as being created. Code that
        // walks the list in the meantime will meet it.
        ASSERT_EQ(objects.GetCount(), 1);
        EXPECT_TRUE(objects.GetHead()->HasFlag(CWBDrawObj::kFlagBeingCreated));
        Wait(wait);
        // Each pass fails one condition: 150 ms with a movement of 50 by 30, then 300 ms with no
        // movement.
        const POINT to = wait < 200 ? POINT{from.x + 50, from.y + 30} : from;
        DragTo(window, to);
        Up(window, to);
        EXPECT_EQ(objects.GetCount(), 0) << wait;
    }
    // The tool isn't armed again here: a creation that leaves nothing keeps it on, and only a
    // finished object turns it off.
    Hover(window, from);
    Down(window, from);
    Wait(300);
    DragTo(window, {from.x + 50, from.y + 30});
    Up(window, {from.x + 50, from.y + 30});
    ASSERT_EQ(objects.GetCount(), 1);
    CWBDrawObj* made = objects.GetHead();
    EXPECT_FALSE(made->HasFlag(CWBDrawObj::kFlagBeingCreated));
    EXPECT_TRUE(view.Selection().IsObjectSelected(made));
    EXPECT_EQ(view.GetCreateKind(), 0); // one object, then the tool is off
    const RECT r = Pixels(view, made);
    // The press sets the top left corner and the release the size, without snapping to cells.
    EXPECT_EQ(r.left, from.x);
    EXPECT_EQ(r.top, from.y);
    EXPECT_EQ(r.right - r.left, 50);
    EXPECT_EQ(r.bottom - r.top, 30);
}

TEST_F(ViewMouseTest, ADoubleClickOrTheWindowGoingEndsACreationAtOnce) {
    CWBWindowView view;
    HWND window = Show(view);
    CWBObjList& objects = view.GetSheet()->GetObjList();
    const POINT from = CellMiddle(view, 2, 1);
    view.SetCreateKind(CWBDrawObj::kRectangle);
    Hover(window, from);
    Down(window, from);
    SendMessage(window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(from));
    ASSERT_EQ(objects.GetCount(), 1);
    // The double click finishes the object although the pointer never moved, so the rule that
    // drops an unmoved one holds for the release alone.
    EXPECT_FALSE(objects.GetHead()->HasFlag(CWBDrawObj::kFlagBeingCreated));
    EXPECT_EQ(view.GetCreateKind(), 0);
    // The creation is already over, so this release neither removes the object nor adds another.
    Up(window, from);
    EXPECT_EQ(objects.GetCount(), 1);

    view.SetCreateKind(CWBDrawObj::kRectangle);
    Hover(window, CellMiddle(view, 6, 1));
    Down(window, CellMiddle(view, 6, 1));
    ASSERT_EQ(objects.GetCount(), 2);
    // The tracking timer runs from the press on, so whatever ends the creation must stop it too.
    EXPECT_NE(view.GetStateFlags() & CWBView::kStateTimer1, 0);
    // Called directly in place of closing the window. It finishes the object and stops the timer
    // but keeps the object in the list.
    view.CancelObjectTracking();
    // New objects go to the end of the list, so the tail is the second one.
    EXPECT_FALSE(objects.GetTail()->HasFlag(CWBDrawObj::kFlagBeingCreated));
    EXPECT_EQ(view.GetStateFlags() & CWBView::kStateTimer1, 0);
}

TEST_F(ViewMouseTest, AnObjectWithTextIsAButton) {
    CWBWindowView view;
    HWND window = Show(view);
    CWBDrawObj* button = Place(view, 1, 2, 3, 4);
    button->SetText("Flag");
    const RECT r = Pixels(view, button);
    const POINT inside = Middle(r);
    const POINT outside{r.right + 40, inside.y};
    // Released outside: nothing.
    Hover(window, inside);
    ASSERT_EQ(view.CurrentTracker(), &TheTrackers().objectEvent);
    // The press starts on the button, but the place of the release decides, and here that is 40
    // pixels to its right.
    Down(window, inside);
    DragTo(window, outside);
    Up(window, outside);
    EXPECT_EQ(CountSeen(1045), 0);
    // Released inside: once, with the id and the text.
    Hover(window, inside);
    Down(window, inside);
    // Leaving the button and coming back still counts as a press, and it is reported once.
    DragTo(window, outside);
    DragTo(window, inside);
    Up(window, inside);
    ASSERT_EQ(CountSeen(1045), 1);
    EXPECT_EQ(Seen().back().id, button->GetId());
    EXPECT_EQ(Seen().back().text, "Flag");
    // Pressing a button doesn't select it, so it is still a button for the double click below.
    EXPECT_TRUE(view.Selection().ObjectCount() == 0);
    DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, true);
    SendMessage(window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(inside));
    Up(window, inside);
    EXPECT_EQ(CountSeen(1046), 1);
    // Selected, it is no button.
    view.Selection().SelectObject(button);
    // Moved by one pixel so that the view gets a new position and chooses its tracker again, now
    // with the object selected.
    Hover(window, {inside.x + 1, inside.y});
    EXPECT_EQ(view.CurrentTracker(), &TheTrackers().objectDrag);
}

TEST_F(ViewMouseTest, AnObjectDeletedDuringItsDragIsForgotten) {
    CWBWindowView view;
    HWND window = Show(view);
    CWBDrawObj* object = Place(view, 1, 2, 3, 4);
    const POINT grip = Middle(Pixels(view, object));
    Hover(window, grip);
    Down(window, grip);
    Wait(300);
    DragTo(window, {grip.x + 20, grip.y + 10});
    view.GetSheet()->DeleteDrawObject(object);
    // The trackers are shared and outlive the object, so deletion must clear the pointer held
    // here. The move, the paint and the release that follow would otherwise use a deleted object.
    EXPECT_EQ(TheTrackers().objectDrag.Object(), nullptr);
    DragTo(window, {grip.x + 30, grip.y + 10});
    SendMessage(window, WM_PAINT, 0, 0);
    Up(window, {grip.x + 30, grip.y + 10});
    EXPECT_EQ(view.GetSheet()->GetObjList().GetCount(), 0);
}

} // namespace

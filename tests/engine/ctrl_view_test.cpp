// The view, its selection and its options through the control interface
// layer, and the view's references as text.
#include "ctrl_support.h"

#include "engine/core/formats/format_request.h"
#include "engine/core/framework/locale.h"
#include "engine/core/model/ref_text.h"
#include "engine/view/iface_view.h"
#include "platform/gdi.h"

#include <array>

namespace {
// Sets selections, view options, colours, scroll positions and reference texts through the control
// interface and reads them back, with the matching getter or from the view's own window records.
// Rows and columns count from 1 in the interface, up to 65536 and 256, but from 0 in CWBArea3D and
// in the sheet's own calls. Selections are compared whole as a Range fetched by SelectionAt, often
// again after a refused call to show that the old one stayed. Tests that count host notifications
// pass in a TestWindowView, which has to be told the code with ListenTo before the counted call.
struct Range {
    LONG row1, col1, row2, col2;
    bool operator==(const Range&) const = default;
};

// Reads one selected range and checks the error code on the way. The -9 presets differ from
// anything a selection holds, so the zeros expected for a bad index prove that GetSelection writes
// its outputs even when it fails.
Range SelectionAt(CWBWindowView* view, LONG index, WBError expected = WBERR_NONE) {
    Range r{-9, -9, -9, -9};
    EXPECT_EQ(GetSelection(view, index, &r.row1, &r.col1, &r.row2, &r.col2), expected);
    return r;
}

} // namespace

TEST_F(CtrlTest, SetSelectionComesBackFromIndexZeroAndOtherIndexesGiveZeros) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ASSERT_EQ(SetSelection(view, 2, 3, 4, 5), WBERR_NONE);
    EXPECT_EQ(SelectionAt(view, 0), (Range{2, 3, 4, 5}));
    // One range is selected, so 0 is the only valid index; 1 is just past it.
    EXPECT_EQ(SelectionAt(view, 1, WBERR_INVALID_PARAMETER), (Range{0, 0, 0, 0}));
    EXPECT_EQ(SelectionAt(view, -1, WBERR_INVALID_PARAMETER), (Range{0, 0, 0, 0}));
    LONG row = 0, col = 0;
    ASSERT_EQ(GetActiveCell(view, &row, &col), WBERR_NONE);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 3);
    // Whole columns and whole rows; corners out of order or off the sheet.
    ASSERT_EQ(SetSelection(view, -1, 2, 0, 3), WBERR_NONE);
    // A first row of -1 with a last row of 0 means the full height, so columns 2 to 3 come back as
    // rows 1 to 65536. The next call does the same for the columns of rows 7 to 9.
    EXPECT_EQ(SelectionAt(view, 0), (Range{1, 2, 65536, 3}));
    ASSERT_EQ(SelectRangeOnly(view, 7, -1, 9, 0), WBERR_NONE);
    EXPECT_EQ(SelectionAt(view, 0), (Range{7, 1, 9, 256}));
    EXPECT_EQ(SetSelection(view, 4, 1, 3, 1), WBERR_CELL_REFERENCE);
    EXPECT_EQ(SetSelection(view, 1, 1, 1, 257), WBERR_CELL_REFERENCE);
    // Neither the reversed rows 4 to 3 nor column 257, one past the last, has touched the
    // selection of rows 7 to 9.
    EXPECT_EQ(SelectionAt(view, 0), (Range{7, 1, 9, 256}));
}

TEST_F(CtrlTest, SetActiveCellWithMinusOneSelectsWholeColumnsRowsOrTheSheet) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    struct Case {
        LONG row, col;
        WBError error;
        Range selected;
    };
    // The cases share one view and run in order: both refused ones expect the whole sheet that the
    // third case selected. A row of 0 is refused here; only -1 stands for a whole axis.
    const Case cases[] = {
        {-1, 4, WBERR_NONE, {1, 4, 65536, 4}},
        {6, -1, WBERR_NONE, {6, 1, 6, 256}},
        {-1, -1, WBERR_NONE, {1, 1, 65536, 256}},
        {-1, 257, WBERR_CELL_REFERENCE, {1, 1, 65536, 256}},
        {0, 4, WBERR_CELL_REFERENCE, {1, 1, 65536, 256}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetActiveCell(view, c.row, c.col), c.error) << c.row << "," << c.col;
        EXPECT_EQ(SelectionAt(view, 0), c.selected) << c.row << "," << c.col;
    }
    // Inside the selection only the active cell moves; outside it the cell
    // is selected alone.
    ASSERT_EQ(SetSelection(view, 2, 2, 5, 5), WBERR_NONE);
    // Row 4, column 3 lies within rows and columns 2 to 5, so the range stays and the active cell
    // moves; (9, 9) further down lies outside and replaces the range.
    ASSERT_EQ(SetActiveCell(view, 4, 3), WBERR_NONE);
    EXPECT_EQ(SelectionAt(view, 0), (Range{2, 2, 5, 5}));
    LONG row = 0, col = 0;
    GetActiveCell(view, &row, &col);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(col, 3);
    ASSERT_EQ(SetActiveCell(view, 9, 9), WBERR_NONE);
    EXPECT_EQ(SelectionAt(view, 0), (Range{9, 9, 9, 9}));
}

TEST_F(CtrlTest, SelectionFlagsEmptyTheRangesAndReportTheChange) {
    auto* view = new TestWindowView;
    MakeWorksheet(view);
    // Has to come before the counted call, or the notification would not be recorded.
    view->ListenTo({1025});
    ASSERT_EQ(SetSelection(view, 2, 2, 3, 3), WBERR_NONE);
    // Taken after SetSelection, so that only what SetSelectionFlags reports is counted. HostCount
    // is static, hence the comparison with an earlier value instead of with 1.
    const int before = TestWindowView::HostCount(1025);
    ASSERT_EQ(SetSelectionFlags(view, 1, 0, 1), WBERR_NONE);
    EXPECT_EQ(TestWindowView::HostCount(1025), before + 1);
    int sheet = -1, rows = -1, cols = -1;
    // Setting the flags dropped the selected range, which is why the count below is 0 and not 1.
    ASSERT_EQ(GetSelectionFlags(view, &sheet, &rows, &cols), WBERR_NONE);
    EXPECT_EQ((std::array{sheet, rows, cols}), (std::array{1, 0, 1}));
    LONG count = -1;
    ASSERT_EQ(GetSelectionCount(view, &count), WBERR_NONE);
    EXPECT_EQ(count, 0);
    // Without a selected range the selection command refuses with 35.
    EXPECT_EQ(StubSelectionCommand(view), WBERR_MERGE_WHOLE_AXIS);
    // A single selected cell is enough for the command to be accepted again.
    ASSERT_EQ(SetSelection(view, 1, 1, 1, 1), WBERR_NONE);
    EXPECT_EQ(StubSelectionCommand(view), WBERR_NONE);
    EXPECT_EQ(StubCommand(view), WBERR_NONE);
    EXPECT_EQ(FlushClipboard(view), WBERR_NONE);
}

TEST_F(CtrlTest, ZoomTabAndScrollBarModesOutsideTheirRangesChangeNothing) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ASSERT_EQ(SetZoomView(view, 150), WBERR_NONE);
    // The limits are 10 and 400, both included: 9 and 401 are the nearest values outside. Each
    // refusal must leave the 150 set above.
    for (int percent : {5, 9, 401, -100}) {
        EXPECT_EQ(SetZoomView(view, percent), WBERR_INVALID_PARAMETER) << percent;
        int zoom = 0;
        GetZoomView(view, &zoom);
        EXPECT_EQ(zoom, 150) << percent;
    }
    for (int percent : {10, 400}) {
        int zoom = 0;
        EXPECT_EQ(SetZoomView(view, percent), WBERR_NONE);
        GetZoomView(view, &zoom);
        EXPECT_EQ(zoom, percent);
    }
    for (ViewMode mode :
         {ViewMode::kTabs, ViewMode::kHScrollBar, ViewMode::kVScrollBar, ViewMode::kSelection}) {
        // The modes take 0 to 2. Starting from 2 shows that the refused 3 and -1 neither clamp nor
        // reset the value; the 0 afterwards tests the lower end.
        ASSERT_EQ(SetViewMode(view, mode, 2), WBERR_NONE);
        for (int bad : {3, -1}) {
            EXPECT_EQ(SetViewMode(view, mode, bad), WBERR_INVALID_PARAMETER);
            int value = -1;
            GetViewMode(view, mode, &value);
            EXPECT_EQ(value, 2);
        }
        ASSERT_EQ(SetViewMode(view, mode, 0), WBERR_NONE);
        int value = -1;
        GetViewMode(view, mode, &value);
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(SetViewOption91(view, 2), WBERR_INVALID_PARAMETER);
}

TEST_F(CtrlTest, EveryViewFlagReadsBackWhatItsSetterStored) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    // Walks the enumerators by number, so the values must run without gaps from 0 and
    // kCursorHandling must stay the last one; a flag added behind it would not be tested.
    for (int i = 0; i <= static_cast<int>(ViewFlag::kCursorHandling); ++i) {
        const auto flag = static_cast<ViewFlag>(i);
        // On, off and on again forces a change in both directions whatever the flag's first state
        // was, and leaves each flag on for the checks below.
        for (int on : {1, 0, 1}) {
            ASSERT_EQ(SetViewFlag(view, flag, on), WBERR_NONE) << i;
            int read = -1;
            ASSERT_EQ(GetViewFlag(view, flag, &read), WBERR_NONE) << i;
            EXPECT_EQ(read, on) << "flag " << i;
        }
    }
    // The words the flags live in.
    ASSERT_EQ(SetViewFlag(view, ViewFlag::kShowGridLines, 0), WBERR_NONE);
    ASSERT_EQ(SetViewFlag(view, ViewFlag::kRowSelection, 0), WBERR_NONE);
    EXPECT_EQ(view->SheetWindow().optionsA & CWBSheetWindow::kShowGridLines, 0);
    // The row selection flag is kept in optionsB, while grid lines and zero values are bits of
    // optionsA.
    EXPECT_EQ(view->SheetWindow().optionsB & CWBSheetWindow::kWholeRowSelection, 0);
    ASSERT_EQ(SetViewFlag(view, ViewFlag::kShowZeroValues, 0), WBERR_NONE);
    EXPECT_EQ(view->SheetWindow().optionsA & CWBSheetWindow::kShowZeros, 0);
    ASSERT_EQ(SetBandOptions(view, 1, 0), WBERR_NONE);
    int first = -1, second = -1;
    GetBandOptions(view, &first, &second);
    // Two different values would show the options being swapped.
    EXPECT_EQ((std::array{first, second}), (std::array{1, 0}));
}

TEST_F(CtrlTest, AnAutomaticBackgroundFollowsTheSystemWindowColour) {
    HWND worksheet = MakeWorksheet();
    CWBWindowView* view = ViewOf(worksheet);
    // Kept because SetSysColors changes the colour for the whole system, not just for this window;
    // it is set back through changeWindowColour.
    const COLORREF saved = GetSysColor(COLOR_WINDOW);
    SetBkColor(worksheet, RGB(10, 20, 30));
    COLORREF colour = 0;
    ASSERT_EQ(GetBackColor(view, &colour), WBERR_NONE);
    EXPECT_EQ(colour, RGB(10, 20, 30));
    SetBkColor(worksheet, 0xFFFFFFFF);
    ASSERT_EQ(GetBackColor(view, &colour), WBERR_NONE);
    // The getter returns the automatic marker itself, while the view's background field holds the
    // colour it currently stands for.
    EXPECT_EQ(colour, 0xFFFFFFFFu);
    EXPECT_EQ(view->SheetWindow().background, saved);
    // The system tells top-level windows; the host's frame passes it on to
    // its children, as a top-level window does.
    const int element = COLOR_WINDOW;
    // ASSERT_TRUE returns from the function it is in, which must return void. Here that is the
    // lambda, so a failure ends this call but not the test.
    auto changeWindowColour = [&](COLORREF value) {
        ASSERT_TRUE(SetSysColors(1, &element, &value));
        SendMessage(worksheet, WM_SYSCOLORCHANGE, 0, 0);
    };
    const COLORREF changed = RGB(200, 210, 220);
    changeWindowColour(changed);
    EXPECT_EQ(view->SheetWindow().background, changed);
    changeWindowColour(saved);
    EXPECT_EQ(view->SheetWindow().background, saved);
    // A fixed colour stays when the system's change.
    SetBkColor(worksheet, RGB(1, 2, 3));
    changeWindowColour(changed);
    EXPECT_EQ(view->SheetWindow().background, RGB(1, 2, 3));
    // Gives the system its own colour back for whatever runs next.
    changeWindowColour(saved);
}

TEST_F(CtrlTest, ARangeScrolledOutOfSightShowsNotAndTheTopRowReadsBack) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ASSERT_EQ(SetTopRow(view, 100), WBERR_NONE);
    LONG top = 0, left = 0;
    ASSERT_EQ(GetTopRow(view, &top), WBERR_NONE);
    EXPECT_EQ(top, 100);
    ASSERT_EQ(SetLeftCol(view, 3), WBERR_NONE);
    ASSERT_EQ(GetLeftCol(view, &left), WBERR_NONE);
    EXPECT_EQ(left, 3);
    // Row 65537 is one past the last row of a sheet.
    EXPECT_EQ(SetTopRow(view, 65537), WBERR_CELL_REFERENCE);
    LONG x = 0, y = 0, width = 0, height = 0;
    int shown = -1;
    // The shown value is 0 for a range out of sight, 1 for one wholly in sight and 2 for one
    // partly in sight. With row 100 on top, rows 1 and 2 have scrolled away.
    ASSERT_EQ(RangeShown(view, 1, 1, 2, 2, &x, &y, &width, &height, &shown), WBERR_NONE);
    EXPECT_EQ(shown, 0);
    // Row 101 is the second row in view and column 3 the leftmost, so the cell is seen whole and
    // has a real size.
    ASSERT_EQ(RangeShown(view, 101, 3, 101, 3, &x, &y, &width, &height, &shown), WBERR_NONE);
    EXPECT_EQ(shown, 1);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    // Row 99 is just above the top row while 100 and 101 are in view, which makes the range partly
    // shown.
    ASSERT_EQ(RangeShown(view, 99, 3, 101, 3, &x, &y, &width, &height, &shown), WBERR_NONE);
    EXPECT_EQ(shown, 2);
}

TEST_F(CtrlTest, TheLeftColumnAndTopRowNeedAScreenLayout) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    // A book emptied for a load has no fonts to lay out with.
    ASSERT_EQ(ToEmptiedView(view), WBERR_NONE);
    // The preset must survive: without a layout GetLeftCol leaves its output alone, unlike
    // GetSelection, which writes zeros on failure.
    LONG value = -5;
    EXPECT_EQ(GetLeftCol(view, &value), WBERR_NO_WINDOW);
    EXPECT_EQ(SetTopRow(view, 2), WBERR_NO_WINDOW);
    EXPECT_EQ(value, -5);
}

TEST_F(CtrlTest, ThePixelsOfACellLeadBackToItThroughTwips) {
    auto* view = new TestWindowView;
    MakeWorksheet(view);
    view->ListenTo({1044});
    // A zoom leaves a layout change for the idle update to report.
    ASSERT_EQ(SetZoomView(view, 150), WBERR_NONE);
    // Read after the zoom, so that the one notification expected below is the pending layout
    // change that CellsToRect brings out.
    const int before = TestWindowView::HostCount(1044);
    const RECT b3 = CellsToRect(view, 3, 2, 3, 2);
    EXPECT_EQ(TestWindowView::HostCount(1044), before + 1);
    EXPECT_LT(b3.left, b3.right);
    EXPECT_LT(b3.top, b3.bottom);
    for (auto [row, col] : {std::pair{3, 2}, {1, 1}, {7, 5}}) {
        const RECT r = CellsToRect(view, row, col, row, col);
        // An inch has 1440 twips, here over 96 pixels, so a pixel is 15 twips and pixel 100
        // becomes 1500. The middle of the cell is used to keep clear of its borders, where
        // rounding could lead to a neighbour.
        const LONG twipsX = (r.left + r.right) / 2 * 1440 / 96;
        const LONG twipsY = (r.top + r.bottom) / 2 * 1440 / 96;
        LONG hitRow = 0, hitCol = 0;
        ASSERT_EQ(TwipsToRC(view, twipsX, twipsY, &hitRow, &hitCol), WBERR_NONE);
        EXPECT_EQ(hitRow, row);
        EXPECT_EQ(hitCol, col);
    }
    // Row 0 does not exist. CellsToRect returns no error code, so an all-zero rectangle is its
    // sign of failure.
    const RECT bad = CellsToRect(view, 0, 1, 1, 1);
    EXPECT_TRUE(RectsEqual(bad, RECT{0, 0, 0, 0}));
}

TEST_F(CtrlTest, ErrorTextsEventSwitchesCaptionAndVersion) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    struct Case {
        int code;
        WBError error;
        const char* text;
    };
    // Codes 0 to 61 are accepted, though some, such as 35 and 61, have an empty text. An empty
    // text therefore does not mean a bad code; the returned error does.
    const Case cases[] = {
        {0, WBERR_NONE, "No error."},
        {7, WBERR_NONE, "Cell reference wrong."},
        {35, WBERR_NONE, ""},
        {61, WBERR_NONE, ""},
        {62, WBERR_INVALID_PARAMETER, ""},
        {-1, WBERR_INVALID_PARAMETER, ""},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        EXPECT_EQ(GetErrorText(view, c.code, buffer.data(), buffer.size()), c.error) << c.code;
        // The buffer starts full of '#', so an empty text proves that the call wrote a terminator,
        // for refused codes too.
        EXPECT_EQ(buffer.text(), c.text) << c.code;
    }
    // Event codes run from 1024 to 1056; these two are the nearest on either side.
    for (int code : {1023, 1057}) {
        EXPECT_EQ(EnableEvent(view, code, 1), WBERR_INVALID_PARAMETER);
        int on = -1;
        EXPECT_EQ(IsEventEnabled(view, code, &on), WBERR_INVALID_PARAMETER);
    }
    // Both ends and one code between them, each switched off and on so that neither reading can be
    // just the initial state.
    for (int code : {1024, 1030, 1056}) {
        int on = -1;
        ASSERT_EQ(EnableEvent(view, code, 0), WBERR_NONE);
        IsEventEnabled(view, code, &on);
        EXPECT_EQ(on, 0);
        ASSERT_EQ(EnableEvent(view, code, 1), WBERR_NONE);
        IsEventEnabled(view, code, &on);
        EXPECT_EQ(on, 1);
    }
    // The caller's caption is text, never a format.
    ASSERT_EQ(SetCaption(view, "100%s %d"), WBERR_NONE);
    TextBuffer caption;
    ASSERT_EQ(GetCaption(view, caption.data(), caption.size()), WBERR_NONE);
    EXPECT_EQ(caption.text(), "100%s %d");
    short version = 0;
    ASSERT_EQ(GetVersion(view, &version), WBERR_NONE);
    EXPECT_EQ(version, 257);
}

TEST_F(CtrlTest, ARangeTextNeedsAByteToSpareBeyondItsTerminator) {
    CWBWindowView* view = ViewWithSheets(2);
    ASSERT_EQ(SetRefRange(view, "Sheet2!$B$2:$D$4"), WBERR_NONE);
    const std::string expected = "Sheet2!$B$2:$D$4";
    const int length = static_cast<int>(expected.size());
    // The text has 16 characters, so the buffer has 18. A size of 17 would hold text and
    // terminator but is still refused; 18 is the smallest size that works.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 2, '#');
    EXPECT_EQ(GetRefRange(view, buffer.data(), length + 1), WBERR_BUFFER_TOO_SMALL);
    // The refusal leaves an empty string, not a cut-off text and not the '#' filling.
    EXPECT_EQ(std::string(buffer.data()), "");
    ASSERT_EQ(GetRefRange(view, buffer.data(), length + 2), WBERR_NONE);
    EXPECT_EQ(std::string(buffer.data()), expected);
    // Every view of the sheet takes the range; one that names several
    // ranges, another book or nothing is refused.
    EXPECT_EQ(view->BookWindow().area.sheet1, 1);
    for (const char* bad : {"B2,C3", "Sheet9!A1", "nonsense(", "", "1+2"})
        EXPECT_EQ(SetRefRange(view, bad), WBERR_CELL_REFERENCE) << bad;
    EXPECT_EQ(view->BookWindow().area.sheet1, 1);
}

TEST_F(CtrlTest, ReferenceTextsQuoteSheetNamesAndSpanSheets) {
    CWBWindowView* view = ViewWithSheets(3);
    // The blank in the name is what forces the quotes in the expected texts.
    view->GetBook()->GetSheet(1)->SetName("My data", false, false);
    struct Case {
        CWBArea3D area;
        bool withSheet;
        BYTE absolute;
        const char* text;
    };
    // Takes both sheets first for easy reading and puts them in the order of Set, which wants
    // sheet, row and column of one corner, then of the other.
    auto area = [](LONG s1, LONG s2, LONG r1, LONG c1, LONG r2, LONG c2) {
        CWBArea3D a;
        a.Set(s1, r1, c1, s2, r2, c2);
        return a;
    };
    // All indexes count from 0: column 27 is AB, since 0 to 25 are A to Z and 26 is AA, and row 4
    // is written as 5. A single cell is written without a colon. In a span of sheets one pair of
    // quotes encloses both names, even if only one needs it.
    const Case cases[] = {
        {area(0, 0, 0, 0, 0, 0), true, kRefAbsCol | kRefAbsRow, "Sheet1!$A$1"},
        {area(0, 0, 0, 0, 2, 1), false, 0, "A1:B3"},
        {area(1, 1, 4, 27, 4, 27), true, kRefAbsRow, "'My data'!AB$5"},
        {area(0, 2, 0, 0, 65535, 255), true, kRefAbsCol, "Sheet1:Sheet3!$A1:$IV65536"},
        {area(0, 1, 1, 1, 1, 1), true, 0, "'Sheet1:My data'!B2"},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        ASSERT_EQ(view->GetRangeText(c.area, buffer.data(), buffer.size(), c.withSheet, c.absolute),
                  WBERR_NONE);
        EXPECT_EQ(buffer.text(), c.text);
    }
}

TEST_F(CtrlTest, SelectionTextJoinsTheRangesAndGoesBackToTheSelection) {
    CWBWindowView* view = ViewWithSheets(2);
    ASSERT_EQ(SetSelectionText(view, "B2:C3,E5"), WBERR_NONE);
    LONG count = 0;
    GetSelectionCount(view, &count);
    ASSERT_EQ(count, 2);
    // Index 1 is the second range in the order of the text: E5 is row 5, column 5.
    EXPECT_EQ(SelectionAt(view, 1), (Range{5, 5, 5, 5}));
    TextBuffer text;
    ASSERT_EQ(GetSelectionText(view, text.data(), text.size()), WBERR_NONE);
    // The sheet name is written before each range, although the text that was set had none.
    EXPECT_EQ(text.text(), "Sheet1!B2:C3,Sheet1!E5");
    {
        // The block limits the change: the destructor puts the saved separator back before the
        // calls further down.
        ListSeparator semicolon(";");
        ASSERT_EQ(GetSelectionTextLocal(view, text.data(), text.size()), WBERR_NONE);
        EXPECT_EQ(text.text(), "Sheet1!B2:C3;Sheet1!E5");
        ASSERT_EQ(SetSelectionTextLocal(view, "A1;C4:D6"), WBERR_NONE);
        EXPECT_EQ(SelectionAt(view, 1), (Range{4, 3, 6, 4}));
    }
    // Another sheet of the book is shown first.
    ASSERT_EQ(SetSelectionText(view, "Sheet2!$D$4:$F$9"), WBERR_NONE);
    // The call has switched the view from the first sheet to Sheet2, index 1.
    EXPECT_EQ(view->GetSheetIndex(), 1);
    EXPECT_EQ(SelectionAt(view, 0), (Range{4, 4, 9, 6}));
    // An unknown sheet, a row 0, a formula sign with nothing behind it and a function call: none
    // of them is a reference, and the selection on Sheet2 stays.
    for (const char* bad : {"Sheet7!A1", "A0", "=", "SUM(1)"}) {
        EXPECT_EQ(SetSelectionText(view, bad), WBERR_CELL_REFERENCE) << bad;
        EXPECT_EQ(SelectionAt(view, 0), (Range{4, 4, 9, 6})) << bad;
    }
}

TEST_F(CtrlTest, ARangeWhoseFirstCellIsMergedIsWrittenAsTheMergedArea) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    CWBFormatRequest merge(view->GetBook());
    merge.m_merge = true;
    // Counted from 0, rows 1 to 2 and columns 1 to 3 are B2:D3. The merge must be in place before
    // the texts are asked for.
    ASSERT_EQ(view->GetSheet()->ApplyFormatToRange({1, 1, 2, 3}, merge), WBERR_NONE); // B2:D3
    auto area = [](LONG r1, LONG c1, LONG r2, LONG c2) {
        CWBArea3D a;
        a.Set(0, r1, c1, 0, r2, c2);
        return a;
    };
    // B2 alone, C3 inside the area, A1:B2 ending in it, and an unmerged F6.
    const CWBArea3D ranges[] = {area(1, 1, 1, 1), area(2, 2, 2, 2), area(0, 0, 1, 1),
                                area(5, 5, 5, 5)};
    TextBuffer text;
    ASSERT_EQ(view->GetRangesText(4, ranges, text.data(), text.size(), false, 0, false),
              WBERR_NONE);
    // Only the first cell of a range counts: B2 and C3 lie in the merged area and are written as
    // B2:D3, while A1:B2 begins at the unmerged A1 and stays as it is, although its last cell is
    // merged.
    EXPECT_EQ(text.text(), "B2:D3,B2:D3,A1:B2,F6");
}

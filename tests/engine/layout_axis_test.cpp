// The pane layout of the axes: item sizes, the 256-item limit, frozen
// parts, manual page breaks on the screen and on printed pages, page mode,
// clicks outside the scrolled items, and the relayout passes.
#include "layout_test_support.h"

#include "platform/gdi/dc.h"

namespace {

TEST_F(LayoutTest, ADefaultRowIsSeventeenPixelsAtZoom100On96Dpi) {
    EXPECT_EQ(Screen().DeviceResolutionY(), 96);
    EXPECT_EQ(Screen().ScaledResolutionY(), 96);
    ASSERT_GT(Rows().ItemCount(), 1);
    const AxisInfo::Item& first = Rows().GetItem(0);
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.first, 0);
    EXPECT_EQ(first.last, 16); // (255 x 96 + 720) / 1440 = 17 pixels
    EXPECT_EQ(Rows().GetItem(1).first, 17);
    // 400 pixels hold 23 whole rows and part of the 24th.
    EXPECT_EQ(Rows().ItemCount(), 24);
    EXPECT_EQ(Rows().LastFullyVisible(), 22);
    EXPECT_EQ(Rows().LastLaidOut(), 23);
    // On the screen every line unit is 1.
    EXPECT_EQ(Screen().PointX(), 1);
    EXPECT_EQ(Screen().HalfPointY(), 1);
}

TEST_F(LayoutTest, AtMost256ItemsAreLaidOut) {
    // 15 twips are one pixel at 96 dpi.
    SetRowHeights(0, 299, 15);
    Screen().SetSheetArea({0, 0, 600, 1'000});
    Relayout();
    EXPECT_EQ(Rows().ItemCount(), AxisInfo::kMaxItems);
    EXPECT_EQ(Rows().GetItem(255).index, 255);
    EXPECT_EQ(Rows().GetItem(255).last, 255);
    EXPECT_EQ(Rows().LastLaidOut(), 255);
}

TEST_F(LayoutTest, FrozenRowsRaiseTheRequestedTopRow) {
    m_view.SetFrozenRows(0, 3);
    m_view.SetTopRow(1);
    Relayout();
    EXPECT_EQ(Rows().FirstScrollable(), 3);
    EXPECT_EQ(Rows().FirstScrolled(), 3);
    EXPECT_EQ(Rows().FrozenItems(), 3);
    EXPECT_EQ(Rows().FrozenEnd(), 3 * 17 - 1);
    EXPECT_EQ(Rows().GetItem(2).mark, 1); // the frozen part ends with a heavy line
    EXPECT_EQ(Rows().GetItem(3).index, 3);
    EXPECT_EQ(Rows().GetItem(3).first, 3 * 17);
    EXPECT_TRUE(m_view.SheetWindow().optionsA & CWBSheetWindow::kFrozenPanes);
}

TEST_F(LayoutTest, HiddenFrozenRowsTakeNoItemAndNoPixels) {
    ASSERT_EQ(Sheet().SetRowHidden(1, 2, true), WBERR_NONE);
    m_view.SetFrozenRows(0, 5);
    Relayout();
    ASSERT_EQ(Rows().FrozenItems(), 3);
    EXPECT_EQ(Rows().GetItem(0).index, 0);
    EXPECT_EQ(Rows().GetItem(1).index, 3);
    EXPECT_EQ(Rows().GetItem(1).first, 17);
    EXPECT_EQ(Rows().GetItem(2).index, 4);
    EXPECT_EQ(Rows().FrozenEnd(), 3 * 17 - 1);
    EXPECT_EQ(Rows().FirstScrolled(), 5);
}

TEST_F(LayoutTest, AClickIntoAFrozenRowFindsNoScrolledItem) {
    m_view.SetFrozenRows(0, 3);
    m_view.SetTopRow(10);
    Relayout();
    ASSERT_EQ(Rows().FirstScrolled(), 10);
    LONG index = 99;
    EXPECT_FALSE(Rows().IndexAt(20, false, &index)); // inside frozen row 1
    EXPECT_EQ(index, 99);
    EXPECT_FALSE(Rows().IndexAt(20, true, &index));
    EXPECT_EQ(index, 9); // the first scrolled row - 1
    EXPECT_TRUE(Rows().IndexAt(3 * 17, false, &index));
    EXPECT_EQ(index, 10);
    // Past the last item: the row after the last laid out.
    EXPECT_FALSE(Rows().IndexAt(5'000, true, &index));
    EXPECT_EQ(index, Rows().LastLaidOut() + 1);

    LONG row = 0, col = 0;
    EXPECT_FALSE(m_view.HitTest(5, 20, false, false, &row, &col));
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, 0);
    EXPECT_TRUE(m_view.HitTest(5, 3 * 17 + 1, false, false, &row, &col));
    EXPECT_EQ(row, 10);
}

// Frozen rows 0-2 (pixels 0-50) and the scrolled rows from 10 on (row 10
// at 51-67, row 30 crossing the window's end at 400: last pixel 407).
TEST_F(LayoutTest, TheRepaintSpanOfARangeInEachPane) {
    m_view.SetFrozenRows(0, 3);
    m_view.SetTopRow(10);
    Relayout();
    ASSERT_EQ(Rows().FrozenEnd(), 50);
    ASSERT_EQ(Rows().LastLaidOut(), 30);
    ASSERT_EQ(Rows().LastUsed(), 407);
    struct Case {
        LONG first, last;
        bool scrolled, whole;
        bool shown;
        LONG from, to;
    };
    const Case cases[] = {
        {11, 12, true, false, true, 68, 100},    // inside: its items, grid line after
        {9, 9, true, false, true, 49, 49},       // just before the pane: the band above
        {31, 40, true, false, true, 409, 409},   // just after the last laid out
        {5, 11, true, false, true, 49, 83},      // from before the pane
        {12, 500, true, false, true, 85, 409},   // past a pane that fills the window
        {40, 50, true, false, false, 0, 0},      // far below
        {0, 65'535, true, true, true, 0, 406},   // the whole axis: every pixel used
        {0, 65'535, true, false, true, 49, 409}, // the same range, pane by pane
        {1, 1, false, false, true, 17, 32},      // a frozen row
        {2, 20, false, false, true, 34, 49},     // past the frozen part: to its end line
        {3, 5, false, false, true, 52, 52},      // just after the frozen part
        {20, 25, false, false, false, 0, 0},     // nothing of the frozen part
    };
    for (const Case& c : cases) {
        LONG from = 0, to = 0;
        const bool shown =
            Rows().RangeToInvalidPixels(c.first, c.last, c.scrolled, c.whole, &from, &to);
        EXPECT_EQ(shown, c.shown) << c.first << ".." << c.last << " scrolled " << c.scrolled;
        if (shown && c.shown) {
            EXPECT_EQ(from, c.from) << c.first << ".." << c.last << " scrolled " << c.scrolled;
            EXPECT_EQ(to, c.to) << c.first << ".." << c.last << " scrolled " << c.scrolled;
        }
    }
}

TEST_F(LayoutTest, HiddenRowsAloneHaveNothingToRepaint) {
    ASSERT_EQ(Sheet().SetRowHidden(2, 3, true), WBERR_NONE);
    m_view.RefreshLayout(false);
    Relayout();
    LONG from = 0, to = 0;
    EXPECT_FALSE(Rows().RangeToInvalidPixels(2, 3, true, false, &from, &to));
    // With the next row the span is that row's: rows 0-1 end at pixel 33.
    ASSERT_TRUE(Rows().RangeToInvalidPixels(2, 4, true, false, &from, &to));
    EXPECT_EQ(from, 34);
    EXPECT_EQ(to, 49);
}

TEST_F(LayoutTest, AManualBreakMarksTheRowBeforeItOnTheScreen) {
    Sheet().GetPrintInfo().rowBreaks.Insert(10);
    m_view.RefreshLayout(false);
    Relayout();
    for (const AxisInfo::Item& item : Rows().Items())
        EXPECT_EQ(item.mark, item.index == 9 ? 1 : 0) << item.index;
}

TEST_F(LayoutTest, APrintedPageEndsAtAManualBreak) {
    Sheet().GetPrintInfo().rowBreaks.Insert(10);
    ViewInfo page(&m_view, true, false, false, false);
    page.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
    page.PrepareResolution();
    page.SetSheetArea({0, 0, 600, 2'000});
    page.Relayout();
    EXPECT_EQ(page.Rows().LastLaidOut(), 9);
    ASSERT_EQ(page.Rows().ItemCount(), 10);
    for (const AxisInfo::Item& item : page.Rows().Items())
        EXPECT_EQ(item.mark, 0); // printing draws no break marks
    // The next page starts with row 10.
    page.Rows().ScrollTo(10);
    page.Relayout();
    EXPECT_EQ(page.Rows().FirstScrolled(), 10);
    page.ReleaseDCs();
}

TEST_F(LayoutTest, PageModeLeavesACutRowForTheNextPage) {
    ViewInfo page(&m_view, false, false, true, false);
    page.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
    page.PrepareResolution();
    page.SetSheetArea({0, 0, 600, 100}); // five rows and a cut sixth
    page.Relayout();
    EXPECT_EQ(page.Rows().ItemCount(), 5);
    EXPECT_EQ(page.Rows().LastLaidOut(), 4);
    EXPECT_EQ(page.Rows().LastUsed(), 84);

    // A row taller than the page stays: it is the page's only row.
    SetRowHeights(0, 0, 8'000);
    page.RequestAxesLayout();
    page.Relayout();
    ASSERT_EQ(page.Rows().ItemCount(), 1);
    EXPECT_EQ(page.Rows().LastLaidOut(), 0);
    page.ReleaseDCs();
}

TEST_F(LayoutTest, LayingOutFromTheEndShowsTheIndexLast) {
    EXPECT_TRUE(Rows().ScrollIntoView(100));
    Relayout();
    EXPECT_EQ(Rows().LastFullyVisible(), 100);
    EXPECT_EQ(Rows().FirstScrolled(), 100 - 22); // 23 whole rows fit into 400 pixels
    EXPECT_FALSE(Rows().ScrollIntoView(90));
    EXPECT_TRUE(Rows().ScrollIntoView(5));
    Relayout();
    EXPECT_EQ(Rows().FirstScrolled(), 5);
}

TEST_F(LayoutTest, TheLastAllowedRowEndsTheLayoutWithAHeavyLine) {
    m_view.SetMaxRow(9);
    Relayout();
    ASSERT_EQ(Rows().ItemCount(), 10);
    EXPECT_EQ(Rows().GetItem(9).mark, 1);
    EXPECT_EQ(Rows().LastLaidOut(), 9);
    // A maximum below the minimum, or a minimum above the maximum, is
    // refused without an error.
    m_view.SetMinRow(5);
    m_view.SetMaxRow(3);
    EXPECT_EQ(m_view.SheetWindow().lastRow, 9);
    m_view.SetMinRow(12);
    EXPECT_EQ(m_view.SheetWindow().firstRow, 5);
    Relayout();
    EXPECT_EQ(Rows().FirstScrolled(), 5);
}

TEST_F(LayoutTest, AChangedMaximumIsReportedOnce) {
    Rows().ReportMaxChange();
    m_view.SetMaxRow(99);
    EXPECT_TRUE(Rows().GetFlags() & AxisInfo::kMaxChanged);
    m_view.ClearStateFlags(CWBView::kStateScrollBars);
    Rows().ReportMaxChange();
    EXPECT_EQ(Rows().ReportedMax(), 99);
    EXPECT_TRUE(m_view.GetStateFlags() & CWBView::kStateScrollBars);
    m_view.ClearStateFlags(CWBView::kStateScrollBars);
    Rows().ReportMaxChange();
    EXPECT_FALSE(m_view.GetStateFlags() & CWBView::kStateScrollBars);
}

TEST_F(LayoutTest, DrawingStatesReleasedOutOfOrderLeaveTheActiveChainWhole) {
    auto first = std::make_unique<ViewInfo>(&m_view, false, false, false, false);
    ViewInfo second(&m_view, false, false, false, false);
    first->AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
    second.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
    EXPECT_EQ(ViewInfo::Active(), &second);
    first->ReleaseDCs();
    first.reset();
    second.ReleaseDCs();
    EXPECT_EQ(ViewInfo::Active(), nullptr);
}

// A view whose client layout never settles: every pass marks it again.
class RestlessView : public HeadlessView {
public:
    void LayoutClient() override {
        ++passes;
        Screen().RequestAxesLayout();
    }
    int passes = 0;
};

TEST_F(LayoutTest, RelayoutRunsAtMostThreePassesAndMarksTheLayoutChanged) {
    RestlessView restless;
    restless.SetBookSheet(m_book, 0, true, 0, false);
    ASSERT_TRUE(restless.EnsureLayout());
    restless.ClearStateFlags(CWBView::kStateLayoutChanged);
    restless.SetStateFlags(CWBView::kStateAxesRelayout);
    restless.Screen().Relayout();
    EXPECT_EQ(restless.passes, 3);
    EXPECT_TRUE(restless.GetStateFlags() & CWBView::kStateLayoutChanged);
    restless.SetBookSheet(nullptr, 0, false, 0, false);
}

} // namespace

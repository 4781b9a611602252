// Display options: what each option bit makes a view do, views kept in
// step, the automatic colours, frozen panes, limits, zoom and the book
// font.
#include "layout_test_support.h"

#include "engine/core/formats/font.h"
#include "engine/core/formats/palette.h"
#include "platform/gdi/objects.h"

namespace {

enum class Expect { Relayout, Repaint, UpdateRegion, Changed, Nothing };

class DisplayOptionsTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        m_view.ListenTo({WBEVENT_MODIFIED, WBEVENT_INVALIDATE});
    }
    void Reset(HeadlessView& view) {
        view.ClearEvents();
        view.ClearModifiedMark();
        view.ClearStateFlags(CWBView::kStateRebuildUpdateRegion);
        m_refreshes = view.LayoutRefreshes();
    }
    // What the view did since Reset.
    Expect Seen(const HeadlessView& view) const {
        if (view.LayoutRefreshes() != m_refreshes)
            return Expect::Relayout;
        if (view.Count(WBEVENT_INVALIDATE) != 0)
            return Expect::Repaint;
        if (view.GetStateFlags() & CWBView::kStateRebuildUpdateRegion)
            return Expect::UpdateRegion;
        if (view.Count(WBEVENT_MODIFIED) != 0)
            return Expect::Changed;
        return Expect::Nothing;
    }
    int m_refreshes = 0;
};

TEST_F(DisplayOptionsTest, EachOptionBitHasItsFollowUp) {
    const Expect optionA[16] = {
        Expect::Relayout, Expect::Repaint, Expect::Relayout,     Expect::Relayout,
        Expect::Relayout, Expect::Repaint, Expect::Nothing,      Expect::Nothing,
        Expect::Nothing,  Expect::Changed, Expect::UpdateRegion, Expect::Changed,
        Expect::Changed,  Expect::Changed, Expect::Changed,      Expect::Changed,
    };
    for (int bit = 0; bit < 16; ++bit) {
        const WORD mask = static_cast<WORD>(1u << bit);
        const bool on = (m_view.SheetWindow().optionsA & mask) == 0;
        Reset(m_view);
        m_view.SetOptionA(bit, on);
        EXPECT_EQ(Seen(m_view), optionA[bit]) << "A bit " << bit;
        EXPECT_EQ((m_view.SheetWindow().optionsA & mask) != 0,
                  optionA[bit] == Expect::Nothing ? !on : on)
            << "A bit " << bit;
        if (optionA[bit] != Expect::Nothing) {
            EXPECT_EQ(m_view.Count(WBEVENT_MODIFIED), 1) << "A bit " << bit;
        }
        // The same value again: nothing at all, and no 1036.
        Reset(m_view);
        m_view.SetOptionA(bit, (m_view.SheetWindow().optionsA & mask) != 0);
        EXPECT_EQ(Seen(m_view), Expect::Nothing) << "A bit " << bit;
    }
    for (int bit = 0; bit < 16; ++bit) {
        const WORD mask = static_cast<WORD>(1u << bit);
        const WORD before = m_view.SheetWindow().optionsB;
        Reset(m_view);
        m_view.SetOptionB(bit, (before & mask) == 0);
        // Bit 7 changes the selection, which marks the update region.
        const Expect expected = bit == 7   ? Expect::UpdateRegion
                                : bit <= 8 ? Expect::Changed
                                           : Expect::Nothing;
        EXPECT_EQ(Seen(m_view), expected) << "B bit " << bit;
        EXPECT_EQ(m_view.SheetWindow().optionsB, bit <= 8 ? before ^ mask : before)
            << "B bit " << bit;
    }
}

TEST_F(DisplayOptionsTest, WholeRowSelectionWidensTheSelection) {
    ASSERT_EQ(m_view.Selection().SetRange({3, 2, 3, 4}, {3, 2}), WBERR_NONE);
    m_view.SetOptionB(7, true);
    EXPECT_TRUE(m_view.IsRowSelectMode());
    const CWBRange range = m_view.Selection().Ranges()[0];
    EXPECT_EQ(range.col1, 0);
    EXPECT_EQ(range.col2, 255);
}

TEST_F(DisplayOptionsTest, OnlyViewsKeptInStepFollowTheSheet) {
    HeadlessView second;
    second.SetBookSheet(m_book, 0, true, 0, false);
    second.ListenTo({WBEVENT_MODIFIED});
    ASSERT_FALSE(second.SheetWindow().optionsB & CWBSheetWindow::kKeptInStep);
    m_view.SetOptionA(1, false);
    m_view.SetZoom(150);
    EXPECT_EQ(second.SheetWindow().optionsA & CWBSheetWindow::kShowGridLines,
              CWBSheetWindow::kShowGridLines);
    EXPECT_EQ(second.SheetWindow().zoom, 100);
    EXPECT_EQ(m_view.SheetWindow().zoom, 150);

    second.SheetWindow().optionsB |= CWBSheetWindow::kKeptInStep;
    m_view.SetZoom(200);
    m_view.SetFrozenRows(0, 2);
    EXPECT_EQ(second.SheetWindow().zoom, 200);
    EXPECT_EQ(second.SheetWindow().frozenRows, 2);
    second.Screen().SetSheetArea(kArea);
    ASSERT_TRUE(second.EnsureLayout());
    second.Screen().Relayout();
    EXPECT_EQ(second.Screen().ScaledResolutionY(), 192);
    EXPECT_EQ(second.Screen().Rows().FrozenItems(), 2);
    // The top row is this view's alone.
    m_view.SetTopRow(30);
    EXPECT_EQ(second.Screen().Rows().Requested(), 2);
    second.SetBookSheet(nullptr, 0, false, 0, false);
}

TEST_F(DisplayOptionsTest, AnAutomaticBackgroundFollowsTheSystemColour) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    m_view.SetBackColor(0xFFFFFFFF);
    EXPECT_EQ(m_view.SheetWindow().background, window);
    EXPECT_TRUE(m_view.SheetWindow().optionsB & CWBSheetWindow::kAutoBackground);
    m_view.SetOutsideColor(0xFFFFFFFF);
    EXPECT_EQ(m_view.SheetWindow().outside, 0xFFFFFFFFu);
    EXPECT_EQ(m_view.SheetWindow().PaintedOutside(), face);

    const int elements[] = {COLOR_WINDOW, COLOR_BTNFACE};
    const COLORREF changed[] = {RGB(10, 20, 30), RGB(40, 50, 60)};
    const COLORREF original[] = {window, face};
    ASSERT_TRUE(SetSysColors(2, elements, changed));
    m_view.ApplySystemColors();
    EXPECT_EQ(m_view.SheetWindow().background, RGB(10, 20, 30));
    EXPECT_EQ(m_view.SheetWindow().outside, RGB(40, 50, 60));
    EXPECT_EQ(m_book->GetPalette().GetColor(1), RGB(10, 20, 30));

    // A background of its own stays.
    m_view.SetBackColor(RGB(1, 2, 3));
    EXPECT_FALSE(m_view.SheetWindow().optionsB & CWBSheetWindow::kAutoBackground);
    ASSERT_TRUE(SetSysColors(2, elements, original));
    m_view.ApplySystemColors();
    EXPECT_EQ(m_view.SheetWindow().background, RGB(1, 2, 3));
    EXPECT_EQ(m_book->GetPalette().GetColor(1), window & 0xFFFFFF);
}

TEST_F(DisplayOptionsTest, StoredOutsideColoursFollowTheSystemUnlessBlack) {
    CWBSheetWindow& stored = Sheet().GetSheetWindow();
    stored.outside = 0;
    m_view.ApplySystemColors();
    EXPECT_EQ(stored.outside, 0u);
    stored.outside = RGB(9, 9, 9);
    stored.optionsB |= CWBSheetWindow::kAutoBackground;
    stored.background = RGB(9, 9, 9);
    m_view.ApplySystemColors();
    EXPECT_EQ(stored.outside, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(stored.background, GetSysColor(COLOR_WINDOW));
}

TEST_F(DisplayOptionsTest, FrozenPanesBitFollowsTheCounts) {
    m_view.SetFrozenColumns(0, 2);
    EXPECT_TRUE(m_view.SheetWindow().optionsA & CWBSheetWindow::kFrozenPanes);
    Relayout();
    EXPECT_EQ(Columns().FrozenItems(), 2);
    m_view.SetFrozenColumns(0, 0);
    EXPECT_FALSE(m_view.SheetWindow().optionsA & CWBSheetWindow::kFrozenPanes);
    m_view.SetFrozenRows(1, 1);
    m_view.SetFrozenColumns(0, 3);
    m_view.SetFrozenColumns(0, 0);
    EXPECT_TRUE(m_view.SheetWindow().optionsA & CWBSheetWindow::kFrozenPanes);
}

TEST_F(DisplayOptionsTest, TheBookFontChangesEveryViewsMeasure) {
    HeadlessView second;
    second.SetBookSheet(m_book, 0, true, 0, false);
    ASSERT_TRUE(second.EnsureLayout());
    const int before = second.Screen().DigitWidth();
    const int refreshes[] = {m_view.LayoutRefreshes(), second.LayoutRefreshes()};
    m_view.SetBookFont("Courier New", 0, 480);
    const CWBFont* font = m_book->GetFont(0);
    EXPECT_STREQ(font->GetName(), "Courier New");
    EXPECT_EQ(font->GetHeight(), 480);
    EXPECT_GT(m_view.LayoutRefreshes(), refreshes[0]);
    EXPECT_GT(second.LayoutRefreshes(), refreshes[1]);
    ASSERT_TRUE(second.EnsureLayout());
    EXPECT_GT(second.Screen().DigitWidth(), before);
    // Column widths in the book's units now measure with the new digit.
    Relayout();
    EXPECT_EQ(Columns().GetItem(0).last + 1, (2'342 * Screen().DigitWidth() + 128) / 256);
    second.SetBookSheet(nullptr, 0, false, 0, false);
}

TEST_F(DisplayOptionsTest, ScrollBarModesAndTabModesMarkTheView) {
    Reset(m_view);
    m_view.ClearStateFlags(CWBView::kStateScrollBars);
    m_view.SetScrollBarMode(true, 2);
    EXPECT_EQ(m_view.SheetWindow().hScrollMode, 2);
    EXPECT_TRUE(m_view.GetStateFlags() & CWBView::kStateScrollBars);
    EXPECT_EQ(m_view.Count(WBEVENT_MODIFIED), 1);
    Reset(m_view);
    m_view.SetTabMode(1);
    EXPECT_EQ(m_view.BookWindow().tabMode, 1);
    EXPECT_TRUE(m_view.GetStateFlags() & CWBView::kStateAxesRelayout);
    EXPECT_EQ(m_view.Count(WBEVENT_MODIFIED), 1);
    Reset(m_view);
    m_view.SetBookWindowFlags(true, false);
    EXPECT_EQ(m_view.BookWindow().flags & 0x0030, 0x0010);
    EXPECT_EQ(Seen(m_view), Expect::Relayout);
    Reset(m_view);
    m_view.SetBookWindowBit3(true);
    EXPECT_EQ(Seen(m_view), Expect::Repaint);
    EXPECT_TRUE(m_view.BookWindow().flags & CWBBookWindow::kFrameStoredCells);
}

} // namespace

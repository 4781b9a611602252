// Rows and columns fitted to their cells by the view, measured with the
// pinned fonts on the screen state's memory DC, and column widths given in
// twips.
#include "layout_test_support.h"

#include "engine/core/formats/font.h"
#include "platform/gdi/dc.h"

#include <string>
#include <vector>

namespace {

class AutoSizeTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // About 24 pixels: a wrapped "aa bb cc" takes three lines.
        MeasureWithFonts(24);
    }
    // The text's width in pixels in the book's font 0 on a screen DC.
    int TextPixels(const std::string& text) {
        ViewInfo& screen = Screen();
        screen.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
        screen.PrepareResolution();
        screen.SelectFont(*m_book->GetFont(0));
        const int width = screen.DC().GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
        screen.ReleaseDCs();
        return width;
    }
    // The height CalcRowAutoHeight measures for the row, on the same DC.
    LONG Measured(LONG row) {
        ViewInfo& screen = Screen();
        screen.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
        screen.PrepareResolution();
        const LONG twips = m_view.CalcRowAutoHeight(nullptr, &Sheet(), row, 0, 255);
        screen.ReleaseDCs();
        return twips;
    }
    LONG CharUnits(int pixels) { return pixels * 256 / Screen().DigitWidth() + 256; }
    WORD RowHeight(LONG row) { return Sheet().GetRowInfo().GetSize(row); }
    WORD ColumnWidth(LONG col) { return Sheet().GetColInfo().GetSize(col); }
    void Wrap(const CWBRange& range, bool merge) {
        ApplyFormat(range, [&](CWBFormatRequest& r) {
            r.m_mask = CWBFormatRequest::kWrap;
            r.m_wrap = true;
            r.m_merge = merge;
        });
    }
};

TEST_F(AutoSizeTest, RowsGrowToTheirWrappedCellsButAMergedCellDoesNotCount) {
    const WORD standard = RowHeight(0);
    // Row 0 holds the text alone; row 3 the same text merged over rows 3
    // and 4, its only wrapped cell.
    Sheet().SetCellText(0, 0, "aa bb cc");
    Wrap({0, 0, 0, 0}, false);
    const LONG wrapped = Measured(0);
    ASSERT_GT(wrapped, standard);
    Sheet().SetCellText(3, 0, "aa bb cc");
    Wrap({3, 0, 4, 0}, true);

    ASSERT_EQ(m_view.AutoFitRows(0, 0, 10, 255, false), WBERR_NONE);
    EXPECT_EQ(RowHeight(0), wrapped);
    EXPECT_EQ(RowHeight(3), standard);
    EXPECT_EQ(RowHeight(4), standard);
    EXPECT_EQ(RowHeight(1), standard); // nothing to measure
}

TEST_F(AutoSizeTest, RowsNeverShrinkUnlessResetFirst) {
    Sheet().SetCellText(2, 0, "aa");
    SetRowHeights(2, 2, 2'000);
    ASSERT_EQ(m_view.AutoFitRows(2, 0, 2, 255, false), WBERR_NONE);
    EXPECT_EQ(RowHeight(2), 2'000);
    const LONG line = Measured(2);
    ASSERT_EQ(m_view.AutoFitRows(2, 0, 2, 255, true), WBERR_NONE);
    // Back at the default, then grown when one line needs more.
    EXPECT_EQ(RowHeight(2), std::max<LONG>(line, Sheet().GetRowInfo().GetDefaultSize()));
}

TEST_F(AutoSizeTest, AColumnFitsItsWidestShownLine) {
    struct Case {
        const char* name;
        std::vector<std::string> texts; // rows 0, 1, ...
        std::string widest;             // what the width must hold
    };
    const std::vector<Case> cases = {
        {"widest cell", {"ab", "a much longer text", "abc"}, "a much longer text"},
        {"lines measured apart", {"short\nthe longest line\r\nmid"}, "the longest line"},
    };
    LONG col = 2;
    for (const Case& c : cases) {
        for (size_t row = 0; row < c.texts.size(); ++row)
            Sheet().SetCellText(static_cast<LONG>(row), col, c.texts[row].c_str());
        ASSERT_EQ(m_view.AutoFitColumns(0, col, 100, col, true), WBERR_NONE) << c.name;
        EXPECT_EQ(ColumnWidth(col), CharUnits(TextPixels(c.widest))) << c.name;
        ++col;
    }
    // A number is measured as its format shows it.
    ASSERT_EQ(Sheet().SetCellNumber(0, col, 1234567.5), WBERR_NONE);
    ApplyFormat({0, col, 0, col}, [](CWBFormatRequest& r) {
        r.m_mask = CWBFormatRequest::kNumFmt;
        ASSERT_TRUE(r.m_numFmt.Compile("#,##0.00 \"dollars\""));
    });
    ASSERT_EQ(m_view.AutoFitColumns(0, col, 0, col, true), WBERR_NONE);
    EXPECT_EQ(ColumnWidth(col), CharUnits(TextPixels("1,234,567.50 dollars")));
}

TEST_F(AutoSizeTest, ColumnsGrowOnlyAndStopAt65280Units) {
    Sheet().SetCellText(0, 1, "ab");
    ASSERT_EQ(Sheet().SetColWidth(1, 1, 20'000, false), WBERR_NONE);
    ASSERT_EQ(m_view.AutoFitColumns(0, 1, 10, 1, false), WBERR_NONE);
    EXPECT_EQ(ColumnWidth(1), 20'000);

    Sheet().SetCellText(0, 2, std::string(250, 'W').c_str());
    ASSERT_EQ(m_view.AutoFitColumns(0, 2, 0, 2, false), WBERR_NONE);
    EXPECT_EQ(ColumnWidth(2), 65'280);
    // Rows outside the range, and a text merged over two columns, do not
    // count.
    Sheet().SetCellText(5, 3, "a long text of row five");
    Sheet().SetCellText(0, 4, "a text merged over two");
    ApplyFormat({0, 4, 0, 5}, [](CWBFormatRequest& r) { r.m_merge = true; });
    const WORD standard = ColumnWidth(3);
    ASSERT_EQ(m_view.AutoFitColumns(0, 3, 4, 4, false), WBERR_NONE);
    EXPECT_EQ(ColumnWidth(3), standard);
    EXPECT_EQ(ColumnWidth(4), standard);
}

TEST_F(AutoSizeTest, InTwipsAColumnTakesItsTextAndTheCellMargin) {
    m_book->SetCharUnits(&m_view, 1);
    Sheet().SetCellText(0, 1, "a much longer text");
    ASSERT_EQ(m_view.AutoFitColumns(0, 1, 0, 1, true), WBERR_NONE);
    EXPECT_EQ(ColumnWidth(1), (TextPixels("a much longer text") + 4) * 1'440 / 96);
}

TEST_F(AutoSizeTest, AProtectedSheetKeepsItsSizes) {
    Sheet().SetCellText(0, 1, "a much longer text");
    const WORD width = ColumnWidth(1);
    Sheet().SetProtected(true);
    EXPECT_EQ(m_view.AutoFitColumns(0, 1, 0, 1, false), WBERR_SHEET_PROTECTED);
    EXPECT_EQ(m_view.AutoFitRows(0, 0, 0, 255, true), WBERR_SHEET_PROTECTED);
    EXPECT_EQ(ColumnWidth(1), width);
}

TEST_F(AutoSizeTest, TwipsBecomeColumnUnitsUpTo65280) {
    // At 96 dpi a digit of d pixels is 15 d twips: 3,825 d twips are
    // exactly 65,280 units, one twip more is beyond.
    const LONG widest = 3'825 * Screen().DigitWidth();
    struct Case {
        LONG twips;
        WBError result;
        LONG value;
    };
    const Case cases[] = {
        {widest, WBERR_NONE, 65'280},
        {widest + 1, WBERR_INVALID_PARAMETER, widest + 1},
        {-1, WBERR_INVALID_PARAMETER, -1},
        {0, WBERR_NONE, 0},
        // An inch: 96 pixels, rounded to the nearest unit.
        {1'440, WBERR_NONE, (96 * 256 + Screen().DigitWidth() / 2) / Screen().DigitWidth()},
    };
    for (const Case& c : cases) {
        LONG value = c.twips;
        EXPECT_EQ(m_view.TwipsToColumnWidth(&value), c.result) << c.twips;
        EXPECT_EQ(value, c.value) << c.twips;
    }
}

TEST_F(AutoSizeTest, WithoutAScreenLayoutTwipsCannotBeConverted) {
    HeadlessView bare;
    LONG value = 1'440;
    EXPECT_EQ(bare.TwipsToColumnWidth(&value), 1);
    EXPECT_EQ(value, 1'440);
}

} // namespace

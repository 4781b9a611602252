// Row heights and column units measured through the view's fonts: wrapped
// cells, cells merged over rows, zeros shown as blanks, the cap, and the
// book's automatic row heights and unit changes that use them.
#include "layout_test_support.h"

#include "engine/core/formats/font.h"
#include "engine/core/numfmt/num_fmt.h"
#include "platform/gdi/dc.h"

#include <string>

namespace {

class RowHeightTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // About 24 pixels: "aa" fits the 20 pixels a wrapped line gets,
        // "aa bb" does not.
        MeasureWithFonts(24);
    }
    // The line height and the widths of font 0, and the height the view
    // measures for `row`, on the screen state with its memory DC.
    struct Measures {
        LONG rowTwips;
        int lineHeight;
        int fontHeight;
        int wrapWidth;
        int word;
        int pair;
    };
    Measures Measure(LONG row) {
        Measures m{};
        ViewInfo& screen = Screen();
        screen.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
        screen.PrepareResolution();
        screen.Relayout();
        m.rowTwips = m_view.CalcRowAutoHeight(nullptr, &Sheet(), row, 0, 255);
        screen.SelectFont(*m_book->GetFont(0));
        TEXTMETRICA metrics{};
        GetTextMetrics(screen.DC().m_hAttribDC, &metrics);
        m.fontHeight = metrics.tmHeight + 1;
        m.lineHeight = screen.DC().GetTextExtent("aa", 2).cy;
        m.wrapWidth = Columns().GetItem(0).last - Columns().GetItem(0).first + 1 - 4;
        m.word = screen.DC().GetTextExtent("aa", 2).cx;
        m.pair = screen.DC().GetTextExtent("aa bb", 5).cx;
        screen.ReleaseDCs();
        return m;
    }
    static LONG Twips(int pixels) { return (pixels * 1'440 + 48) / 96; }
    void Wrap(const CWBRange& range) {
        ApplyFormat(range, [](CWBFormatRequest& r) {
            r.m_mask = CWBFormatRequest::kWrap;
            r.m_wrap = true;
        });
    }
};

TEST_F(RowHeightTest, AWrappedCellMeasuresItsLinesAndOnePixel) {
    Sheet().SetCellText(0, 0, "aa bb cc");
    Wrap({0, 0, 0, 0});
    const Measures m = Measure(0);
    ASSERT_LE(m.word, m.wrapWidth);
    ASSERT_GT(m.pair, m.wrapWidth);
    EXPECT_EQ(m.rowTwips, Twips(std::max(m.fontHeight, 3 * m.lineHeight + 1)));

    // A single line: the font's height.
    Sheet().SetCellText(1, 0, "aa");
    EXPECT_EQ(Measure(1).rowTwips, Twips(m.fontHeight));
    // An empty row measures nothing.
    EXPECT_EQ(Measure(5).rowTwips, 0);
}

TEST_F(RowHeightTest, AnUnwrappedTextWiderThanItsColumnIsMeasuredWrapped) {
    Sheet().SetCellText(0, 0, "aa bb");
    const Measures m = Measure(0);
    EXPECT_EQ(m.rowTwips, Twips(std::max(m.fontHeight, 2 * m.lineHeight + 1)));
}

TEST_F(RowHeightTest, TheHeightStopsAt28800Twips) {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "aa ";
    Sheet().SetCellText(0, 0, text.c_str());
    Wrap({0, 0, 0, 0});
    EXPECT_EQ(Measure(0).rowTwips, 28'800);
}

TEST_F(RowHeightTest, ACellMergedOverTwoRowsDoesNotCount) {
    Sheet().SetCellText(0, 0, "aa bb cc dd ee");
    ApplyFormat({0, 0, 1, 0}, [](CWBFormatRequest& r) {
        r.m_mask = CWBFormatRequest::kWrap;
        r.m_wrap = true;
        r.m_merge = true;
    });
    EXPECT_EQ(Measure(0).rowTwips, 0);
    // Merged across columns only, it counts.
    Sheet().SetCellText(3, 1, "aa bb cc dd ee");
    ApplyFormat({3, 1, 3, 2}, [](CWBFormatRequest& r) { r.m_merge = true; });
    EXPECT_GT(Measure(3).rowTwips, 0);
}

// A heading merged over three columns of one row (C1:E1, wider than one
// column) in the books LibreOffice and Gnumeric wrote is measured over all
// three: one line, as tall as the row of a short text.
TEST_F(RowHeightTest, AMergedHeadingIsMeasuredOverItsAreasWidth) {
    for (const char* file : {"libreoffice-merged.xls", "gnumeric-merged.xls"}) {
        int type = -1;
        ASSERT_EQ(m_book->ReadFile((std::string(HARBINLOW_SOURCE_DIR "/tests/fixtures/merged/") +
                                    file)
                                       .c_str(),
                                   &type),
                  WBERR_NONE);
        Relayout();
        EXPECT_EQ(Measure(0).rowTwips, Measure(2).rowTwips) << file;
    }
}

TEST_F(RowHeightTest, AZeroShownAsBlankMeasuresAsEmpty) {
    Sheet().GetCellForWrite(0, 0)->SetNumber(0, m_book);
    ApplyFormat({0, 0, 0, 0}, [](CWBFormatRequest& r) {
        r.m_mask = CWBFormatRequest::kWrap | CWBFormatRequest::kNumFmt;
        r.m_wrap = true;
        ASSERT_TRUE(r.m_numFmt.Compile("0 \"aa bb cc\""));
    });
    ASSERT_EQ(Sheet().GetCellDisplayText(0, 0), "0 aa bb cc");
    const Measures shown = Measure(0);
    EXPECT_GT(shown.rowTwips, Twips(shown.fontHeight));
    m_view.SetOptionA(5, false);
    EXPECT_EQ(Measure(0).rowTwips, Twips(shown.fontHeight));
}

TEST_F(RowHeightTest, TheBookMeasuresAutomaticRowsThroughItsView) {
    Sheet().SetCellText(2, 0, "aa bb cc");
    Wrap({2, 0, 2, 0});
    const LONG expected = Measure(2).rowTwips;
    Sheet().GetRowInfo().MarkChanged(0, 10);
    m_book->ApplyAutoRowHeights();
    EXPECT_EQ(Sheet().GetRowInfo().GetSize(2), expected);
    EXPECT_FALSE(Screen().IsAttached()); // the measuring DC went back
}

TEST_F(RowHeightTest, ColumnUnitsConvertWithTheRealDigitWidth) {
    const int digit = Screen().DigitWidth();
    ASSERT_EQ(Sheet().SetColWidth(1, 1, 2'560, false), WBERR_NONE); // ten digits
    m_book->SetCharUnits(&m_view, 1);
    EXPECT_EQ(Sheet().GetColInfo().GetSize(1), 10 * digit * 15);
    m_book->SetCharUnits(&m_view, 0);
    EXPECT_EQ(Sheet().GetColInfo().GetSize(1), 2'560);
}

} // namespace

// Cells as the renderer draws them: formatted values, alignment, "#" for
// numbers too wide, texts spilling over empty neighbours, fill and centre
// across selection, wrapping, merged areas, shown formulas, printing and
// black-and-white colours, borders from outside a pane and the mark-cells
// frames. Calls through the recorder, pixels on memory DCs.
#include "render_test_support.h"

#include "engine/core/book/book_window.h"
#include "engine/core/book/sheet_window.h"
#include "engine/core/formats/format_request.h"

#include <algorithm>
#include <optional>

namespace {

class CellRenderTest : public RenderTest {
protected:
    // Texts drawn inside a cell's rectangle (right and bottom inclusive).
    static std::vector<RecordedCall> TextsIn(HDC recorder, const RECT& cell) {
        std::vector<RecordedCall> found;
        for (const RecordedCall& call : TextsOf(recorder))
            if (call.points.size() == 1 && call.points[0].x >= cell.left - 4 &&
                call.points[0].x <= cell.right && call.bounds.top >= cell.top &&
                call.bounds.top <= cell.bottom)
                found.push_back(call);
        return found;
    }
    static std::optional<RecordedCall> TextOf(HDC recorder, const std::string& text) {
        for (const RecordedCall& call : TextsOf(recorder))
            if (call.text == text)
                return call;
        return std::nullopt;
    }
    static std::optional<RecordedCall> TextStarting(HDC recorder, const std::string& start) {
        for (const RecordedCall& call : TextsOf(recorder))
            if (call.text.compare(0, start.size(), start) == 0)
                return call;
        return std::nullopt;
    }
    // Alignments as the format keeps them (0-based); vAlign -1 leaves it.
    void Align(const CWBRange& range, int hAlign, int vAlign = -1, bool wrap = false) {
        ApplyFormat(range, [&](CWBFormatRequest& r) {
            r.m_mask = CWBFormatRequest::kHAlign;
            if (vAlign >= 0)
                r.m_mask |= CWBFormatRequest::kVAlign;
            if (wrap)
                r.m_mask |= CWBFormatRequest::kWrap;
            r.m_hAlign = hAlign + 1;
            r.m_vAlign = vAlign + 1;
            r.m_wrap = wrap;
        });
    }
    void FontColour(const CWBRange& range, COLORREF colour) {
        ApplyFormat(range, [&](CWBFormatRequest& r) {
            r.m_mask = CWBFormatRequest::kFontColour;
            r.m_fontColour = colour;
        });
    }
    void NumberFormat(const CWBRange& range, const char* code) {
        ApplyFormat(range, [&](CWBFormatRequest& r) {
            r.m_mask = CWBFormatRequest::kNumFmt;
            ASSERT_TRUE(r.m_numFmt.Compile(code));
        });
    }
};

TEST_F(CellRenderTest, ANumberTooWideShowsHashesAndATextSpillsUpToTheNextValue) {
    NumberFormat({0, 0, 0, 0}, "0");
    SetNumber(0, 0, 12345678901234.0);
    SetText(2, 0, "A text much longer than its cell");
    SetText(2, 2, "next");
    FontColour({2, 2, 2, 2}, RGB(255, 0, 0));
    HDC recorder = NewRecorder();
    ViewInfo& state = Draw(recorder, {0, 0, 600, 200});
    const RECT a1 = Cell(state, 0, 0);
    const auto hashes = TextsIn(recorder, a1);
    ASSERT_EQ(hashes.size(), 1u);
    EXPECT_EQ(hashes[0].text.find_first_not_of('#'), std::string::npos) << hashes[0].text;
    EXPECT_GE(hashes[0].text.size(), 5u);
    EXPECT_GE(hashes[0].bounds.left, a1.left);
    EXPECT_LE(hashes[0].bounds.right, a1.right);

    // Only the characters C3 leaves any part of are sent; the last one is
    // cut in pixels below.
    const std::string whole = "A text much longer than its cell";
    const auto spilling = TextStarting(recorder, "A text");
    ASSERT_TRUE(spilling);
    EXPECT_LT(spilling->text.size(), whole.size());
    EXPECT_EQ(whole.compare(0, spilling->text.size(), spilling->text), 0) << spilling->text;
    const RECT b3 = Cell(state, 2, 1);
    const RECT c3 = Cell(state, 2, 2);
    EXPECT_GT(spilling->bounds.right, b3.left);
    EXPECT_LT(spilling->bounds.right, c3.left + 12);

    // In pixels: dark ink in B3, none in C3 (whose own text is red).
    GdiCanvas& canvas = Canvas(600, 200);
    Draw(canvas.dc(), {0, 0, 600, 200});
    EXPECT_GT(CountIn(canvas, {b3.left, b3.top, b3.right, b3.bottom}, IsDark), 0);
    EXPECT_EQ(CountIn(canvas, {c3.left, c3.top, c3.right, c3.bottom}, IsDark), 0);
    // The grid line between A3 and B3 is hidden under the text's row.
    EXPECT_EQ(canvas.at(b3.left - 1, b3.top + 1), kWhiteColour);
    EXPECT_NE(canvas.at(c3.left - 1, c3.top + 1), kWhiteColour);
}

TEST_F(CellRenderTest, HiddenZerosShowOnlyInTheirOwnColours) {
    m_view.SetOptionA(5, false);
    SetNumber(0, 0, 0);
    SetNumber(1, 0, 0);
    SetNumber(2, 0, 5);
    FontColour({1, 0, 1, 0}, RGB(0x42, 0x42, 0x42));
    HDC recorder = NewRecorder();
    ViewInfo& state = Draw(recorder, {0, 0, 600, 200});
    EXPECT_TRUE(TextsIn(recorder, Cell(state, 0, 0)).empty());
    const auto shown = TextsIn(recorder, Cell(state, 1, 0));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "0");
    EXPECT_EQ(shown[0].colour, RGB(0x42, 0x42, 0x42));
    EXPECT_EQ(TextsIn(recorder, Cell(state, 2, 0)).size(), 1u);
}

TEST_F(CellRenderTest, GeneralAlignmentCentresTruthValuesAndRightAlignsNumbers) {
    ASSERT_EQ(Sheet().EnterCellText(&m_view, 0, 0, "TRUE"), WBERR_NONE);
    SetNumber(0, 1, 42);
    SetText(0, 2, "left");
    HDC recorder = NewRecorder();
    ViewInfo& state = Draw(recorder, {0, 0, 600, 200});
    const RECT a1 = Cell(state, 0, 0);
    const RECT b1 = Cell(state, 0, 1);
    const RECT c1 = Cell(state, 0, 2);
    const auto truth = TextOf(recorder, "TRUE");
    const auto number = TextOf(recorder, "42");
    const auto text = TextOf(recorder, "left");
    ASSERT_TRUE(truth && number && text);
    const int width = static_cast<int>(truth->bounds.right - truth->bounds.left);
    EXPECT_NEAR(truth->points[0].x, a1.left + (a1.right - a1.left + 1 - width) / 2, 1);
    EXPECT_EQ(number->bounds.right, b1.right + 1 - 2);
    EXPECT_EQ(text->points[0].x, c1.left + 2);
}

TEST_F(CellRenderTest, PrintingDrawsColouredTextBlackAndKeepsWhite) {
    SetText(0, 0, "red");
    SetText(0, 1, "white");
    SetText(0, 2, "blue");
    FontColour({0, 0, 0, 0}, RGB(255, 0, 0));
    FontColour({0, 1, 0, 1}, RGB(255, 255, 255));
    FontColour({0, 2, 0, 2}, RGB(0, 0, 255));
    HDC screen = NewRecorder();
    Draw(screen, {0, 0, 600, 200});
    EXPECT_EQ(TextOf(screen, "red")->colour, RGB(255, 0, 0));
    HDC page = NewRecorder();
    Draw(page, {0, 0, 600, 200}, 96, true);
    EXPECT_EQ(TextOf(page, "red")->colour, RGB(0, 0, 0));
    EXPECT_EQ(TextOf(page, "white")->colour, RGB(255, 255, 255));
    EXPECT_EQ(TextOf(page, "blue")->colour, RGB(0, 0, 0));
}

TEST_F(CellRenderTest, AMergedAreaIsFilledOnceOffItsOwnMediumOrThickTopLine) {
    for (int style : {2, 5}) {
        ApplyFormat({0, 0, 1, 1}, [](CWBFormatRequest& r) { r.m_merge = true; });
        ApplyFormat({0, 0, 1, 1}, [&](CWBFormatRequest& r) {
            r.m_mask = CWBFormatRequest::kPattern | CWBFormatRequest::kPatternForeground |
                       CWBFormatRequest::kTopEdge;
            r.m_pattern = 1;
            r.m_foreground = RGB(255, 0, 0);
            r.m_lines[CWBFormatRequest::kLineTop] = {static_cast<BYTE>(style), 0};
        });
        SetText(0, 0, "merged");
        HDC recorder = NewRecorder();
        ViewInfo& state = Draw(recorder, {0, 0, 600, 200});
        const RECT a1 = Cell(state, 0, 0);
        const RECT b2 = Cell(state, 1, 1);
        std::vector<RECT> fills;
        for (const RecordedCall& call : CallsOf(recorder, RecordedCall::Kind::Fill))
            if (call.rop == PATCOPY && call.bounds.left >= a1.left &&
                call.bounds.right <= b2.right + 1 && call.bounds.bottom <= b2.bottom + 1 &&
                call.bounds.top >= a1.top)
                fills.push_back(call.bounds);
        ASSERT_EQ(fills.size(), 1u) << "style " << style;
        EXPECT_EQ(Describe(fills[0]),
                  Describe({a1.left, a1.top + (style == 2 ? 1 : 2), b2.right, b2.bottom}))
            << "style " << style;
        EXPECT_EQ(TextsOf(recorder).size(), 1u);
        Sheet().ClearRange(0, 0, 1, 1, false, false, CWBSheet::kClearWholeCells, true);
    }
}

// The merged area A1:B4, filled red, is painted whole however many of its
// rows the pane shows, its last one the pane's last drawn row included.
TEST_F(CellRenderTest, AMergedAreaEndingOnThePanesLastRowIsPainted) {
    ApplyFormat({0, 0, 3, 1}, [](CWBFormatRequest& r) { r.m_merge = true; });
    ApplyFormat({0, 0, 3, 1}, [&](CWBFormatRequest& r) {
        r.m_mask = CWBFormatRequest::kPattern | CWBFormatRequest::kPatternForeground;
        r.m_pattern = 1;
        r.m_foreground = RGB(255, 0, 0);
    });
    SetText(0, 0, "merged");
    const auto red = [](COLORREF c) { return c == RGB(255, 0, 0); };
    const int rowHeight = Rows().GetItem(0).last - Rows().GetItem(0).first + 1;
    for (int rows : {2, 3, 4, 5}) {
        GdiCanvas& canvas = Canvas(600, 200);
        const RECT area{0, 0, 600, rows * rowHeight};
        ViewInfo& state = Draw(canvas.dc(), area);
        const RECT a1 = Cell(state, 0, 0);
        EXPECT_GT(CountIn(canvas, {a1.left, a1.top, a1.right, a1.bottom}, red), 0)
            << rows << " rows shown";
        HDC recorder = NewRecorder();
        Draw(recorder, area);
        EXPECT_TRUE(TextOf(recorder, "merged")) << rows << " rows shown";
        // The drawing states nest at most 9 deep: these two go now.
        for (int i = 0; i < 2; ++i) {
            m_states.back()->ReleaseDCs();
            m_states.pop_back();
        }
    }
}

// Merged areas read from files whose places inside the area have no cells
// (Gnumeric writes none for an area without a fill) paint their text over
// their rows and columns, and no grid line crosses them.
TEST_F(CellRenderTest, MergedAreasFromOtherProgramsPaintTheirTexts) {
    for (const char* file : {"gnumeric-merged.xls", "libreoffice-merged.xls"}) {
        SCOPED_TRACE(file);
        int type = -1;
        ASSERT_EQ(m_book->ReadFile((std::string(HARBINLOW_SOURCE_DIR "/tests/fixtures/merged/") +
                                    file)
                                       .c_str(),
                                   &type),
                  WBERR_NONE);
        Relayout();
        HDC recorder = NewRecorder(600, 400);
        ViewInfo& state = Draw(recorder, {0, 0, 600, 400});
        for (const char* text : {"Merged", "Unfilled", "Heading"})
            EXPECT_TRUE(TextStarting(recorder, text)) << text;
        // No grid line crosses A9:B12 (the unfilled area, its text at the
        // bottom): neither row 9's line nor column A's in rows 9 to 11.
        GdiCanvas& canvas = Canvas(600, 400);
        Draw(canvas.dc(), {0, 0, 600, 400});
        const RECT a9 = Cell(state, 8, 0);
        const RECT a11 = Cell(state, 10, 0);
        const RECT b12 = Cell(state, 11, 1);
        const auto grid = [](COLORREF c) { return c == RGB(192, 192, 192); };
        EXPECT_EQ(CountIn(canvas, {a9.left, a9.bottom, b12.right, a9.bottom + 1}, grid), 0);
        EXPECT_EQ(CountIn(canvas, {a9.right, a9.top, a9.right + 1, a11.bottom}, grid), 0);
    }
}

TEST_F(CellRenderTest, ShownFormulasUseTheDefaultFormatAndStayInTheirCells) {
    SetNumber(0, 0, 0.25);
    NumberFormat({0, 0, 0, 0}, "0%");
    ApplyFormat({0, 0, 0, 1}, [](CWBFormatRequest& r) {
        r.m_mask = CWBFormatRequest::kBold | CWBFormatRequest::kHAlign;
        r.m_bold = true;
        r.m_hAlign = 4; // right
    });
    ASSERT_EQ(Sheet().EnterCellText(&m_view, 0, 1, "=A1*2000000000000+A1"), WBERR_NONE);
    m_view.SetOptionA(0, true);
    HDC recorder = NewRecorder(1200, 200);
    ViewInfo& state = Draw(recorder, {0, 0, 1200, 200});
    const RECT a1 = Cell(state, 0, 0);
    const RECT b1 = Cell(state, 0, 1);
    const auto value = TextOf(recorder, "0.25");
    const auto formula = TextStarting(recorder, "=A1*2");
    ASSERT_TRUE(value && formula);
    EXPECT_EQ(value->points[0].x, a1.left + 2);
    EXPECT_EQ(value->font.lfWeight, 400);
    EXPECT_EQ(formula->points[0].x, b1.left + 2);
    // Longer than its cell, it is cut at the cell's edge.
    EXPECT_LT(formula->text.size(), std::string("=A1*2000000000000+A1").size());
    EXPECT_GE(formula->bounds.right, b1.right);
    GdiCanvas& canvas = Canvas(1200, 200);
    Draw(canvas.dc(), {0, 0, 1200, 200});
    const RECT c1 = Cell(state, 0, 2);
    EXPECT_GT(CountIn(canvas, {b1.left, b1.top, b1.right, b1.bottom}, IsDark), 0);
    EXPECT_EQ(CountIn(canvas, {c1.left, c1.top, c1.right, c1.bottom}, IsDark), 0);
}

TEST_F(CellRenderTest, FillAlignmentRepeatsAndCentreAcrossSpansItsEmptyNeighbours) {
    SetText(0, 0, "ab");
    Align({0, 0, 0, 0}, 4);
    SetText(1, 0, "i");
    Align({1, 0, 1, 0}, 4);
    ASSERT_EQ(Sheet().SetColWidth(0, 0, 255 * 256, false), WBERR_NONE);
    SetText(2, 1, "Title");
    Align({2, 1, 2, 3}, 6);
    SetNumber(2, 4, 1);
    Align({2, 4, 2, 4}, 6);
    HDC recorder = NewRecorder(4000, 200);
    ViewInfo& state = Draw(recorder, {0, 0, 4000, 200});
    const RECT a1 = Cell(state, 0, 0);
    const auto repeated = TextsIn(recorder, a1);
    ASSERT_EQ(repeated.size(), 1u);
    const std::string& ab = repeated[0].text;
    EXPECT_GT(ab.size(), 4u);
    EXPECT_EQ(ab.size() % 2, 0u);
    EXPECT_EQ(ab.find_first_not_of("ab"), std::string::npos);
    EXPECT_EQ(ab.find("aa"), std::string::npos);
    EXPECT_LE(repeated[0].bounds.right, a1.right);
    const auto dots = TextsIn(recorder, Cell(state, 1, 0));
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].text, std::string(255, 'i'));

    const auto title = TextOf(recorder, "Title");
    ASSERT_TRUE(title);
    const RECT b3 = Cell(state, 2, 1);
    const RECT d3 = Cell(state, 2, 3);
    const int centre = (title->bounds.left + title->bounds.right) / 2;
    EXPECT_NEAR(centre, (b3.left + d3.right + 1) / 2, 1);
}

TEST_F(CellRenderTest, ALongTextIsDrawnUpTo255Characters) {
    // Room enough for all of it: the renderer still takes 255.
    SetText(0, 0, std::string(300, 'i').append(100, 'W').c_str());
    ASSERT_EQ(std::string(Sheet().GetCell(0, 0)->Value().GetText()).size(), 400u);
    HDC recorder = NewRecorder(6000, 100);
    Draw(recorder, {0, 0, 6000, 100});
    const auto texts = TextsOf(recorder);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, std::string(255, 'i'));
}

TEST_F(CellRenderTest, WrappedTextStaysInItsCellPlacedByTheVerticalAlignment) {
    SetRowHeights(0, 1, 1'200);
    const char* words = "one two three four five six seven";
    SetText(0, 0, words);
    SetText(1, 0, words);
    Align({0, 0, 0, 0}, 1, 0, true);
    Align({1, 0, 1, 0}, 1, 2, true);
    HDC recorder = NewRecorder();
    ViewInfo& state = Draw(recorder, {0, 0, 600, 300});
    for (LONG row : {0, 1}) {
        const RECT cell = Cell(state, row, 0);
        const auto lines = TextsIn(recorder, cell);
        ASSERT_GE(lines.size(), 3u) << row;
        for (const RecordedCall& line : lines) {
            EXPECT_GE(line.bounds.left, cell.left);
            EXPECT_LE(line.bounds.right, cell.right);
            EXPECT_LE(line.bounds.bottom, cell.bottom);
        }
        if (row == 0)
            EXPECT_EQ(lines.front().bounds.top, cell.top);
        else
            EXPECT_GE(lines.back().bounds.bottom, cell.bottom - 3);
    }
}

TEST_F(CellRenderTest, BordersFromOutsideAPaneShowOnTheScreenOnly) {
    SetBorder(0, 0, CWBBorders::kBottom, 5, kBlackIndex);
    for (bool printing : {false, true}) {
        GdiCanvas& canvas = Canvas(300, 100);
        ViewInfo& state = Attach(canvas.dc(), {0, 0, 300, 100}, 96, printing);
        state.Rows().ScrollTo(1);
        state.Relayout();
        ASSERT_EQ(state.Rows().GetItem(0).index, 1);
        state.DrawSheet({0, 0, 300, 100});
        const RECT a2 = Cell(state, 1, 0);
        EXPECT_EQ(IsDark(canvas.at((a2.left + a2.right) / 2, a2.top)), !printing) << printing;
    }
}

TEST_F(CellRenderTest, BlackAndWhiteDrawsNoFillsAndBlackText) {
    SetText(0, 0, "shaded");
    FontColour({0, 0, 0, 0}, RGB(255, 0, 0));
    ApplyFormat({0, 0, 0, 0}, [](CWBFormatRequest& r) {
        r.m_mask = CWBFormatRequest::kPattern | CWBFormatRequest::kPatternForeground;
        r.m_pattern = 3;
        r.m_foreground = RGB(0, 0, 255);
    });
    HDC recorder = NewRecorder();
    ViewInfo& state = Attach(recorder, {0, 0, 600, 200});
    state.SetFlag(ViewInfo::kBlackAndWhite, true);
    state.DrawSheet({0, 0, 600, 200});
    const RECT a1 = Cell(state, 0, 0);
    for (const RecordedCall& call : CallsOf(recorder, RecordedCall::Kind::Fill))
        EXPECT_FALSE(call.rop == PATCOPY && call.bounds.left == a1.left &&
                     call.bounds.top == a1.top && call.bounds.right == a1.right)
            << Describe(call.bounds);
    EXPECT_EQ(TextOf(recorder, "shaded")->colour, RGB(0, 0, 0));
}

TEST_F(CellRenderTest, MarkCellsFramesEachStoredCellByWhatItHolds) {
    ASSERT_EQ(Sheet().EnterCellText(&m_view, 0, 0, "=1+1"), WBERR_NONE);
    SetNumber(0, 1, 3);
    SetFormat(0, 2, AddFormat([](CWBCellFormat& f) { f.SetHAlign(2); }));
    m_view.BookWindow().flags |= CWBBookWindow::kFrameStoredCells;
    GdiCanvas& canvas = Canvas(400, 100);
    ViewInfo& state = Draw(canvas.dc(), {0, 0, 400, 100});
    const COLORREF want[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (LONG col = 0; col < 3; ++col) {
        const RECT cell = Cell(state, 0, col);
        EXPECT_EQ(canvas.at(cell.left + 1, cell.top + 1), want[col]) << col;
        EXPECT_EQ(canvas.at(cell.right - 1, cell.bottom - 1), want[col]) << col;
        EXPECT_NE(canvas.at(cell.left + 2, cell.top + 2), want[col]) << col;
    }
    const RECT d1 = Cell(state, 0, 3);
    EXPECT_EQ(canvas.at(d1.left + 1, d1.top + 1), kWhiteColour);
}

} // namespace

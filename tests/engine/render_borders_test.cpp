// Border lines and fills as the renderer draws them: pixels on memory DCs
// at 96 dpi (and zoomed), printed pages at 600 dpi, and the raster
// operations the call recorder sees.
#include "render_test_support.h"

#include "engine/core/layout/border_strips.h"
#include "platform/gdi/objects.h"

#include <cairo.h>

namespace {

constexpr COLORREF kGrid = RGB(192, 192, 192);

class BorderTest : public RenderTest {
protected:
    // Pixels (x0..x1 inclusive) along a row as 'X' (matching) and '.'.
    template <class Test>
    static std::string Along(const GdiCanvas& canvas, int y, int x0, int x1, Test test) {
        std::string out;
        for (int x = x0; x <= x1; ++x)
            out += test(canvas.at(x, y)) ? 'X' : '.';
        return out;
    }
    template <class Test>
    static std::string Down(const GdiCanvas& canvas, int x, int y0, int y1, Test test) {
        std::string out;
        for (int y = y0; y <= y1; ++y)
            out += test(canvas.at(x, y)) ? 'X' : '.';
        return out;
    }
};

TEST_F(BorderTest, TheCellBelowDrawsTheSharedLineLast) {
    SetBorder(0, 0, CWBBorders::kBottom, 5, kBlueIndex);
    SetBorder(1, 0, CWBBorders::kTop, 1, kRedIndex);
    GdiCanvas& canvas = Canvas(300, 120);
    ViewInfo& state = Draw(canvas.dc(), {0, 0, 300, 120});
    const RECT a1 = Cell(state, 0, 0);
    const int x = (a1.left + a1.right) / 2;
    EXPECT_EQ(canvas.at(x, a1.bottom - 1), kBlue);
    EXPECT_EQ(canvas.at(x, a1.bottom), kRed);
    EXPECT_EQ(canvas.at(x, a1.bottom + 1), kBlue);
    EXPECT_NE(canvas.at(x, a1.bottom + 2), kBlue);
}

TEST_F(BorderTest, ZoomFourHundredOnAScreenUsesTheThreePixelSet) {
    SetBorder(0, 0, CWBBorders::kBottom, 1, kBlackIndex);
    GdiCanvas& canvas = Canvas(600, 200);
    ViewInfo& state = Draw(canvas.dc(), {0, 0, 600, 200}, 96, false, 400);
    EXPECT_EQ(state.ScaledResolutionX(), 384);
    ASSERT_NE(state.LoadBorderStrips(), nullptr);
    EXPECT_EQ(state.LoadBorderStrips()->Unit(), 3);
    const RECT a1 = Cell(state, 0, 0);
    const int x = (a1.left + a1.right) / 2;
    EXPECT_EQ(Down(canvas, x, a1.bottom - 3, a1.bottom + 3, IsDark), "..XXX..");
}

TEST_F(BorderTest, DoubleRightAndBottomBordersJoinAtTheCorner) {
    SetBorder(1, 1, CWBBorders::kRight, 6, kBlackIndex);
    SetBorder(1, 1, CWBBorders::kBottom, 6, kBlackIndex);
    GdiCanvas& canvas = Canvas(300, 120);
    ViewInfo& state = Draw(canvas.dc(), {0, 0, 300, 120});
    const RECT b2 = Cell(state, 1, 1);
    // Outer lines meet at the outer corner, inner lines at the inner one.
    EXPECT_EQ(Down(canvas, b2.right + 1, b2.top - 1, b2.bottom + 2, IsDark),
              std::string(static_cast<size_t>(b2.bottom - b2.top + 3), 'X') + ".");
    EXPECT_EQ(Along(canvas, b2.bottom + 1, b2.left - 1, b2.right + 2, IsDark),
              std::string(static_cast<size_t>(b2.right - b2.left + 3), 'X') + ".");
    EXPECT_EQ(Down(canvas, b2.right - 1, b2.top - 1, b2.bottom, IsDark),
              std::string(static_cast<size_t>(b2.bottom - b2.top + 1), 'X') + ".");
    EXPECT_EQ(Along(canvas, b2.bottom - 1, b2.left - 1, b2.right, IsDark),
              std::string(static_cast<size_t>(b2.right - b2.left + 1), 'X') + ".");
    // Between them the middle stays light.
    EXPECT_FALSE(IsDark(canvas.at(b2.right, b2.top + 3)));
    EXPECT_FALSE(IsDark(canvas.at(b2.left + 3, b2.bottom)));
}

TEST_F(BorderTest, WhiteSolidFillOnTheScreenNeedsNoBrush) {
    HDC recorder = NewRecorder(400, 200, true);
    ViewInfo& state = Attach(recorder, {0, 0, 400, 200});
    const HGDIOBJ before = state.CurrentState().brush;
    EXPECT_EQ(state.FillRop(1, 1, 0, false, false), static_cast<DWORD>(WHITENESS));
    EXPECT_EQ(state.FillRop(1, 0, 1, false, false), static_cast<DWORD>(BLACKNESS));
    EXPECT_EQ(state.FillRop(3, 10, 1, true, false), static_cast<DWORD>(WHITENESS));
    EXPECT_EQ(state.CurrentState().brush, before);

    // A cell filled white: its fill is the white raster operation, and the
    // drawing selects no brush more than the same sheet without it.
    auto brushSelections = [&] {
        ClearRecordedCalls(recorder);
        state.DrawSheet({0, 0, 400, 200});
        int brushes = 0;
        for (const RecordedCall& call : GetRecordedCalls(recorder))
            brushes += call.kind == RecordedCall::Kind::State && call.text == "brush";
        return brushes;
    };
    SetNumber(0, 0, 1);
    const int plain = brushSelections();
    SetFormat(0, 0, AddFormat([](CWBCellFormat& f) { f.SetPattern(1, 1, 0); }));
    EXPECT_EQ(brushSelections(), plain);
    const RECT a1 = Cell(state, 0, 0);
    int whiteFills = 0;
    for (const RecordedCall& call : CallsOf(recorder, RecordedCall::Kind::Fill))
        whiteFills += call.rop == WHITENESS && call.bounds.left == a1.left &&
                      call.bounds.top == a1.top && call.bounds.right == a1.right &&
                      call.bounds.bottom == a1.bottom;
    EXPECT_EQ(whiteFills, 1);
}

TEST_F(BorderTest, ARedDashedBorderOnTheScreenAndOnAPrintedPage) {
    SetBorder(1, 1, CWBBorders::kBottom, 3, kRedIndex);
    GdiCanvas& screen = Canvas(300, 120);
    ViewInfo& shown = Draw(screen.dc(), {0, 0, 300, 120});
    const RECT b2 = Cell(shown, 1, 1);
    std::string want;
    for (int x = b2.left - 1; x <= b2.right; ++x)
        want += x % 12 < 9 ? 'X' : '.';
    EXPECT_EQ(Along(screen, b2.bottom, b2.left - 1, b2.right, [](COLORREF c) { return c == kRed; }),
              want);
    EXPECT_NE(want.find("XXXXXXXXX..."), std::string::npos);

    // Printed at 600 dpi: a solid black band one unit (6 pixels) wide,
    // its band placed across and along the line alike (from 4 pixels
    // before the line's start to 4 before its end).
    GdiCanvas& page = Canvas(1400, 400);
    ViewInfo& printed = Draw(page.dc(), {0, 0, 1400, 400}, 600, true);
    const RECT cell = Cell(printed, 1, 1);
    const int x = (cell.left + cell.right) / 2;
    EXPECT_EQ(Down(page, x, cell.bottom - 6, cell.bottom + 3,
                   [](COLORREF c) { return c == kBlackColour; }),
              "..XXXXXX..");
    EXPECT_EQ(Along(page, cell.bottom, cell.left - 6, cell.right,
                    [](COLORREF c) { return c == kBlackColour; }),
              "." + std::string(static_cast<size_t>(cell.right - cell.left + 2), 'X') + "....");
}

TEST_F(BorderTest, ASlantedDashDotBorderIsTwoUnitsWideAndSlantsOnePixelPerRow) {
    SetBorder(1, 1, CWBBorders::kBottom, 13, kRedIndex);
    GdiCanvas& canvas = Canvas(300, 120);
    ViewInfo& state = Draw(canvas.dc(), {0, 0, 300, 120});
    const RECT b2 = Cell(state, 1, 1);
    auto red = [](COLORREF c) { return c == kRed; };
    const std::string upper = Along(canvas, b2.bottom, b2.left, b2.right, red);
    const std::string lower = Along(canvas, b2.bottom + 1, b2.left, b2.right, red);
    EXPECT_EQ(Along(canvas, b2.bottom + 2, b2.left, b2.right, red).find('X'), std::string::npos);
    EXPECT_EQ(Along(canvas, b2.bottom - 1, b2.left, b2.right, red).find('X'), std::string::npos);
    ASSERT_NE(upper.find('.'), std::string::npos);
    // The lower row at x is the upper row at x + 1.
    EXPECT_EQ(lower.substr(0, lower.size() - 1), upper.substr(1));
}

TEST_F(BorderTest, UnknownStylesAndPatternsDrawNothing) {
    // Styles 14, 15 and 200 on every side, fill pattern 40.
    const WORD odd = AddFormat([](CWBCellFormat& f) {
        f.Borders().SetSide(CWBBorders::kTop, 14, kRedIndex);
        f.Borders().SetSide(CWBBorders::kLeft, 15, kRedIndex);
        f.Borders().SetSide(CWBBorders::kRight, 200, kRedIndex);
        f.Borders().SetSide(CWBBorders::kBottom, 14, kRedIndex);
        f.SetPattern(40, kRedIndex, kRedIndex);
    });
    SetFormat(1, 1, odd);
    GdiCanvas& canvas = Canvas(300, 120);
    Draw(canvas.dc(), {0, 0, 300, 120});
    EXPECT_EQ(CountIn(canvas, {0, 0, 300, 120},
                      [](COLORREF c) { return c != kWhiteColour && c != kGrid; }),
              0);

    HDC recorder = NewRecorder(300, 120);
    Draw(recorder, {0, 0, 300, 120});
    EXPECT_TRUE(CallsOf(recorder, RecordedCall::Kind::Blit).empty());
}

TEST_F(BorderTest, FillsOfNeighbouringCellsJoinWithoutASeam) {
    // Pattern 2 over A1:C1: the checks run on across the cells' edges.
    const WORD shaded = AddFormat([](CWBCellFormat& f) { f.SetPattern(2, kRedIndex, 1); });
    for (LONG col = 0; col < 3; ++col)
        SetFormat(0, col, shaded);
    GdiCanvas& canvas = Canvas(300, 60);
    ViewInfo& state = Draw(canvas.dc(), {0, 0, 300, 60});
    const RECT a1 = Cell(state, 0, 0);
    const RECT b1 = Cell(state, 0, 1);
    const int y = a1.top + 2;
    for (int x = a1.left + 1; x < b1.right - 1; ++x) {
        if (x == a1.right)
            continue; // the grid line
        EXPECT_EQ(canvas.at(x, y) == kRed, (x + y) % 2 == 1) << x;
    }
}

TEST_F(BorderTest, ASolidBrushHeldByASavedStateOutlivesItsReplacement) {
    GdiCanvas& canvas = Canvas(40, 10);
    ViewInfo& state = Attach(canvas.dc(), {0, 0, 40, 10});
    state.SelectSolidBrush(kRed);
    ASSERT_TRUE(state.SaveState());
    state.SelectSolidBrush(kBlue); // replaces red, which the saved state holds
    PatBlt(canvas.dc(), 0, 0, 10, 10, PATCOPY);
    state.SelectSolidBrush(kGreen); // replaces blue, deleted now
    PatBlt(canvas.dc(), 10, 0, 10, 10, PATCOPY);
    state.RestoreState();
    PatBlt(canvas.dc(), 20, 0, 10, 10, PATCOPY);
    EXPECT_EQ(canvas.at(5, 5), kBlue);
    EXPECT_EQ(canvas.at(15, 5), kGreen);
    EXPECT_EQ(canvas.at(25, 5), kRed);
    EXPECT_EQ(state.CurrentState().solidColour, kRed);
}

// Pages drawn into one image surface at the page DC's resolution, so a
// test reads a printed page's pixels.
class ImagePageSink : public PageSink {
public:
    ImagePageSink(cairo_surface_t** page, int dpi) : m_page(page), m_dpi(dpi) {}
    bool begin(const DOCINFOA&) override { return true; }
    cairo_surface_t* beginPage(double widthPt, double heightPt) override {
        const double scale = m_dpi / 72.0;
        *m_page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(widthPt * scale),
                                             static_cast<int>(heightPt * scale));
        cairo_surface_set_device_scale(*m_page, scale, scale);
        return *m_page;
    }
    bool endPage() override { return true; }
    bool finish() override { return true; }
    void abort() override {}

private:
    cairo_surface_t** m_page;
    int m_dpi;
};

TEST_F(BorderTest, FillsOfNeighbouringCellsJoinWithoutASeamOnAPrintedPage) {
    // Pattern 3 over A1:C1 on a 2.5 by 0.5 inch page at 600 dpi: the
    // pattern is anchored to the page, so every pixel repeats the one eight
    // pixels before it, across the cells' edges too.
    const WORD shaded = AddFormat([](CWBCellFormat& f) { f.SetPattern(3, kRedIndex, 1); });
    for (LONG col = 0; col < 3; ++col)
        SetFormat(0, col, shaded);
    constexpr int kDpi = 600;
    PageGeometry geometry;
    geometry.widthPt = 180;
    geometry.heightPt = 36;
    geometry.dpi = kDpi;
    cairo_surface_t* image = nullptr;
    HDC page = CreatePageDC(std::make_unique<ImagePageSink>(&image, kDpi), geometry);
    DOCINFOA info{sizeof(DOCINFOA), "seam", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(page, &info), 0);
    ASSERT_GT(StartPage(page), 0);
    ViewInfo& state = Draw(page, {0, 0, 1500, 300}, kDpi, true);
    state.ReleaseDCs();
    ASSERT_GT(EndPage(page), 0);
    ASSERT_NE(image, nullptr);
    cairo_surface_flush(image);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    auto at = [&](int x, int y) {
        return *reinterpret_cast<const uint32_t*>(pixels + y * stride + x * 4) & 0xFFFFFF;
    };
    const RECT a1 = Cell(state, 0, 0);
    const RECT b1 = Cell(state, 0, 1);
    const RECT c1 = Cell(state, 0, 2);
    EXPECT_GT(c1.right, b1.right);
    // The grid lines: columns dark all the way down the band.
    const int top = a1.top + 8, bottom = a1.top + 24;
    auto gridColumn = [&](int x) {
        for (int y = top; y < bottom; ++y)
            if (at(x, y) != 0)
                return false;
        return true;
    };
    int red = 0, grid = 0;
    for (int x = a1.left + 8; x < c1.right; ++x) {
        grid += gridColumn(x) ? 1 : 0;
        if (gridColumn(x) || gridColumn(x - 8))
            continue;
        for (int y = top; y < bottom; ++y) {
            red += at(x, y) == 0xFF0000 ? 1 : 0;
            EXPECT_EQ(at(x, y), at(x - 8, y)) << x << "," << y << " (B1 from " << b1.left << ")";
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_LE(grid, 3 * 8);
    ASSERT_GT(EndDoc(page), 0);
    DeleteDC(page);
    cairo_surface_destroy(image);
}

} // namespace

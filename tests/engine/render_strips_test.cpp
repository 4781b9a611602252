// The border strips (13 line styles as bands, screen and printing sets per
// resolution class) and the fill-pattern and line-pattern brushes.
#include "render_test_support.h"

#include "engine/core/layout/border_strips.h"
#include "engine/core/layout/pattern_cache.h"
#include "platform/gdi/objects.h"

namespace {

// The light pixels of a monochrome bitmap, by row.
std::vector<std::vector<bool>> LightPixels(HBITMAP bitmap) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    // GetBitmapBits pads each row to a 16-bit boundary: 39 pixels take (39 + 15) / 16 * 2 = 6
    // bytes, not 5.
    const int rowBytes = (info.bmWidth + 15) / 16 * 2;
    std::vector<BYTE> bits(static_cast<size_t>(rowBytes * info.bmHeight));
    GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
    std::vector<std::vector<bool>> rows(static_cast<size_t>(info.bmHeight),
                                        std::vector<bool>(static_cast<size_t>(info.bmWidth)));
    // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 shifted right by 5.
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x)
            rows[y][x] =
                ((bits[static_cast<size_t>(y * rowBytes + x / 8)] >> (7 - x % 8)) & 1) != 0;
    return rows;
}

struct ClassCase {
    ResolutionClass cls;
    // Pixels per thickness unit. A style's band is three units thick, so 13 bands make 39 units
    // across the strip.
    int unit;
    // Pixels along the lines, the same in the screen and printing sets.
    int length;
};
constexpr ClassCase kClasses[] = {{ResolutionClass::kLow, 1, 288},
                                  {ResolutionClass::kMiddle, 3, 432},
                                  {ResolutionClass::kHigh, 6, 432}};

std::vector<std::vector<bool>> Strip(ResolutionClass cls, bool printing, bool vertical) {
    // The caller owns the new bitmap, so the pixels are copied out before it is deleted.
    HBITMAP bitmap = CreateStripBitmap(cls, printing, vertical);
    EXPECT_NE(bitmap, nullptr);
    auto pixels = LightPixels(bitmap);
    DeleteObject(bitmap);
    return pixels;
}

TEST(EngineBorderStrips, VerticalStripsTransposeTheHorizontalOnesAndPrintingSetsAreDark) {
    for (const ClassCase& c : kClasses)
        for (bool printing : {false, true}) {
            const auto across = Strip(c.cls, printing, false);
            const auto down = Strip(c.cls, printing, true);
            // 39, 117 and 234 pixels for units 1, 3 and 6.
            const size_t thickness = static_cast<size_t>(39 * c.unit);
            // The sizes are asserted first because the loop below indexes both strips without
            // bounds checks.
            ASSERT_EQ(across.size(), thickness);
            ASSERT_EQ(across[0].size(), static_cast<size_t>(c.length));
            ASSERT_EQ(down.size(), static_cast<size_t>(c.length));
            ASSERT_EQ(down[0].size(), thickness);
            int light = 0;
            for (size_t y = 0; y < across.size(); ++y)
                for (size_t x = 0; x < across[y].size(); ++x) {
                    ASSERT_EQ(across[y][x], down[x][y]) << c.unit << " " << x << "," << y;
                    light += across[y][x];
                }
            if (printing)
                EXPECT_EQ(light, 0) << "unit " << c.unit;
            else
                EXPECT_GT(light, 0) << "unit " << c.unit;
        }
}

TEST(EngineBorderStrips, StylesFromTheTable) {
    // Style 3 at 96 dpi: its band's first row runs 9 dark, 3 light.
    const auto low = Strip(ResolutionClass::kLow, false, false);
    // Style s starts at row (s - 1) * 3 * unit, so style 3 at unit 1 starts at row 6. The 24
    // pixels cover two periods of 12.
    std::string dashes;
    for (int x = 0; x < 24; ++x)
        dashes += low[6][x] ? '.' : 'X';
    EXPECT_EQ(dashes, "XXXXXXXXX...XXXXXXXXX...");
    // The hair line: every other pixel of one row.
    EXPECT_FALSE(low[18][0]);
    // Row 18 opens the seventh band, (7 - 1) * 3. Light at the start of row 19, where row 18 is
    // dark, shows the line does not go on below.
    EXPECT_TRUE(low[18][1]);
    EXPECT_TRUE(low[19][0]);
    for (const ClassCase& c : kClasses) {
        const auto strip = Strip(c.cls, false, false);
        const int band = 3 * c.unit;
        // Style 13: row k at x shows row 0 at x + k.
        const int slanted = 12 * band;
        // The bound on x + k keeps the shifted read inside the strip. With k = 2, what row 0 has
        // at pixel 5 must stand at pixel 3.
        for (int k = 1; k < 2 * c.unit; ++k)
            for (int x = 0; x + k < c.length; ++x)
                ASSERT_EQ(strip[slanted + k][x], strip[slanted][x + k])
                    << c.unit << " row " << k << " x " << x;
        // Its third unit is light.
        EXPECT_TRUE(strip[slanted + 2 * c.unit][0]);
        // Style 6: the middle unit light, the outer ones dark.
        const int twin = 5 * band;
        // One column is enough for lines unbroken along their length. At unit 3 the light rows are
        // 3 to 5 of the band.
        for (int row = 0; row < band; ++row)
            EXPECT_EQ(strip[twin + row][c.length / 2], row >= c.unit && row < 2 * c.unit)
                << c.unit << " row " << row;
        // Style 5 dark throughout, style 2 two units.
        for (int row = 0; row < band; ++row) {
            // Column 7 is an arbitrary sample. For style 2 at unit 6, rows 0 to 11 are dark and 12
            // to 17 light.
            EXPECT_FALSE(strip[4 * band + row][7]);
            EXPECT_EQ(strip[band + row][7], row >= 2 * c.unit);
        }
    }
}

// FillRop needs a drawing state attached to a DC, hence the fixture; the strip tests above do
// without one.
class PatternBrushTest : public RenderTest {};

TEST_F(PatternBrushTest, FillPatternsPaintTheTableRowsInTheTextColour) {
    struct Case {
        int dpi;
        int pattern;
        BYTE rows[8];
    };
    // Pattern 2 stands here at both 96 and 300 dpi with different rows: the resolution selects the
    // table as well as the number.
    const Case cases[] = {
        {96, 2, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
        {96, 16, {0x77, 0xAA, 0xDD, 0xAA, 0x77, 0xAA, 0xDD, 0xAA}},
        {300, 2, {0x77, 0x99, 0x99, 0xFF, 0x77, 0x99, 0x99, 0xFF}},
        {300, 7, {0x1F, 0x8F, 0xC7, 0xE3, 0xF1, 0xF8, 0x7C, 0x3E}},
        {600, 4, {0xDD, 0xFF, 0x55, 0xFF, 0xDD, 0xFF, 0x55, 0xFF}},
        {600, 23, {0x00, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}},
    };
    for (const Case& c : cases) {
        GdiCanvas& canvas = Canvas(16, 16);
        ViewInfo& state = Attach(canvas.dc(), {0, 0, 16, 16}, c.dpi);
        // The call must come before PatBlt, which takes its brush and colours from the DC.
        ASSERT_EQ(state.FillRop(c.pattern, kRedIndex, 1, false, false),
                  static_cast<DWORD>(PATCOPY));
        PatBlt(canvas.dc(), 0, 0, 16, 16, PATCOPY);
        // Sixteen pixels each way show the 8 by 8 tile twice, so its repetition is checked too.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // A clear bit takes the text colour and a set bit the background: 0x1F gives three
                // red pixels, then five white.
                const bool foreground = ((c.rows[y % 8] >> (7 - x % 8)) & 1) == 0;
                ASSERT_EQ(canvas.at(x, y), foreground ? kRed : kWhiteColour)
                    << c.dpi << " dpi pattern " << c.pattern << " at " << x << "," << y;
            }
    }
}

TEST_F(PatternBrushTest, LinePatternsAndPatternsBeyondTheTable) {
    PatternCache& cache = ThePatternCache();
    // Numbers without a pattern yield the stock null brush, not a null handle. Line style s has
    // 100 + 2s along a row and 101 + 2s down a column, so the last number tried, 129, would be
    // style 14, one past the table.
    const HBRUSH none = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    for (int n : {0, 24, 40, 63, 100, 102, 101 + 2 * 14})
        EXPECT_EQ(cache.GetFillBrush(n, 96), none) << n;
    // Dashed (style 3): 9 dark and 3 light along a row, and down a column.
    GdiCanvas& canvas = Canvas(24, 24);
    // A monochrome pattern brush has no colours of its own: dark pixels take the DC's text colour,
    // light ones its background colour.
    SetTextColor(canvas.dc(), kRed);
    SetBkColor(canvas.dc(), kWhiteColour);
    SelectObject(canvas.dc(), cache.GetFillBrush(100 + 2 * 3, 96));
    PatBlt(canvas.dc(), 0, 0, 24, 1, PATCOPY);
    SelectObject(canvas.dc(), cache.GetFillBrush(100 + 2 * 3 + 1, 96));
    PatBlt(canvas.dc(), 0, 0, 1, 24, PATCOPY);
    // The stock brush replaces the cached one, so the DC no longer holds a brush it shares with
    // the cache.
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(canvas.row(0, kRed), "XXXXXXXXX...XXXXXXXXX...");
    std::string column;
    for (int y = 0; y < 24; ++y)
        column += canvas.at(0, y) == kRed ? 'X' : '.';
    EXPECT_EQ(column, "XXXXXXXXX...XXXXXXXXX...");
}

} // namespace

// Drawing on memory DCs checked pixel by pixel.
#include "gdi_test_support.h"

#include <cstring>

namespace {

using Picture = std::vector<std::string>;

// Draws small figures, fills and blits on memory DCs and compares the outcome with pictures
// written as text, in which X marks a pixel of the colour asked for and a dot any other. A
// GdiCanvas starts out white and owns the DC that the calls draw on; its picture, row, count and
// at then read the pixels back. Pens and brushes made by a test are selected out, or never
// selected in, before they are deleted. MonoBitmap supplies 1-bit patterns and sources from rows
// given top first, each padded to 16 bits.
HBITMAP MonoBitmap(int width, int height, std::vector<unsigned char> rows) {
    return CreateBitmap(width, height, 1, 1, rows.data());
}

} // namespace

// Rectangle(1, 1, 7, 5) touches columns 1 to 6 and rows 1 to 4. The DC's own black pen takes the
// outline, which leaves columns 2 to 5 of rows 2 and 3 for the brush.
TEST(GdiPixelTest, RectangleOutlinesWithThePenAndFillsInside) {
    GdiCanvas canvas(8, 6);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), red);
    ASSERT_TRUE(Rectangle(canvas.dc(), 1, 1, 7, 5));
    EXPECT_EQ(canvas.picture(kBlackColour),
              (Picture{"........", ".XXXXXX.", ".X....X.", ".X....X.", ".XXXXXX.", "........"}));
    EXPECT_EQ(canvas.picture(kRed),
              (Picture{"........", "........", "..XXXX..", "..XXXX..", "........", "........"}));
    SelectObject(canvas.dc(), oldBrush);
    DeleteObject(red);
}

// The right and bottom edges are outside; without a pen GDI's rectangle
// is one pixel smaller still, where the pen would have gone.
TEST(GdiPixelTest, FilledAreasEndBeforeTheRightAndBottomEdges) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so each draws only
        // through the DC it is given.
        bool (*draw)(HDC);
        Picture expected;
    };
    const Case cases[] = {
        {"FillRect",
         [](HDC dc) {
             // Columns 1 to 4 and rows 1 to 3 are filled, since 5 and 4 are the edges left out.
             RECT r{1, 1, 5, 4};
             return FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH)) != 0;
         },
         {"......", ".XXXX.", ".XXXX.", ".XXXX.", "......"}},
        {"PatBlt",
         [](HDC dc) { return PatBlt(dc, 1, 1, 4, 3, BLACKNESS) != 0; },
         {"......", ".XXXX.", ".XXXX.", ".XXXX.", "......"}},
        {"Rectangle without pen",
         [](HDC dc) {
             // Without a pen the same box fills only columns 1 to 3 and rows 1 to 2.
             SelectObject(dc, GetStockObject(NULL_PEN));
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             return Rectangle(dc, 1, 1, 5, 4) != 0;
         },
         {"......", ".XXX..", ".XXX..", "......", "......"}},
    };
    for (const Case& c : cases) {
        GdiCanvas canvas(6, 5);
        // Restoring this state undoes what the drawing function selected, so the stock objects do
        // not stay in the canvas DC.
        int saved = SaveDC(canvas.dc());
        ASSERT_TRUE(c.draw(canvas.dc())) << c.what;
        RestoreDC(canvas.dc(), saved);
        EXPECT_EQ(canvas.picture(kBlackColour), c.expected) << c.what;
    }
}

// A line from x = 1 to x = 5 sets pixels 1 to 4, and the diagonal from (2,2) to (5,5) stops at
// (4,4).
TEST(GdiPixelTest, LinesLeaveOutTheirEndPoint) {
    GdiCanvas canvas(6, 6);
    MoveToEx(canvas.dc(), 1, 1, nullptr);
    LineTo(canvas.dc(), 5, 1);
    MoveToEx(canvas.dc(), 0, 2, nullptr);
    LineTo(canvas.dc(), 0, 5);
    MoveToEx(canvas.dc(), 2, 2, nullptr);
    LineTo(canvas.dc(), 5, 5);
    EXPECT_EQ(canvas.picture(kBlackColour),
              (Picture{"......", ".XXXX.", "X.X...", "X..X..", "X...X.", "......"}));
    POINT position;
    // The current position is the end point itself, though it was not drawn, so a following LineTo
    // would start there and set it.
    GetCurrentPositionEx(canvas.dc(), &position);
    EXPECT_EQ(position.x, 5);
    EXPECT_EQ(position.y, 5);
}

// 0 bits of a monochrome pattern take the text colour and 1 bits the
// background colour current when the brush is used, from the brush origin.
TEST(GdiPixelTest, MonochromePatternBrushTakesTheColoursOfTheDC) {
    // Every second byte is padding, as a row of 8 pixels still takes 16 bits. The rows alternate
    // between 10101010 and 01010101.
    HBITMAP checker =
        MonoBitmap(8, 8, {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0});
    HBRUSH brush = CreatePatternBrush(checker);
    DeleteObject(checker); // the brush keeps its own copy
    GdiCanvas canvas(8, 2);
    SetTextColor(canvas.dc(), kRed);
    SetBkColor(canvas.dc(), kBlue);
    RECT all{0, 0, 8, 2};
    FillRect(canvas.dc(), &all, brush);
    // Row 0 is 0xAA: its even columns are 1 bits and turn blue, its odd columns are 0 bits and
    // turn red.
    EXPECT_EQ(canvas.picture(kRed), (Picture{".X.X.X.X", "X.X.X.X."}));
    EXPECT_EQ(canvas.picture(kBlue), (Picture{"X.X.X.X.", ".X.X.X.X"}));

    // With the origin at x = 1 the pattern moves one pixel to the right, so column 0 now shows
    // pattern column 7, a 0 bit, in the text colour.
    SetBrushOrgEx(canvas.dc(), 1, 0, nullptr);
    // The brush is not made anew, yet the next fill must use green: the colours are looked up at
    // each fill.
    SetTextColor(canvas.dc(), kGreen);
    FillRect(canvas.dc(), &all, brush);
    EXPECT_EQ(canvas.picture(kGreen), (Picture{"X.X.X.X.", ".X.X.X.X"}));
    DeleteObject(brush);
}

TEST(GdiPixelTest, HatchBrushPaintsItsBackgroundOnlyWhenOpaque) {
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, kRed);
    for (int mode : {TRANSPARENT, OPAQUE}) {
        GdiCanvas canvas(10, 10);
        RECT all{0, 0, 10, 10};
        HBRUSH green = CreateSolidBrush(kGreen);
        FillRect(canvas.dc(), &all, green);
        // The green brush was passed to FillRect and never selected, so it can go at once.
        DeleteObject(green);
        SetBkMode(canvas.dc(), mode);
        SetBkColor(canvas.dc(), kBlue);
        FillRect(canvas.dc(), &all, hatch);
        // One horizontal and one vertical line in every 8 pixels.
        EXPECT_EQ(canvas.row(0, kRed), "XXXXXXXXXX") << mode;
        // The vertical lines fall on columns 0 and 8.
        EXPECT_EQ(canvas.row(1, kRed), "X.......X.") << mode;
        EXPECT_EQ(canvas.at(1, 1), mode == OPAQUE ? kBlue : kGreen);
        // Lines cover rows 0 and 8 and columns 0 and 8, which leaves 8 * 8 = 64 pixels between
        // them. They stay green when transparent and turn blue when opaque.
        EXPECT_EQ(canvas.count(kGreen), mode == OPAQUE ? 0 : 64);
    }
    DeleteObject(hatch);
}

TEST(GdiPixelTest, MonochromeSourceTakesTextAndBackgroundColours) {
    HBITMAP mono = MonoBitmap(4, 1, {0xA0, 0}); // 1 0 1 0
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, mono);
    GdiCanvas canvas(4, 1);
    SetTextColor(canvas.dc(), kRed);
    SetBkColor(canvas.dc(), kBlue);
    // The colours come from the destination DC: 1 bits become its background colour, blue, and 0
    // bits its text colour, red.
    ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 4, 1, source, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.row(0, kBlue), "X.X.");
    EXPECT_EQ(canvas.row(0, kRed), ".X.X");
    SelectObject(source, old);
    DeleteObject(mono);
    DeleteDC(source);
}

// Into monochrome, pixels of the source DC's background colour become
// white (1) and all others black (0).
TEST(GdiPixelTest, ColourSourceIntoMonochromeSplitsOnTheBackgroundColour) {
    // Pixel 3 is left as the canvas made it, white, to show that only the background colour counts
    // and not brightness.
    GdiCanvas colour(4, 1);
    SetPixel(colour.dc(), 0, 0, kGreen);
    SetPixel(colour.dc(), 1, 0, kRed);
    SetPixel(colour.dc(), 2, 0, kGreen);
    // For this direction the background colour is read from the source DC, not from the monochrome
    // one.
    SetBkColor(colour.dc(), kGreen);
    HDC monoDc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(monoDc, 4, 1); // a fresh memory DC is monochrome
    BITMAP bm;
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HGDIOBJ old = SelectObject(monoDc, mono);
    ASSERT_TRUE(BitBlt(monoDc, 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(monoDc, 0, 0), kWhiteColour);
    EXPECT_EQ(GetPixel(monoDc, 1, 0), kBlackColour);
    EXPECT_EQ(GetPixel(monoDc, 2, 0), kWhiteColour);
    EXPECT_EQ(GetPixel(monoDc, 3, 0), kBlackColour); // white is not the background here
    SelectObject(monoDc, old);
    DeleteObject(mono);
    DeleteDC(monoDc);
}

// Raster operations combine pattern (the brush), source and destination
// bitwise.
TEST(GdiPixelTest, RasterOperationsCombineBitwise) {
    constexpr COLORREF yellow = RGB(255, 255, 0), cyan = RGB(0, 255, 255),
                       magenta = RGB(255, 0, 255);
    struct Case {
        DWORD rop;
        COLORREF dest, source, brush, expected;
    };
    // Worked by channel: yellow AND cyan keeps only green; red XOR yellow cancels the red and
    // leaves green; NOT red is cyan. MERGECOPY combines source AND brush, so the white destination
    // plays no part.
    const Case cases[] = {
        {SRCCOPY, kWhiteColour, kRed, kBlackColour, kRed},
        {SRCAND, yellow, cyan, kBlackColour, kGreen},
        {SRCPAINT, kRed, kBlue, kBlackColour, magenta},
        {SRCINVERT, kRed, yellow, kBlackColour, kGreen},
        {NOTSRCCOPY, kWhiteColour, kRed, kBlackColour, cyan},
        {MERGECOPY, kWhiteColour, yellow, cyan, kGreen},
        {PATCOPY, kWhiteColour, kBlackColour, kRed, kRed},
        {PATINVERT, kRed, kBlackColour, yellow, kGreen},
        {DSTINVERT, kRed, kBlackColour, kBlackColour, cyan},
        {BLACKNESS, kRed, kBlackColour, kBlackColour, kBlackColour},
        {WHITENESS, kRed, kBlackColour, kBlackColour, kWhiteColour},
    };
    GdiCanvas source(1, 1);
    for (const Case& c : cases) {
        // A fresh canvas per case keeps one result from becoming the next destination; the source
        // pixel is simply overwritten.
        GdiCanvas canvas(1, 1);
        SetPixel(canvas.dc(), 0, 0, c.dest);
        SetPixel(source.dc(), 0, 0, c.source);
        HBRUSH brush = CreateSolidBrush(c.brush);
        HGDIOBJ old = SelectObject(canvas.dc(), brush);
        // Operations that ignore the source, such as PATCOPY, go through the same call with a
        // source DC given.
        ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 1, 1, source.dc(), 0, 0, c.rop)) << std::hex << c.rop;
        EXPECT_EQ(canvas.at(0, 0), c.expected) << std::hex << c.rop;
        SelectObject(canvas.dc(), old);
        DeleteObject(brush);
    }
}

TEST(GdiPixelTest, XorDrawingTwiceRestoresThePicture) {
    GdiCanvas canvas(6, 6);
    RECT all{0, 0, 6, 6};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(canvas.dc(), &all, red);
    DeleteObject(red);
    HPEN white = CreatePen(PS_SOLID, 1, kWhiteColour);
    SelectObject(canvas.dc(), white);
    // The mode applies to the pen; InvertRect and DrawFocusRect invert on their own account.
    SetROP2(canvas.dc(), R2_XORPEN);
    RECT focus{1, 1, 5, 5};
    // Each step is its own inverse, so the second pass cancels the first whatever the order within
    // a pass.
    for (int pass = 0; pass < 2; ++pass) {
        MoveToEx(canvas.dc(), 0, 0, nullptr);
        LineTo(canvas.dc(), 6, 0);
        InvertRect(canvas.dc(), &all);
        DrawFocusRect(canvas.dc(), &focus);
        if (pass == 0) {
            EXPECT_EQ(canvas.row(0, kRed), "XXXXXX"); // cyan XOR white, inverted back
            // InvertRect has turned this row cyan. The frame spans columns 1 to 4 and inverts
            // every other pixel, so columns 1 and 3 are red again.
            EXPECT_EQ(canvas.row(1, kRed), ".X.X.."); // dotted focus frame left red
        }
    }
    EXPECT_EQ(canvas.count(kRed), 36);
    // The pen must leave the DC before it is deleted.
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(white);
}

TEST(GdiPixelTest, ClippingLimitsEveryDrawing) {
    GdiCanvas canvas(8, 8);
    IntersectClipRect(canvas.dc(), 1, 1, 7, 7);
    // Cutting out the middle leaves a ring, which is why GetClipBox reports a complex region. Its
    // box is still (1,1)-(7,7), as the hole does not reach the edge.
    ExcludeClipRect(canvas.dc(), 3, 3, 5, 5);
    RECT box;
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.bottom, 7);
    PatBlt(canvas.dc(), 0, 0, 8, 8, BLACKNESS);
    EXPECT_EQ(canvas.picture(kBlackColour),
              (Picture{"........", ".XXXXXX.", ".XXXXXX.", ".XX..XX.", ".XX..XX.", ".XXXXXX.",
                       ".XXXXXX.", "........"}));

    GdiCanvas second(4, 4);
    HRGN region = CreateRectRgn(0, 0, 2, 4);
    // The state is saved before the clip is set, so RestoreDC brings back the unclipped DC.
    int saved = SaveDC(second.dc());
    SelectClipRgn(second.dc(), region);
    DeleteObject(region); // the DC keeps a copy
    PatBlt(second.dc(), 0, 0, 4, 4, BLACKNESS);
    RestoreDC(second.dc(), saved);
    PatBlt(second.dc(), 0, 3, 4, 1, BLACKNESS); // unclipped again
    // The clipped fill reaches columns 0 and 1 only; the last row is full because of the second
    // fill.
    EXPECT_EQ(second.picture(kBlackColour), (Picture{"XX..", "XX..", "XX..", "XXXX"}));
}

TEST(GdiPixelTest, StretchingScalesAndMirrors) {
    GdiCanvas source(2, 1);
    SetPixel(source.dc(), 0, 0, kRed);
    SetPixel(source.dc(), 1, 0, kBlue);
    GdiCanvas canvas(4, 2);
    ASSERT_TRUE(StretchBlt(canvas.dc(), 0, 0, 4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY));
    // A width of -4 from column 3 runs leftwards over columns 3 to 0, so red lands on the right
    // and blue on the left.
    ASSERT_TRUE(StretchBlt(canvas.dc(), 3, 1, -4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(canvas.row(0, kRed), "XX..");
    EXPECT_EQ(canvas.row(1, kRed), "..XX");
    EXPECT_EQ(canvas.row(1, kBlue), "XX..");
}

// A bottom-up 8-bit DIB: its first row in memory is the picture's bottom.
TEST(GdiPixelTest, DibBitsDrawWithTheirOwnColourTable) {
    // The entries are stored blue first, so {0, 0, 255, 0} is red. The four indexes mean red,
    // green, blue and white.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[4];
    } info{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RGB, 0, 0, 0, 4, 0},
           {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}}};
    // Each row has two indexes and two bytes of padding. The first row, 0 and 1, is the bottom
    // one: red and green.
    const unsigned char bits[8] = {0, 1, 0, 0, 2, 3, 0, 0};
    GdiCanvas canvas(2, 2);
    EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits,
                            reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY),
              2);
    EXPECT_EQ(canvas.at(0, 0), kBlue);
    EXPECT_EQ(canvas.at(1, 0), kWhiteColour);
    EXPECT_EQ(canvas.at(0, 1), kRed);
    EXPECT_EQ(canvas.at(1, 1), kGreen);

    // The same picture as top-down 24-bit bits, one pixel for one pixel.
    GdiCanvas copy(2, 2);
    BITMAPINFO top{{sizeof(BITMAPINFOHEADER), 2, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
    // Two pixels of 3 bytes make 6, padded to 8 per row. Here the top row, blue and white, comes
    // first.
    const unsigned char rgb[16] = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    EXPECT_EQ(SetDIBitsToDevice(copy.dc(), 0, 0, 2, 2, 0, 0, 0, 2, rgb, &top, DIB_RGB_COLORS), 2);
    EXPECT_EQ(copy.picture(kBlue), canvas.picture(kBlue));
    EXPECT_EQ(copy.picture(kRed), canvas.picture(kRed));
}

TEST(GdiPixelTest, FloodFillStopsAtTheBorderColour) {
    GdiCanvas canvas(7, 6);
    // The null brush keeps the inside of the rectangle white, so only its outline is black when
    // the fill starts.
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 1, 1, 6, 5);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(canvas.dc(), red);
    // The fill spreads from (3,2) over every colour but black, so the outline holds it to columns
    // 2 to 4 of rows 2 and 3.
    ASSERT_TRUE(FloodFill(canvas.dc(), 3, 2, kBlackColour));
    EXPECT_EQ(canvas.picture(kRed),
              (Picture{".......", ".......", "..XXX..", "..XXX..", ".......", "......."}));
    EXPECT_FALSE(FloodFill(canvas.dc(), 1, 1, kBlackColour)); // starts on the border
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

// An odd size of 11 gives a single middle row and column, so row y must equal row 10 - y and each
// row its own mirror image.
TEST(GdiPixelTest, EllipseIsSymmetricInsideItsBox) {
    GdiCanvas canvas(11, 11);
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    Ellipse(canvas.dc(), 0, 0, 11, 11);
    Picture p = canvas.picture(kBlackColour);
    for (int y = 0; y < 11; ++y) {
        std::string mirrored(p[y].rbegin(), p[y].rend());
        EXPECT_EQ(p[y], mirrored) << y;
        EXPECT_EQ(p[y], p[10 - y]) << y;
    }
    // The middle row reaches both sides of the box, while the corner below stays untouched.
    EXPECT_EQ(p[5], "XXXXXXXXXXX");
    EXPECT_EQ(canvas.at(0, 0), kWhiteColour);
}

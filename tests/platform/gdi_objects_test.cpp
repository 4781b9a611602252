// Drawing objects: creation, GetObject, deletion, regions, palettes and
// the transfers between bitmaps and device-independent bits.
#include "gdi_test_support.h"
#include "scratch_dir.h"

#include <cstring>
#include <fstream>
#include <iterator>

// Follows drawing objects from creation to deletion and checks what the calls report about them on
// the way. The tests share no fixture: each makes its own handles, and a bitmap that is to be
// drawn on or read by pixel is first selected into a memory DC and selected out again before it is
// deleted. Bits travel three ways here: copied with SetDIBits and GetDIBits, shared through the
// memory of a DIB section, and written to and read from BMP files. Files made by the tests live in
// a ScratchDir, while the sample files come from the source tree.
TEST(GdiObjectsTest, GetObjectDescribesWhatWasCreated) {
    HPEN pen = CreatePen(PS_DASH, 3, kRed);
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DASH);
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, kRed);

    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, kBlue);
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(hatch, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_DIAGCROSS));

    // The braces also clear the bytes after the terminator of the face name; without that the
    // memcmp below would compare leftovers.
    LOGFONTA wanted{};
    wanted.lfHeight = -13;
    wanted.lfWeight = FW_BOLD;
    wanted.lfEscapement = 900;
    std::strcpy(wanted.lfFaceName, "Arial");
    HFONT font = CreateFontIndirect(&wanted);
    LOGFONTA got{};
    EXPECT_EQ(GetObject(font, sizeof got, &got), static_cast<int>(sizeof got));
    EXPECT_EQ(std::memcmp(&got, &wanted, sizeof got), 0); // callers compare fonts byte for byte
    // With no buffer GetObject returns the size that the caller has to provide.
    EXPECT_EQ(GetObject(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));

    HBITMAP bitmap = CreateBitmap(10, 3, 1, 1, nullptr);
    BITMAP bm{};
    EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 10);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Ten pixels of one bit need 10 bits, which round up to one 16-bit word, so 2 bytes.
    EXPECT_EQ(bm.bmWidthBytes, 2); // rows padded to 16 bits

    // The casts give the list a single element type, which the loop needs to deduce it.
    for (HGDIOBJ o : {(HGDIOBJ)pen, (HGDIOBJ)hatch, (HGDIOBJ)font, (HGDIOBJ)bitmap}) {
        EXPECT_TRUE(DeleteObject(o));
        // A result of 0 means failure, so the handle no longer names an object once it has been
        // deleted.
        EXPECT_EQ(GetObject(o, sizeof got, &got), 0);
    }
}

// DeleteObject reports success for a stock object but leaves it in place, so callers may delete a
// handle without asking where it came from. Both the handle and its type are checked again after
// the deletion.
TEST(GdiObjectsTest, StockObjectsAreSharedAndNeverDeleted) {
    struct Case {
        int which;
        DWORD type;
    };
    for (Case c :
         {Case{WHITE_BRUSH, OBJ_BRUSH}, Case{NULL_BRUSH, OBJ_BRUSH}, Case{BLACK_PEN, OBJ_PEN},
          Case{NULL_PEN, OBJ_PEN}, Case{DEFAULT_GUI_FONT, OBJ_FONT}, Case{SYSTEM_FONT, OBJ_FONT},
          Case{DEFAULT_PALETTE, OBJ_PAL}}) {
        HGDIOBJ stock = GetStockObject(c.which);
        EXPECT_EQ(GetObjectType(stock), c.type) << c.which;
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_EQ(GetStockObject(c.which), stock);
        EXPECT_EQ(GetObjectType(stock), c.type);
    }
    // Two names for the same stock object.
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
    LOGFONTA gui{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    // A negative height asks for a character height of 11 pixels, not for a cell height.
    EXPECT_EQ(gui.lfHeight, -11);
    EXPECT_EQ(gui.lfCharSet, ANSI_CHARSET);
    EXPECT_STREQ(gui.lfFaceName, "MS Sans Serif");
    // An index that names no stock object gives null.
    EXPECT_EQ(GetStockObject(99), nullptr);
}

// The brush of a system colour behaves like a stock object: asking again returns the same handle,
// and DeleteObject succeeds without destroying it.
TEST(GdiObjectsTest, SystemColoursAndTheirBrushes) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhiteColour);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), kBlackColour);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    LOGBRUSH lb{};
    GetObject(face, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
    // FillRect also takes a system colour index plus one as its brush.
    GdiCanvas canvas(2, 2);
    RECT all{0, 0, 2, 2};
    // The plus one keeps colour index 0 from looking like a null brush handle.
    FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
    EXPECT_EQ(canvas.at(1, 1), GetSysColor(COLOR_HIGHLIGHT));
}

// Each case names the combining mode, the kind of region it should return, the bounding box, and
// one point on either side of the result.
TEST(GdiObjectsTest, RegionsCombine) {
    struct Case {
        int mode;
        int kind;
        RECT box;
        POINT inside, outside;
    };
    // a = (0,0)-(10,10), b = (5,5)-(15,15)
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
    };
    // The squares overlap in (5,5)-(10,10). OR therefore has the box (0,0)-(15,15) but is no
    // rectangle: (12,2) lies in that box and in neither square.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15);
    for (const Case& c : cases) {
        // CombineRgn writes into an existing region, so an empty one has to be made first.
        HRGN d = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.kind) << c.mode;
        RECT box;
        GetRgnBox(d, &box);
        EXPECT_EQ(box.left, c.box.left) << c.mode;
        EXPECT_EQ(box.right, c.box.right) << c.mode;
        // Right and bottom edges are outside: the copy of a holds (9,9) but not (10,10).
        EXPECT_TRUE(PtInRegion(d, c.inside.x, c.inside.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(d, c.outside.x, c.outside.y)) << c.mode;
        DeleteObject(d);
    }
    // This moves a to (100,0)-(110,10), where it no longer meets b, so the AND below is empty.
    OffsetRgn(a, 100, 0);
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(empty, a, b, RGN_AND), NULLREGION);
    // A handle that names no region is reported as ERROR, which differs from the NULLREGION of an
    // empty result.
    EXPECT_EQ(CombineRgn(empty, a, reinterpret_cast<HRGN>(0x99999), RGN_AND), ERROR);
    // The first call only asks for the size, and the second fills a buffer of exactly that size.
    DWORD size = GetRegionData(b, 0, nullptr);
    std::vector<char> data(size);
    EXPECT_EQ(GetRegionData(b, size, reinterpret_cast<RGNDATA*>(data.data())), size);
    EXPECT_EQ(reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount, 1u);
    for (HRGN r : {a, b, empty})
        DeleteObject(r);
}

TEST(GdiObjectsTest, PalettesAreColourTables) {
    // LOGPALETTE declares room for one entry only, so this struct repeats its two leading words
    // and adds three entries.
    struct {
        WORD version, count;
        PALETTEENTRY entries[3];
    } lp{0x300, 3, {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}}};
    HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
    // The squared distance to green is 10*10 + 55*55 + 30*30 = 4025, far less than to red or blue,
    // so entry 1 wins.
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(10, 200, 30)), 1u);
    PALETTEENTRY e{};
    EXPECT_EQ(GetPaletteEntries(palette, 2, 1, &e), 1u);
    EXPECT_EQ(e.peBlue, 255);
    GdiCanvas canvas(1, 1);
    HPALETTE old = SelectPalette(canvas.dc(), palette, FALSE);
    EXPECT_EQ(RealizePalette(canvas.dc()), 0u);
    // PALETTEINDEX carries an entry number, not a colour. It is looked up in the palette selected
    // into the DC, where entry 2 is blue.
    SetPixel(canvas.dc(), 0, 0, PALETTEINDEX(2));
    EXPECT_EQ(canvas.at(0, 0), kBlue);
    SelectPalette(canvas.dc(), old, FALSE);
    DeleteObject(palette);
}

TEST(GdiObjectsTest, DibBitsRoundTripThroughBitmaps) {
    // A 3x2 picture as top-down 24-bit bits.
    const COLORREF colours[6] = {kRed, kGreen, kBlue, kWhiteColour, kBlackColour, RGB(10, 20, 30)};
    // Three pixels of 3 bytes make 9, padded to a multiple of four, so each row takes 12 bytes.
    std::vector<unsigned char> bits(2 * 12);
    for (int i = 0; i < 6; ++i) {
        // For i = 4 this is row 1, column 1: offset 12 + 3 = 15.
        unsigned char* p = bits.data() + (i / 3) * 12 + (i % 3) * 3;
        // DIB bytes run blue, green, red, the reverse of the order in a COLORREF.
        p[0] = GetBValue(colours[i]), p[1] = GetGValue(colours[i]), p[2] = GetRValue(colours[i]);
    }
    // The negative height marks the rows as top-down.
    BITMAPINFO info{{sizeof(BITMAPINFOHEADER), 3, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    EXPECT_EQ(SetDIBits(nullptr, bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);

    // Read back bottom-up as 32 bits: the last row comes first.
    BITMAPINFO asked{{sizeof(BITMAPINFOHEADER), 3, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    std::vector<std::uint32_t> out(6);
    EXPECT_EQ(GetDIBits(nullptr, bitmap, 0, 2, out.data(), &asked, DIB_RGB_COLORS), 2);
    // The mask drops the fourth byte, which holds no colour in this format.
    EXPECT_EQ(out[0] & 0xFFFFFF, 0xFFFFFFu); // white, first of the bottom row
    // Element 3 starts the second stored row, which is the top row of the picture.
    EXPECT_EQ(out[3] & 0xFFFFFF, 0xFF0000u); // red as B G R X bytes
    EXPECT_EQ(out[5] & 0xFFFFFF, 0x0000FFu); // blue

    // Without bits GetDIBits only describes the bitmap.
    BITMAPINFO shape{};
    // GetDIBits needs biSize to know which header it is given; the bit count left at 0 asks for a
    // description only.
    shape.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_NE(GetDIBits(nullptr, bitmap, 0, 2, nullptr, &shape, DIB_RGB_COLORS), 0);
    EXPECT_EQ(shape.bmiHeader.biWidth, 3);
    EXPECT_EQ(shape.bmiHeader.biHeight, 2);
    EXPECT_EQ(shape.bmiHeader.biBitCount, 32);
    DeleteObject(bitmap);
}

// What is drawn into a DIB section shows in its bits, and what the caller
// writes there shows when it is drawn from.
TEST(GdiObjectsTest, DibSectionBitsFollowTheDrawing) {
    // BITMAPINFO has room for one colour, but a 1-bit DIB needs two: index 0 is black and index 1
    // white.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{{sizeof(BITMAPINFOHEADER), 8, 2, 1, 1, BI_RGB, 0, 0, 0, 2, 0},
           {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    void* raw = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                                       DIB_RGB_COLORS, &raw, nullptr, 0);
    ASSERT_NE(section, nullptr);
    auto* bits = static_cast<unsigned char*>(raw); // rows of 4 bytes, bottom row first
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    PatBlt(dc, 0, 0, 8, 2, WHITENESS);
    PatBlt(dc, 0, 0, 4, 1, BLACKNESS); // left half of the top row
    // The top row is stored last, at byte 4. The highest bit is the leftmost pixel, so four black
    // pixels followed by four white ones give 0x0F.
    EXPECT_EQ(bits[4], 0x0F);
    EXPECT_EQ(bits[0], 0xFF);
    bits[0] = 0x80; // the bottom row: only its first pixel white
    EXPECT_EQ(GetPixel(dc, 0, 1), kWhiteColour);
    EXPECT_EQ(GetPixel(dc, 1, 1), kBlackColour);
    DIBSECTION ds{};
    EXPECT_EQ(GetObject(section, sizeof ds, &ds), static_cast<int>(sizeof ds));
    // The section reports the same memory that CreateDIBSection handed out, not a copy.
    EXPECT_EQ(ds.dsBm.bmBits, raw);
    EXPECT_EQ(ds.dsBmih.biBitCount, 1);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);
}

TEST(GdiObjectsTest, BmpFilesRoundTrip) {
    ScratchDir dir("gdi-bmp");
    for (int depth : {1, 32}) {
        HBITMAP bitmap = CreateBitmap(5, 3, 1, static_cast<UINT>(depth), nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, 5, 3, WHITENESS);
        SetPixel(dc, 1, 0, kBlackColour);
        // A 1-bit bitmap has no red, so the coloured pixel is set and checked at 32 bits only.
        if (depth == 32)
            SetPixel(dc, 4, 2, kRed);
        // The bitmap is selected out first, so no DC holds it while it is saved.
        SelectObject(dc, old);
        std::string path = dir.Path("picture" + std::to_string(depth) + ".bmp");
        ASSERT_TRUE(SaveBitmapToFile(bitmap, path.c_str()));

        HBITMAP loaded = LoadDIBFromFile(path.c_str());
        ASSERT_NE(loaded, nullptr) << depth;
        BITMAP bm{};
        GetObject(loaded, sizeof bm, &bm);
        // A 32-bit bitmap comes back with 24 bits per pixel, while a 1-bit one keeps its depth.
        EXPECT_EQ(bm.bmBitsPixel, depth == 1 ? 1 : 24);
        HGDIOBJ previous = SelectObject(dc, loaded);
        EXPECT_EQ(GetPixel(dc, 1, 0), kBlackColour);
        EXPECT_EQ(GetPixel(dc, 2, 0), kWhiteColour);
        if (depth == 32) {
            EXPECT_EQ(GetPixel(dc, 4, 2), kRed);
        }
        SelectObject(dc, previous);
        DeleteObject(loaded);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    EXPECT_EQ(LoadDIBFromFile(dir.Path("missing.bmp").c_str()), nullptr);
}

// Files written by another program (see tests/fuzz/bmp_reader): an 8-bit
// file with a colour table and a 4-bit file with the short core header.
TEST(GdiObjectsTest, BmpFilesOfOtherWritersLoad) {
    struct Case {
        const char* file;
        COLORREF topLeft, bottomRight;
    };
    for (Case c : {Case{"palette8.bmp", kRed, kBlue}, Case{"core4.bmp", kGreen, kWhiteColour}}) {
        // Building the path from the source directory makes the test independent of the folder it
        // is run from.
        std::string path = std::string(HARBINLOW_SOURCE_DIR) + "/tests/fuzz/bmp_reader/" + c.file;
        HBITMAP bitmap = LoadDIBFromFile(path.c_str());
        ASSERT_NE(bitmap, nullptr) << c.file;
        BITMAP bm{};
        GetObject(bitmap, sizeof bm, &bm);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), c.topLeft) << c.file;
        // The last pixel is found from the loaded size, so the table needs no dimensions.
        EXPECT_EQ(GetPixel(dc, bm.bmWidth - 1, bm.bmHeight - 1), c.bottomRight) << c.file;
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // A file that ends too early yields no bitmap at all, not a partly filled one.
    std::string truncated =
        std::string(HARBINLOW_SOURCE_DIR) + "/tests/fuzz/bmp_reader/truncated.bmp";
    EXPECT_EQ(LoadDIBFromFile(truncated.c_str()), nullptr);
}

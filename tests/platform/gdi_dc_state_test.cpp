// Device-context state: the save/restore stack, selection, mapping modes
// and device capabilities.
#include "gdi_test_support.h"

TEST(DCStateTest, SaveAndRestoreByLevelAndRelative) {
    GdiCanvas canvas(4, 4);
    HDC dc = canvas.dc();
    HPEN red = CreatePen(PS_SOLID, 1, kRed);
    SetTextColor(dc, RGB(1, 1, 1));
    EXPECT_EQ(SaveDC(dc), 1);
    SetTextColor(dc, RGB(2, 2, 2));
    HGDIOBJ stockPen = SelectObject(dc, red);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(3, 3, 3));
    SetMapMode(dc, MM_TWIPS);
    EXPECT_EQ(SaveDC(dc), 3);

    EXPECT_TRUE(RestoreDC(dc, -1)); // back to level 3's state
    EXPECT_EQ(GetTextColor(dc), RGB(3, 3, 3));
    EXPECT_TRUE(RestoreDC(dc, 2));
    EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), red);
    EXPECT_FALSE(RestoreDC(dc, 2)); // that level is gone
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), stockPen);
    EXPECT_FALSE(RestoreDC(dc, -1));
    DeleteObject(red);
}

TEST(DCStateTest, SelectObjectAnswersThePreviousObject) {
    GdiCanvas canvas(2, 2);
    HDC dc = canvas.dc();
    HBRUSH red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue);
    HGDIOBJ original = SelectObject(dc, red);
    EXPECT_EQ(original, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, blue), red);
    EXPECT_EQ(SelectObject(dc, original), blue);
    HFONT font = MakeFont("Arial", -13);
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x12345)), nullptr);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (HGDIOBJ o : {(HGDIOBJ)red, (HGDIOBJ)blue, (HGDIOBJ)font})
        EXPECT_TRUE(DeleteObject(o));
}

TEST(DCStateTest, ABitmapLivesInOneMemoryDCAtATime) {
    HDC first = CreateCompatibleDC(nullptr), second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ stock = SelectObject(first, bitmap);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap)); // still selected
    HDC recorder = CreateRecorderDC(10, 10);
    EXPECT_EQ(SelectObject(recorder, bitmap), nullptr); // only memory DCs take bitmaps
    SelectObject(first, stock);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    DeleteDC(second); // deleting the DC lets the bitmap go
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap)); // a deleted handle stays foreign
    DeleteDC(first);
    DeleteDC(recorder);
}

TEST(DCStateTest, MappingModesConvertBothWays) {
    struct Case {
        int mode;
        POINT logical;
        POINT device;
    };
    // At 96 dpi: 254 tenths of a millimetre, 100 hundredths of an inch and
    // 1440 twips are an inch; y grows upwards.
    const Case cases[] = {
        {MM_TEXT, {7, 9}, {7, 9}},
        {MM_LOMETRIC, {254, -508}, {96, 192}},
        {MM_HIMETRIC, {2540, -2540}, {96, 96}},
        {MM_LOENGLISH, {50, -25}, {48, 24}},
        {MM_HIENGLISH, {1000, -500}, {96, 48}},
        {MM_TWIPS, {720, -1440}, {48, 96}},
    };
    GdiCanvas canvas(4, 4);
    for (const Case& c : cases) {
        SetMapMode(canvas.dc(), c.mode);
        POINT p = c.logical;
        ASSERT_TRUE(LPtoDP(canvas.dc(), &p, 1));
        EXPECT_EQ(p.x, c.device.x) << c.mode;
        EXPECT_EQ(p.y, c.device.y) << c.mode;
        ASSERT_TRUE(DPtoLP(canvas.dc(), &p, 1));
        EXPECT_EQ(p.x, c.logical.x) << c.mode;
        EXPECT_EQ(p.y, c.logical.y) << c.mode;
    }
}

TEST(DCStateTest, AnisotropicUsesOriginsAndExtents) {
    GdiCanvas canvas(4, 4);
    HDC dc = canvas.dc();
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 50, 200, nullptr);
    SetWindowOrgEx(dc, 5, 5, nullptr);
    SetViewportOrgEx(dc, 10, 20, nullptr);
    POINT p{105, 15};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 60); // (105 - 5) * 50 / 100 + 10
    EXPECT_EQ(p.y, 40); // (15 - 5) * 200 / 100 + 20
    OffsetViewportOrgEx(dc, 1, 1, nullptr);
    ScaleWindowExtEx(dc, 1, 2, 1, 1, nullptr); // window 50 x 100: x doubles
    p = {105, 15};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 111);
    EXPECT_EQ(p.y, 41);
}

TEST(DCStateTest, IsotropicKeepsUnitsSquare) {
    GdiCanvas canvas(4, 4);
    HDC dc = canvas.dc();
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 300, -200, nullptr);
    SIZE viewport;
    GetViewportExtEx(dc, &viewport);
    EXPECT_EQ(viewport.cx, 200); // the smaller scale wins, the sign stays
    EXPECT_EQ(viewport.cy, -200);
    SetMapMode(dc, MM_TEXT);
    GetViewportExtEx(dc, &viewport);
    EXPECT_EQ(viewport.cx, 1);
}

TEST(DCStateTest, DrawingAndClipBoxFollowTheMapping) {
    GdiCanvas canvas(100, 100);
    HDC dc = canvas.dc();
    int saved = SaveDC(dc);
    SetMapMode(dc, MM_LOMETRIC);
    RECT inch{0, 0, 254, -254};
    FillRect(dc, &inch, (HBRUSH)GetStockObject(BLACK_BRUSH));
    IntersectClipRect(dc, 0, 0, 127, -254); // device 0..48 across
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 127);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.bottom, -254);
    EXPECT_EQ(GetPixel(dc, 254, -254), CLR_INVALID); // pixels are read in logical units too
    RestoreDC(dc, saved);
    EXPECT_EQ(canvas.count(kBlackColour), 96 * 96);
}

TEST(DCStateTest, DeviceCapsDescribeTheTarget) {
    GdiCanvas canvas(4, 4);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_FALSE(GetDeviceCaps(canvas.dc(), RASTERCAPS) & RC_PALETTE);

    PageGeometry letter;
    letter.marginPt = 18; // a quarter of an inch
    HDC page = CreatePdfDC("unused.pdf", letter);
    EXPECT_EQ(GetDeviceCaps(page, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(page, LOGPIXELSY), 600);
    EXPECT_EQ(GetDeviceCaps(page, PHYSICALWIDTH), 5100);
    EXPECT_EQ(GetDeviceCaps(page, PHYSICALHEIGHT), 6600);
    EXPECT_EQ(GetDeviceCaps(page, PHYSICALOFFSETX), 150);
    EXPECT_EQ(GetDeviceCaps(page, HORZRES), 4800);
    EXPECT_EQ(GetDeviceCaps(page, HORZSIZE), 203); // millimetres of the printable width
    // Between pages the device reports the new geometry at once.
    letter.landscape = true;
    letter.dpi = 300;
    SetPageGeometry(page, letter);
    EXPECT_EQ(GetDeviceCaps(page, PHYSICALWIDTH), 3300);
    EXPECT_EQ(GetDeviceCaps(page, LOGPIXELSX), 300);
    DeleteDC(page);

    HDC metafile = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(metafile, TECHNOLOGY), DT_METAFILE);
    EXPECT_EQ(GetObjectType(metafile), static_cast<DWORD>(OBJ_ENHMETADC));
    DeleteEnhMetaFile(CloseEnhMetaFile(metafile));
}

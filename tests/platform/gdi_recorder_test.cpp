// The call recorder and recorded pictures.
#include "gdi_test_support.h"

#include <cstring>

// Drives two ways of keeping drawing calls. A recorder DC lists what is drawn on it as
// RecordedCall entries, read with GetRecordedCalls, with colours, fonts and device positions
// already worked out. An enhanced metafile DC collects calls until CloseEnhMetaFile turns it into
// a picture, which PlayEnhMetaFile then scales into a rectangle. The last test joins the two by
// playing a picture into a recorder and measuring the text that arrives.
TEST(DCRecorderTest, ListsADrawingSequence) {
    HDC dc = CreateRecorderDC(200, 100);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT r{10, 10, 50, 30};
    FillRect(dc, &r, red);
    HPEN blue = CreatePen(PS_SOLID, 1, kBlue);
    HGDIOBJ oldPen = SelectObject(dc, blue);
    MoveToEx(dc, 0, 40, nullptr);
    LineTo(dc, 100, 40);
    HFONT font = MakeFont("Courier New", -16, FW_BOLD);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, kGreen);
    SetBkMode(dc, TRANSPARENT);
    SetMapMode(dc, MM_ANISOTROPIC);
    // The shift applies only to what follows: the text at (20,60) is listed at (25,65) and the
    // blit at (0,0) starts at 5, while the earlier fill and line keep their positions.
    SetViewportOrgEx(dc, 5, 5, nullptr); // positions come out in device units
    TextOut(dc, 20, 60, "Total", 5);
    GdiCanvas source(4, 4);
    BitBlt(dc, 0, 0, 4, 4, source.dc(), 0, 0, SRCCOPY);

    auto calls = GetRecordedCalls(dc);
    // Only output is listed by default. MoveToEx and the selections add no entry, but the start of
    // the line survives as its first point.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].call, "FillRect");
    EXPECT_EQ(calls[0].kind, RecordedCall::Kind::Fill);
    EXPECT_EQ(calls[0].bounds.left, 10);
    EXPECT_EQ(calls[0].bounds.bottom, 30);
    EXPECT_EQ(calls[0].colour, kRed);
    // A plain fill is listed with the raster operation that copies the brush.
    EXPECT_EQ(calls[0].rop, PATCOPY);

    EXPECT_EQ(calls[1].call, "LineTo");
    EXPECT_EQ(calls[1].kind, RecordedCall::Kind::Line);
    EXPECT_EQ(calls[1].colour, kBlue);
    ASSERT_EQ(calls[1].points.size(), 2u);
    EXPECT_EQ(calls[1].points[0].x, 0);
    EXPECT_EQ(calls[1].points[0].y, 40);
    EXPECT_EQ(calls[1].points[1].x, 100);

    EXPECT_EQ(calls[2].call, "TextOut");
    EXPECT_EQ(calls[2].text, "Total");
    EXPECT_STREQ(calls[2].font.lfFaceName, "Courier New");
    EXPECT_EQ(calls[2].font.lfWeight, FW_BOLD);
    // The height of -16 becomes 16 pixels, as the mapping mode was set without changing the scale.
    EXPECT_EQ(calls[2].fontPixels, 16);
    EXPECT_EQ(calls[2].colour, kGreen);
    EXPECT_EQ(calls[2].bounds.left, 25);
    EXPECT_EQ(calls[2].bounds.top, 65);

    EXPECT_EQ(calls[3].call, "BitBlt");
    EXPECT_EQ(calls[3].kind, RecordedCall::Kind::Blit);
    EXPECT_EQ(calls[3].bounds.left, 5);
    EXPECT_EQ(calls[3].rop, SRCCOPY);

    ClearRecordedCalls(dc);
    EXPECT_TRUE(GetRecordedCalls(dc).empty());
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    for (HGDIOBJ o : {(HGDIOBJ)red, (HGDIOBJ)blue, (HGDIOBJ)font})
        DeleteObject(o);
    DeleteDC(dc);
}

// A picture drawn at one size plays back scaled onto any rectangle.
TEST(DCRecorderTest, OptionsListStateChangesAndReportAPalette) {
    RecorderOptions options;
    options.listStateCalls = true;
    options.paletteDevice = true;
    HDC dc = CreateRecorderDC(100, 50, options);
    // The palette option only changes what the device claims about itself, so that code asking for
    // RC_PALETTE takes its palette path.
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 256);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(dc, red);
    SetTextColor(dc, kGreen);
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, red);
    SetBkColor(dc, kBlue);
    SelectObject(dc, old);

    const auto calls = GetRecordedCalls(dc);
    // In order: brush selected, text colour, fill, background colour, old brush selected back.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, RecordedCall::Kind::State);
    EXPECT_EQ(calls[0].call, "SelectObject");
    // For a selection the text names the kind of object, not its handle.
    EXPECT_EQ(calls[0].text, "brush");
    EXPECT_EQ(calls[1].call, "SetTextColor");
    EXPECT_EQ(calls[1].colour, kGreen);
    EXPECT_EQ(calls[2].call, "FillRect");
    EXPECT_EQ(calls[3].call, "SetBkColor");
    EXPECT_EQ(calls[3].colour, kBlue);
    EXPECT_EQ(calls[4].text, "brush");
    ClearRecordedCalls(dc);
    EXPECT_TRUE(GetRecordedCalls(dc).empty());
    DeleteDC(dc);
    DeleteObject(red);

    // Without the options: output only, and no palette.
    HDC plain = CreateRecorderDC(100, 50);
    EXPECT_FALSE(GetDeviceCaps(plain, RASTERCAPS) & RC_PALETTE);
    SetTextColor(plain, kGreen);
    EXPECT_TRUE(GetRecordedCalls(plain).empty());
    DeleteDC(plain);
}

TEST(DCPictureTest, PlaysBackScaledIntoTheRectangle) {
    HDC recording = CreateEnhMetaFile(nullptr, nullptr, nullptr, "test picture");
    ASSERT_NE(recording, nullptr);
    // The white fill gives the picture its full size of 10 by 10. With the red quarter alone, that
    // quarter would be scaled to fill the whole target.
    PatBlt(recording, 0, 0, 10, 10, WHITENESS);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT quarter{0, 0, 5, 5};
    FillRect(recording, &quarter, red);
    // The brush is gone before the picture is played, so the recording must not depend on the
    // handle.
    DeleteObject(red);
    HENHMETAFILE picture = CloseEnhMetaFile(recording);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(GetObjectType(recording), 0u); // closing ends the recording DC

    GdiCanvas canvas(30, 30);
    // Ten units spread over 20 pixels double everything: the quarter (0,0)-(5,5) lands on
    // (5,5)-(15,15), which is 100 red pixels.
    RECT target{5, 5, 25, 25};
    ASSERT_TRUE(PlayEnhMetaFile(canvas.dc(), picture, &target));
    EXPECT_EQ(Describe(canvas.inkBox()), Describe({5, 5, 15, 15}));
    EXPECT_EQ(canvas.count(kRed), 100);

    // The target's clip still applies.
    GdiCanvas clipped(30, 30);
    // The clip ends at column 10, so columns 5 to 9 of the red square remain: 5 * 10 = 50 pixels.
    IntersectClipRect(clipped.dc(), 0, 0, 10, 30);
    PlayEnhMetaFile(clipped.dc(), picture, &target);
    EXPECT_EQ(clipped.count(kRed), 50);
    EXPECT_TRUE(DeleteEnhMetaFile(picture));
    // Playing a deleted picture fails and is reported as such.
    EXPECT_FALSE(PlayEnhMetaFile(canvas.dc(), picture, &target));
}

TEST(DCPictureTest, HeaderGivesBoundsAndFrame) {
    HBITMAP bitmap = CreateBitmap(307, 150, 1, 1, nullptr);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, bitmap);
    HDC recording = CreateEnhMetaFile(source, nullptr, nullptr, "barcode");
    BitBlt(recording, 0, 0, 307, 150, source, 0, 0, SRCCOPY);
    HENHMETAFILE picture = CloseEnhMetaFile(recording);
    ENHMETAHEADER header{};
    ASSERT_EQ(GetEnhMetaFileHeader(picture, sizeof header, &header), sizeof header);
    EXPECT_EQ(header.dSignature, ENHMETA_SIGNATURE);
    // The bounds include their last pixel, so 307 by 150 ends at 306 and 149.
    EXPECT_EQ(Describe(header.rclBounds), Describe({0, 0, 306, 149}));
    // 306 * 2540 / 96 = 8096.25, which is cut to 8096.
    EXPECT_EQ(header.rclFrame.right, 8096); // 306 pixels at 96 dpi in hundredths of a millimetre
    DeleteEnhMetaFile(picture);
    SelectObject(source, old);
    DeleteObject(bitmap);
    DeleteDC(source);

    EXPECT_EQ(CreateEnhMetaFile(nullptr, "picture.emf", nullptr, nullptr), nullptr); // no files
}

TEST(DCPictureTest, TextScalesWithThePicture) {
    HDC recording = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    HFONT font = MakeFont("Arial", -12);
    SelectObject(recording, font);
    // The fill fixes the picture at 100 by 20, so the target of 200 by 40 below doubles it
    // exactly.
    PatBlt(recording, 0, 0, 100, 20, WHITENESS);
    TextOut(recording, 0, 0, "Scaled", 6);
    // The font is selected out before the recording closes, as it is still needed for measuring
    // and is deleted later.
    SelectObject(recording, GetStockObject(SYSTEM_FONT));
    HENHMETAFILE picture = CloseEnhMetaFile(recording);

    HDC list = CreateRecorderDC(400, 100);
    RECT doubled{0, 0, 200, 40};
    PlayEnhMetaFile(list, picture, &doubled);
    auto calls = GetRecordedCalls(list);
    ASSERT_EQ(calls.size(), 3u); // the white fill, the text cell, the text
    EXPECT_EQ(calls[2].text, "Scaled");
    SIZE size;
    HDC measure = CreateCompatibleDC(nullptr);
    // The same font is measured on an ordinary memory DC to get the unscaled size to compare with.
    SelectObject(measure, font);
    GetTextExtentPoint32(measure, "Scaled", 6, &size);
    // One pixel of tolerance allows for rounding when the text is scaled.
    EXPECT_NEAR(calls[2].bounds.right - calls[2].bounds.left, 2 * size.cx, 1);
    EXPECT_NEAR(calls[2].bounds.bottom - calls[2].bounds.top, 2 * size.cy, 1);
    SelectObject(measure, GetStockObject(SYSTEM_FONT));
    DeleteDC(measure);
    DeleteDC(list);
    DeleteObject(font);
    DeleteEnhMetaFile(picture);
}

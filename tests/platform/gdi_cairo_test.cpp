// The window target: a DC over a cairo context the caller owns.
#include "gdi_test_support.h"

#include <cairo.h>

namespace {

COLORREF PixelOf(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                       cairo_image_surface_get_stride(surface) * y);
    std::uint32_t px = row[x];
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

} // namespace

TEST(DCCairoTest, DrawsIntoTheCallersContext) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 10);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    HDC dc = CreateCairoDC(cr, 20, 10);
    cairo_destroy(cr); // the DC holds its own reference
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 20);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);

    HBRUSH red = CreateSolidBrush(kRed);
    RECT left{0, 0, 10, 10};
    FillRect(dc, &left, red);
    PatBlt(dc, 5, 0, 10, 10, DSTINVERT); // red becomes cyan, white becomes black
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, std::vector<unsigned char>{0x40, 0}.data()); // 0 1
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, mono);
    SetTextColor(dc, kBlue);
    SetBkColor(dc, kGreen);
    BitBlt(dc, 16, 5, 2, 1, source, 0, 0, SRCCOPY);

    EXPECT_EQ(PixelOf(surface, 2, 2), kRed);
    EXPECT_EQ(PixelOf(surface, 7, 2), RGB(0, 255, 255));
    EXPECT_EQ(PixelOf(surface, 12, 2), kBlackColour);
    EXPECT_EQ(PixelOf(surface, 17, 2), kWhiteColour);
    EXPECT_EQ(PixelOf(surface, 16, 5), kBlue);
    EXPECT_EQ(PixelOf(surface, 17, 5), kGreen);
    EXPECT_EQ(GetPixel(dc, 2, 2), CLR_INVALID); // only memory DCs read pixels

    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(mono);
    DeleteObject(red);
    DeleteDC(dc);
    cairo_surface_destroy(surface);
}

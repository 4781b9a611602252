// What the handles of pens, brushes, fonts, palettes, regions and bitmaps
// stand for.
#pragma once

#include "platform/gdi/internal/dib.h"
#include "platform/gdi/internal/handles.h"
#include "platform/gdi/internal/pixels.h"
#include "platform/gdi/internal/region.h"

#include <cstdint>
#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::gdi {

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    LOGPEN pen{};
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    LOGBRUSH brush{};
    std::shared_ptr<const Image> pattern; // BS_PATTERN: a copy of the bitmap
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONTA font{};
};

struct Palette : Object {
    Palette() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct Region : Object {
    Region() : Object(Kind::Region) {}
    Rects rects;
};

// A bitmap: a cairo RGB24 surface that drawing uses. A monochrome bitmap
// holds only black and white. A DIB section also keeps the caller's bits,
// which sync() reads into the surface and commit() writes back.
struct Bitmap : Object {
    // Null when the size is negative or too large.
    static std::shared_ptr<Bitmap> create(int width, int height, int bitsPixel);
    static std::shared_ptr<Bitmap> createDib(const DibLayout& layout);
    ~Bitmap() override;

    int width = 0;
    int height = 0;
    int bitsPixel = 32;
    cairo_surface_t* surface = nullptr;
    DibLayout dib;                           // DIB sections only
    std::unique_ptr<std::uint8_t[]> dibBits; // null for device-dependent bitmaps
    const void* owner = nullptr;             // the DC it is selected into

    bool mono() const { return bitsPixel == 1 && !dibBits; }
    bool isDibSection() const { return dibBits != nullptr; }
    std::uint32_t* row(int y);
    const std::uint32_t* row(int y) const;
    void sync();
    void commit();
    // A copy of the part inside r (clamped to the bitmap).
    Image copy(RECT r) const;

private:
    Bitmap() : Object(Kind::Bitmap) {}
};

// Handle look-ups by kind (null for a foreign or deleted handle).
std::shared_ptr<Pen> findPen(const void* h);
std::shared_ptr<Brush> findBrush(const void* h);
std::shared_ptr<Font> findFont(const void* h);
std::shared_ptr<Palette> findPalette(const void* h);
std::shared_ptr<Region> findRegion(const void* h);
std::shared_ptr<Bitmap> findBitmap(const void* h);

// The stock 1x1 monochrome bitmap a new memory DC starts with.
HBITMAP stockBitmap();

} // namespace platform::gdi

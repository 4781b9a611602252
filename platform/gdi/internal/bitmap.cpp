#include "platform/gdi/internal/objects_impl.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>

namespace platform::gdi {

std::shared_ptr<Bitmap> Bitmap::create(int width, int height, int bitsPixel) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        return nullptr;
    std::shared_ptr<Bitmap> b(new Bitmap);
    b->width = width;
    b->height = height;
    b->bitsPixel = bitsPixel;
    b->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(b->surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // New bitmaps are black, as GDI leaves them (monochrome ones too).
    cairo_surface_flush(b->surface);
    std::memset(cairo_image_surface_get_data(b->surface), 0,
                static_cast<size_t>(cairo_image_surface_get_stride(b->surface)) * height);
    cairo_surface_mark_dirty(b->surface);
    return b;
}

std::shared_ptr<Bitmap> Bitmap::createDib(const DibLayout& layout) {
    auto b = create(layout.width, layout.height, layout.bitCount);
    if (!b)
        return nullptr;
    b->dib = layout;
    b->dibBits.reset(new std::uint8_t[layout.imageBytes()]());
    b->sync();
    return b;
}

Bitmap::~Bitmap() {
    if (surface)
        cairo_surface_destroy(surface);
}

std::uint32_t* Bitmap::row(int y) {
    auto* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<std::uint32_t*>(
        data + static_cast<size_t>(cairo_image_surface_get_stride(surface)) * y);
}

const std::uint32_t* Bitmap::row(int y) const {
    return const_cast<Bitmap*>(this)->row(y);
}

void Bitmap::sync() {
    cairo_surface_flush(surface);
    if (!dibBits)
        return;
    for (int y = 0; y < height; ++y)
        decodeRow(dib, dibBits.get() + dib.stride * dib.storageRow(y), row(y));
    cairo_surface_mark_dirty(surface);
}

void Bitmap::commit() {
    cairo_surface_mark_dirty(surface);
    if (!dibBits)
        return;
    for (int y = 0; y < height; ++y)
        encodeRow(dib, row(y), dibBits.get() + dib.stride * dib.storageRow(y));
}

Image Bitmap::copy(RECT r) const {
    RECT whole{0, 0, width, height}, part;
    Image image;
    image.mono = mono();
    if (!intersectRect(part, normalised(r), whole))
        return image;
    image.width = part.right - part.left;
    image.height = part.bottom - part.top;
    image.px.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* src = row(part.top + y) + part.left;
        std::uint32_t* dst = image.px.data() + static_cast<size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x)
            dst[x] = src[x] & 0xFFFFFF;
    }
    return image;
}

std::shared_ptr<Pen> findPen(const void* h) {
    return findAs<Pen>(h, Kind::Pen);
}
std::shared_ptr<Brush> findBrush(const void* h) {
    return findAs<Brush>(h, Kind::Brush);
}
std::shared_ptr<Font> findFont(const void* h) {
    return findAs<Font>(h, Kind::Font);
}
std::shared_ptr<Palette> findPalette(const void* h) {
    return findAs<Palette>(h, Kind::Palette);
}
std::shared_ptr<Region> findRegion(const void* h) {
    return findAs<Region>(h, Kind::Region);
}
std::shared_ptr<Bitmap> findBitmap(const void* h) {
    return findAs<Bitmap>(h, Kind::Bitmap);
}

HBITMAP stockBitmap() {
    static HBITMAP stock = [] {
        auto b = Bitmap::create(1, 1, 1);
        b->stock = true;
        return addAs<HBITMAP>(b);
    }();
    return stock;
}

} // namespace platform::gdi

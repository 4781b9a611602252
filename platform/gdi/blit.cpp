// Block transfers: PatBlt, BitBlt, StretchBlt and the DIB transfers. The
// source pixels are copied and brought into the destination's colours
// before the target applies the raster operation.
#include "platform/gdi/dc.h"

#include "platform/gdi/internal/dc_impl.h"
#include "platform/gdi/internal/rop.h"

#include <algorithm>
#include <cmath>

using namespace platform::gdi;

namespace {

constexpr UINT kAllScans = 0xFFFFFFFF;

struct Corners {
    double x0, y0, x1, y1; // unnormalised device corners
};

Corners deviceCorners(const DeviceContext& dc, int x, int y, int w, int h) {
    Corners c;
    dc.toDevice(x, y, c.x0, c.y0);
    dc.toDevice(static_cast<double>(x) + w, static_cast<double>(y) + h, c.x1, c.y1);
    c.x0 = std::floor(c.x0 + 0.5), c.y0 = std::floor(c.y0 + 0.5);
    c.x1 = std::floor(c.x1 + 0.5), c.y1 = std::floor(c.y1 + 0.5);
    return c;
}

// The pixels a transfer covers. A negative width or height counts back from
// its first pixel: x = 9, width = -10 covers pixels 0 to 9.
RECT rectOf(const Corners& c) {
    auto span = [](double a, double b) {
        LONG from = static_cast<LONG>(a), to = static_cast<LONG>(b);
        return to < from ? std::pair{to + 1, from + 1} : std::pair{from, to};
    };
    auto [left, right] = span(c.x0, c.x1);
    auto [top, bottom] = span(c.y0, c.y1);
    return {left, top, right, bottom};
}

// Sends a block of source pixels (already in the destination's colours)
// to the destination corners; source rows and columns outside the image
// shrink the destination in proportion.
BOOL transfer(DeviceContext& dest, const char* call, const Corners& to, Image image, RECT part,
              bool flipX, bool flipY, DWORD rop) {
    RECT whole{0, 0, image.width, image.height}, inside;
    RECT dst = rectOf(to);
    double sx = part.right > part.left
                    ? static_cast<double>(dst.right - dst.left) / (part.right - part.left)
                    : 0;
    double sy = part.bottom > part.top
                    ? static_cast<double>(dst.bottom - dst.top) / (part.bottom - part.top)
                    : 0;
    if (!intersectRect(inside, part, whole))
        return TRUE;
    // Trim the destination where the source part was cut (mirrored sides swap).
    double cutLeft = (inside.left - part.left) * sx, cutRight = (part.right - inside.right) * sx;
    double cutTop = (inside.top - part.top) * sy, cutBottom = (part.bottom - inside.bottom) * sy;
    if (flipX)
        std::swap(cutLeft, cutRight);
    if (flipY)
        std::swap(cutTop, cutBottom);
    dst.left += std::lround(cutLeft), dst.right -= std::lround(cutRight);
    dst.top += std::lround(cutTop), dst.bottom -= std::lround(cutBottom);
    if (dst.left >= dst.right || dst.top >= dst.bottom)
        return TRUE;

    auto block = std::make_shared<Image>();
    block->width = inside.right - inside.left;
    block->height = inside.bottom - inside.top;
    block->px.resize(static_cast<size_t>(block->width) * block->height);
    for (int y = 0; y < block->height; ++y)
        for (int x = 0; x < block->width; ++x)
            block->px[static_cast<size_t>(y) * block->width + x] =
                image.at(inside.left + x, inside.top + y);
    BlitOp op{dst, std::move(block), flipX, flipY, ropCode(rop), dest.paintOf(dest.st.brush.get())};
    dest.emit(call, std::move(op), dest.st.clip);
    return TRUE;
}

// The source DC's pixels under part, as the destination will see them;
// part becomes relative to the copied block.
Image sourcePixels(DeviceContext& source, const DeviceContext& dest, RECT& part) {
    Bitmap* bitmap = source.device->pixels(source);
    bitmap->sync();
    RECT crop;
    if (!intersectRect(crop, part, {0, 0, bitmap->width, bitmap->height}))
        crop = {0, 0, 0, 0};
    Image image = bitmap->copy(crop);
    part = {part.left - crop.left, part.top - crop.top, part.right - crop.left,
            part.bottom - crop.top};
    bool destMono = dest.device->monochrome(dest);
    if (image.mono && !destMono) {
        std::uint32_t zero = dest.colour(dest.st.textColour), one = dest.colour(dest.st.bkColour);
        for (auto& px : image.px)
            px = px == kBlack ? zero : one;
    } else if (!image.mono && destMono) {
        std::uint32_t background = source.colour(source.st.bkColour);
        for (auto& px : image.px)
            px = px == background ? kWhite : kBlack;
    }
    image.mono = false;
    return image;
}

BOOL patternBlt(DeviceContext& dc, const char* call, int x, int y, int w, int h, DWORD rop) {
    RECT r = rectOf(deviceCorners(dc, x, y, w, h));
    if (r.left < r.right && r.top < r.bottom)
        dc.emit(call, RectOp{r, dc.paintOf(dc.st.brush.get()), ropCode(rop)});
    return TRUE;
}

BOOL stretch(HDC destHandle, const char* call, int x, int y, int w, int h, HDC sourceHandle, int sx,
             int sy, int sw, int sh, DWORD rop) {
    auto dest = findDc(destHandle);
    if (!dest)
        return FALSE;
    if (!ropUsesSource(ropCode(rop)))
        return patternBlt(*dest, call, x, y, w, h, rop);
    auto source = findDc(sourceHandle);
    if (!source || !source->device->pixels(*source))
        return FALSE;
    Corners to = deviceCorners(*dest, x, y, w, h);
    Corners from = deviceCorners(*source, sx, sy, sw, sh);
    bool flipX = (to.x1 - to.x0) * (from.x1 - from.x0) < 0;
    bool flipY = (to.y1 - to.y0) * (from.y1 - from.y0) < 0;
    RECT part = rectOf(from);
    Image image = sourcePixels(*source, *dest, part);
    return transfer(*dest, call, to, std::move(image), part, flipX, flipY, rop);
}

// A device-independent bitmap as an image, top row first, in the
// destination's colours.
bool dibImage(const DeviceContext& dc, const BITMAPINFO* info, UINT usage, const void* bits,
              UINT firstScan, UINT scans, Image& image, DibLayout& layout) {
    if (!bits ||
        !readDibLayout(info, usage, dc.st.palette ? &dc.st.palette->entries : nullptr, layout))
        return false;
    image.width = layout.width;
    image.height = layout.height;
    image.px.assign(static_cast<size_t>(layout.width) * layout.height, kBlack);
    bool mono = dc.device->monochrome(dc);
    UINT last = static_cast<UINT>(layout.height);
    if (scans < last && firstScan + scans < last)
        last = firstScan + scans;
    for (UINT scan = firstScan; scan < last; ++scan) {
        int y =
            layout.topDown ? static_cast<int>(scan) : layout.height - 1 - static_cast<int>(scan);
        std::uint32_t* row = image.px.data() + static_cast<size_t>(y) * layout.width;
        decodeRow(layout,
                  static_cast<const std::uint8_t*>(bits) + layout.stride * (scan - firstScan), row);
        if (mono)
            for (int x = 0; x < layout.width; ++x)
                row[x] = toMono(row[x]);
    }
    return true;
}

// A source rectangle given in DIB coordinates (bottom-up DIBs count rows
// from the bottom) as rows from the top.
RECT dibPart(const DibLayout& layout, int sx, int sy, int sw, int sh) {
    int top = layout.topDown ? sy : layout.height - sy - sh;
    return normalised({sx, top, sx + sw, top + sh});
}

} // namespace

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
    auto dc = findDc(handle);
    if (!dc || ropUsesSource(ropCode(rop)))
        return FALSE;
    return patternBlt(*dc, "PatBlt", x, y, width, height, rop);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    return stretch(dest, "BitBlt", x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
                int sWidth, int sHeight, DWORD rop) {
    return stretch(dest, "StretchBlt", x, y, width, height, source, sx, sy, sWidth, sHeight, rop);
}

int StretchDIBits(HDC handle, int x, int y, int width, int height, int sx, int sy, int sWidth,
                  int sHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    auto dc = findDc(handle);
    if (!dc)
        return 0;
    if (!ropUsesSource(ropCode(rop)))
        return patternBlt(*dc, "StretchDIBits", x, y, width, height, rop) ? sHeight : 0;
    Image image;
    DibLayout layout;
    if (!dibImage(*dc, info, usage, bits, 0, kAllScans, image, layout))
        return 0;
    Corners to = deviceCorners(*dc, x, y, width, height);
    bool flipX = ((to.x1 - to.x0) < 0) != (sWidth < 0);
    bool flipY = ((to.y1 - to.y0) < 0) != (sHeight < 0);
    transfer(*dc, "StretchDIBits", to, std::move(image), dibPart(layout, sx, sy, sWidth, sHeight),
             flipX, flipY, rop);
    return std::abs(sHeight);
}

int SetDIBitsToDevice(HDC handle, int x, int y, DWORD width, DWORD height, int sx, int sy,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT usage) {
    auto dc = findDc(handle);
    if (!dc)
        return 0;
    Image image;
    DibLayout layout;
    if (!dibImage(*dc, info, usage, bits, startScan, scanLines, image, layout))
        return 0;
    // Device units, one pixel for one pixel, whatever the mapping mode.
    POINT origin = dc->toDevice(x, y);
    Corners to{static_cast<double>(origin.x), static_cast<double>(origin.y),
               static_cast<double>(origin.x) + width, static_cast<double>(origin.y) + height};
    RECT part = dibPart(layout, sx, sy, static_cast<int>(width), static_cast<int>(height));
    // Only the scan lines handed over can be drawn.
    int firstRow = layout.topDown ? static_cast<int>(startScan)
                                  : layout.height - static_cast<int>(startScan + scanLines);
    RECT given{0, std::max(0, firstRow), layout.width,
               std::min(layout.height, firstRow + static_cast<int>(scanLines))};
    RECT drawn;
    if (!intersectRect(drawn, part, given))
        return static_cast<int>(scanLines);
    to.y0 += drawn.top - part.top, to.y1 -= part.bottom - drawn.bottom;
    transfer(*dc, "SetDIBitsToDevice", to, std::move(image), drawn, false, false, SRCCOPY);
    return static_cast<int>(scanLines);
}

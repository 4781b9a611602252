// Single pixels and flood fills; reading pixels needs a memory DC.
#include "platform/gdi/dc.h"

#include "platform/gdi/internal/dc_impl.h"
#include "platform/gdi/internal/rop.h"

#include <vector>

using namespace platform::gdi;

namespace {

// The bitmap behind a memory DC and whether (x, y) is a visible pixel.
Bitmap* visiblePixel(DeviceContext& dc, const POINT& p) {
    Bitmap* bitmap = dc.device->pixels(dc);
    if (!bitmap || p.x < 0 || p.y < 0 || p.x >= bitmap->width || p.y >= bitmap->height)
        return nullptr;
    if (dc.st.clip && !dc.st.clip->contains(p.x, p.y))
        return nullptr;
    return bitmap;
}

} // namespace

COLORREF GetPixel(HDC handle, int x, int y) {
    auto dc = findDc(handle);
    if (!dc)
        return CLR_INVALID;
    POINT p = dc->toDevice(x, y);
    Bitmap* bitmap = visiblePixel(*dc, p);
    if (!bitmap)
        return CLR_INVALID;
    bitmap->sync();
    return toColorref(bitmap->row(p.y)[p.x] & 0xFFFFFF);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
    auto dc = findDc(handle);
    if (!dc)
        return CLR_INVALID;
    POINT p = dc->toDevice(x, y);
    RECT bounds = dc->deviceBounds();
    if (p.x < bounds.left || p.y < bounds.top || p.x >= bounds.right || p.y >= bounds.bottom)
        return CLR_INVALID;
    if (dc->st.clip && !dc->st.clip->contains(p.x, p.y))
        return CLR_INVALID;
    Paint paint = dc->solidPaint(colour);
    dc->emit("SetPixel", RectOp{{p.x, p.y, p.x + 1, p.y + 1}, paint, kRopPatCopy});
    std::uint32_t shown = dc->device->monochrome(*dc) ? toMono(paint.colour) : paint.colour;
    return toColorref(shown);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour) {
    return SetPixel(dc, x, y, colour) != CLR_INVALID;
}

BOOL ExtFloodFill(HDC handle, int x, int y, COLORREF colour, UINT type) {
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    POINT start = dc->toDevice(x, y);
    Bitmap* bitmap = visiblePixel(*dc, start);
    if (!bitmap)
        return FALSE;
    bitmap->sync();
    std::uint32_t reference = dc->colour(colour);
    if (bitmap->mono())
        reference = toMono(reference);
    const int w = bitmap->width, h = bitmap->height;
    // A pixel belongs to the area when it differs from the border colour
    // (FLOODFILLBORDER) or equals the surface colour (FLOODFILLSURFACE).
    auto inArea = [&](int px, int py) {
        if (dc->st.clip && !dc->st.clip->contains(px, py))
            return false;
        bool same = (bitmap->row(py)[px] & 0xFFFFFF) == reference;
        return type == FLOODFILLSURFACE ? same : !same;
    };
    if (!inArea(start.x, start.y))
        return FALSE;
    std::vector<std::uint8_t> area(static_cast<size_t>(w) * h, 0);
    std::vector<POINT> stack{start};
    while (!stack.empty()) {
        POINT p = stack.back();
        stack.pop_back();
        int left = p.x, right = p.x;
        auto taken = [&](int px) { return area[static_cast<size_t>(p.y) * w + px] != 0; };
        if (taken(p.x) || !inArea(p.x, p.y))
            continue;
        while (left > 0 && !taken(left - 1) && inArea(left - 1, p.y))
            --left;
        while (right + 1 < w && !taken(right + 1) && inArea(right + 1, p.y))
            ++right;
        for (int px = left; px <= right; ++px) {
            area[static_cast<size_t>(p.y) * w + px] = 1;
            for (int dy : {-1, 1}) {
                int ny = p.y + dy;
                if (ny >= 0 && ny < h && !area[static_cast<size_t>(ny) * w + px])
                    stack.push_back({px, ny});
            }
        }
    }
    Paint paint = dc->paintOf(dc->st.brush.get());
    for (int py = 0; py < h; ++py) {
        std::uint32_t* row = bitmap->row(py);
        for (int px = 0; px < w; ++px) {
            std::uint32_t p;
            if (area[static_cast<size_t>(py) * w + px] && paint.sample(px, py, p))
                row[px] = bitmap->mono() ? toMono(p) : p;
        }
    }
    bitmap->commit();
    return TRUE;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF border) {
    return ExtFloodFill(dc, x, y, border, FLOODFILLBORDER);
}

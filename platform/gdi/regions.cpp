// Rectangle regions.
#include "platform/gdi/objects.h"

#include "platform/gdi/internal/objects_impl.h"

#include <cstring>

using namespace platform::gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto region = std::make_shared<Region>();
    region->rects = Rects(RECT{left, top, right, bottom});
    return addAs<HRGN>(region);
}

HRGN CreateRectRgnIndirect(const RECT* r) {
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

// The destination must be an existing region and may also be one of the sources. The result is
// built in a copy and stored at the end, so an unknown mode leaves the destination unchanged.
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode) {
    auto d = findRegion(dest), a = findRegion(source1);
    if (!d || !a)
        return ERROR;
    // Handled before the second source is looked up, because a copy does not need one.
    if (mode == RGN_COPY) {
        d->rects = a->rects;
        return d->rects.kind();
    }
    auto b = findRegion(source2);
    if (!b)
        return ERROR;
    Rects result = a->rects;
    switch (mode) {
    case RGN_AND:
        result.intersect(b->rects);
        break;
    case RGN_OR:
        result.unite(b->rects);
        break;
    case RGN_XOR:
        result.exclusiveOr(b->rects);
        break;
    // The order of the sources matters here: what remains is source1 without source2.
    case RGN_DIFF:
        result.subtract(b->rects);
        break;
    default:
        return ERROR;
    }
    d->rects = std::move(result);
    return d->rects.kind();
}

BOOL PtInRegion(HRGN handle, int x, int y) {
    auto region = findRegion(handle);
    return region && region->rects.contains(x, y);
}

BOOL RectInRegion(HRGN handle, const RECT* r) {
    auto region = findRegion(handle);
    return region && r && region->rects.overlaps(*r);
}

int GetRgnBox(HRGN handle, LPRECT box) {
    auto region = findRegion(handle);
    if (!region || !box)
        return ERROR;
    *box = region->rects.box();
    return region->rects.kind();
}

int OffsetRgn(HRGN handle, int dx, int dy) {
    auto region = findRegion(handle);
    if (!region)
        return ERROR;
    region->rects.translate(dx, dy);
    return region->rects.kind();
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    auto region = findRegion(handle);
    if (!region)
        return FALSE;
    // Replaces the contents of the existing region, so its handle stays in use.
    region->rects = Rects(RECT{left, top, right, bottom});
    return TRUE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
    auto ra = findRegion(a), rb = findRegion(b);
    if (!ra || !rb)
        return ERROR;
    return ra->rects == rb->rects;
}

// Call it with null data to learn the size, then again with a buffer. A buffer that is too small
// also gets the needed size back, with nothing written, so a result larger than the size passed
// means no data.
DWORD GetRegionData(HRGN handle, DWORD size, RGNDATA* data) {
    auto region = findRegion(handle);
    if (!region)
        return 0;
    std::vector<RECT> rects = region->rects.list();
    DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    if (!data || size < needed)
        return needed;
    // The header counts the rectangles and their bytes; the rectangles themselves follow directly
    // after it.
    data->rdh = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects.size()),
                 static_cast<DWORD>(rects.size() * sizeof(RECT)), region->rects.box()};
    if (!rects.empty())
        std::memcpy(reinterpret_cast<char*>(data) + sizeof(RGNDATAHEADER), rects.data(),
                    rects.size() * sizeof(RECT));
    return needed;
}

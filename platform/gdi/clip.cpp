// Clipping: one region in device units per state; none means the whole
// target.
#include "platform/gdi/dc.h"

#include "platform/gdi/internal/dc_impl.h"

using namespace platform::gdi;

namespace {

Rects currentClip(const DeviceContext& dc) {
    return dc.st.clip ? *dc.st.clip : Rects(dc.deviceBounds());
}

int setClip(DeviceContext& dc, Rects clip) {
    int kind = clip.kind();
    dc.st.clip = std::make_shared<const Rects>(std::move(clip));
    return kind;
}

} // namespace

int ExtSelectClipRgn(HDC handle, HRGN region, int mode) {
    auto dc = findDc(handle);
    if (!dc)
        return ERROR;
    if (!region) {
        if (mode != RGN_COPY)
            return ERROR;
        dc->st.clip.reset();
        return SIMPLEREGION;
    }
    auto rgn = findRegion(region);
    if (!rgn)
        return ERROR;
    Rects clip = currentClip(*dc);
    switch (mode) {
    case RGN_COPY:
        clip = rgn->rects;
        break;
    case RGN_AND:
        clip.intersect(rgn->rects);
        break;
    case RGN_OR:
        clip.unite(rgn->rects);
        break;
    case RGN_XOR:
        clip.exclusiveOr(rgn->rects);
        break;
    case RGN_DIFF:
        clip.subtract(rgn->rects);
        break;
    default:
        return ERROR;
    }
    return setClip(*dc, std::move(clip));
}

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    auto dc = findDc(handle);
    if (!dc)
        return ERROR;
    Rects clip = currentClip(*dc);
    clip.intersect(Rects(dc->toDeviceRect({left, top, right, bottom})));
    return setClip(*dc, std::move(clip));
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
    auto dc = findDc(handle);
    if (!dc)
        return ERROR;
    Rects clip = currentClip(*dc);
    clip.subtract(Rects(dc->toDeviceRect({left, top, right, bottom})));
    return setClip(*dc, std::move(clip));
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
    auto dc = findDc(handle);
    if (!dc)
        return ERROR;
    if (!dc->st.clip)
        return SIMPLEREGION;
    Rects clip = *dc->st.clip;
    POINT origin = dc->toDevice(0, 0), moved = dc->toDevice(dx, dy);
    clip.translate(moved.x - origin.x, moved.y - origin.y);
    return setClip(*dc, std::move(clip));
}

int GetClipBox(HDC handle, LPRECT box) {
    auto dc = findDc(handle);
    if (!dc || !box)
        return ERROR;
    Rects visible(dc->deviceBounds());
    if (dc->st.clip)
        visible.intersect(*dc->st.clip);
    if (visible.empty()) {
        *box = {0, 0, 0, 0};
        return NULLREGION;
    }
    *box = dc->toLogicalRect(visible.box());
    return visible.kind();
}

int GetClipRgn(HDC handle, HRGN region) {
    auto dc = findDc(handle);
    auto rgn = findRegion(region);
    if (!dc || !rgn)
        return -1;
    if (!dc->st.clip)
        return 0;
    rgn->rects = *dc->st.clip;
    return 1;
}

BOOL PtVisible(HDC handle, int x, int y) {
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    POINT p = dc->toDevice(x, y);
    Rects visible = currentClip(*dc);
    visible.intersect(Rects(dc->deviceBounds()));
    return visible.contains(p.x, p.y);
}

BOOL RectVisible(HDC handle, const RECT* rect) {
    auto dc = findDc(handle);
    if (!dc || !rect)
        return FALSE;
    Rects visible = currentClip(*dc);
    visible.intersect(Rects(dc->deviceBounds()));
    return visible.overlaps(dc->toDeviceRect(*rect));
}

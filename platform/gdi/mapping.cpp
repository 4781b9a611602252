// Mapping modes: logical units to device units through the window and
// viewport origins and extents. The fixed modes use exact units per inch
// of the device's resolution.
#include "platform/gdi/dc.h"

#include "platform/gdi/internal/dc_impl.h"

#include <cmath>
#include <cstdlib>

namespace platform::gdi {
namespace {

LONG roundToLong(double v) {
    return static_cast<LONG>(std::floor(v + 0.5));
}

// Logical units per inch of the fixed modes; 0 for the others.
int unitsPerInch(int mode) {
    switch (mode) {
    case MM_LOMETRIC:
        return 254;
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    default:
        return 0;
    }
}

bool scalable(int mode) {
    return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC;
}

// In MM_ISOTROPIC the viewport shrinks along one axis so that a logical
// unit is as long across as down.
void keepIsotropic(DcState& st) {
    if (st.mapMode != MM_ISOTROPIC)
        return;
    long long wx = std::llabs(st.windowExt.cx), wy = std::llabs(st.windowExt.cy);
    long long vx = std::llabs(st.viewportExt.cx), vy = std::llabs(st.viewportExt.cy);
    if (!wx || !wy)
        return;
    int sx = st.viewportExt.cx < 0 ? -1 : 1, sy = st.viewportExt.cy < 0 ? -1 : 1;
    if (vx * wy < vy * wx)
        st.viewportExt.cy = sy * static_cast<LONG>((wy * vx + wx / 2) / wx);
    else
        st.viewportExt.cx = sx * static_cast<LONG>((wx * vy + wy / 2) / wy);
}

void setFixedExtents(const DeviceContext& dc, DcState& st, int perInch) {
    DeviceInfo info = dc.device->info(dc);
    st.windowExt = {perInch, perInch};
    st.viewportExt = {info.dpiX, -info.dpiY};
}

} // namespace

double DeviceContext::scaleX() const {
    return static_cast<double>(st.viewportExt.cx) / st.windowExt.cx;
}
double DeviceContext::scaleY() const {
    return static_cast<double>(st.viewportExt.cy) / st.windowExt.cy;
}

void DeviceContext::toDevice(double x, double y, double& dx, double& dy) const {
    dx = (x - st.windowOrg.x) * scaleX() + st.viewportOrg.x;
    dy = (y - st.windowOrg.y) * scaleY() + st.viewportOrg.y;
}

POINT DeviceContext::toDevice(LONG x, LONG y) const {
    double dx, dy;
    toDevice(x, y, dx, dy);
    return {roundToLong(dx), roundToLong(dy)};
}

POINT DeviceContext::toLogical(LONG x, LONG y) const {
    double lx = (x - st.viewportOrg.x) / scaleX() + st.windowOrg.x;
    double ly = (y - st.viewportOrg.y) / scaleY() + st.windowOrg.y;
    return {roundToLong(lx), roundToLong(ly)};
}

RECT DeviceContext::toDeviceRect(const RECT& r) const {
    POINT a = toDevice(r.left, r.top), b = toDevice(r.right, r.bottom);
    return normalised({a.x, a.y, b.x, b.y});
}

RECT DeviceContext::toLogicalRect(const RECT& r) const {
    POINT a = toLogical(r.left, r.top), b = toLogical(r.right, r.bottom);
    RECT out{a.x, a.y, b.x, b.y};
    if ((out.left > out.right) != (scaleX() < 0))
        std::swap(out.left, out.right);
    if ((out.top > out.bottom) != (scaleY() < 0))
        std::swap(out.top, out.bottom);
    return out;
}

} // namespace platform::gdi

using namespace platform::gdi;

int SetMapMode(HDC handle, int mode) {
    auto dc = findDc(handle);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    DcState& st = dc->st;
    int previous = st.mapMode;
    st.mapMode = mode;
    if (mode == MM_TEXT) {
        st.windowExt = st.viewportExt = {1, 1};
    } else if (int perInch = unitsPerInch(mode)) {
        setFixedExtents(*dc, st, perInch);
    } else if (mode == MM_ISOTROPIC && previous != MM_ISOTROPIC) {
        setFixedExtents(*dc, st, unitsPerInch(MM_LOMETRIC));
    }
    return previous;
}

int GetMapMode(HDC handle) {
    auto dc = findDc(handle);
    return dc ? dc->st.mapMode : 0;
}

namespace {

BOOL setExtent(HDC handle, SIZE DcState::*field, int x, int y, LPSIZE previous) {
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->st.*field;
    if (!scalable(dc->st.mapMode))
        return TRUE; // fixed modes ignore it
    if (x == 0 || y == 0)
        return FALSE;
    dc->st.*field = {x, y};
    keepIsotropic(dc->st);
    return TRUE;
}

BOOL moveOrigin(HDC handle, POINT DcState::*field, int dx, int dy, LPPOINT previous) {
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    POINT& origin = dc->st.*field;
    if (previous)
        *previous = origin;
    origin = {origin.x + dx, origin.y + dy};
    return TRUE;
}

BOOL scaleExtent(HDC handle, SIZE DcState::*field, int xNum, int xDenom, int yNum, int yDenom,
                 LPSIZE previous) {
    auto dc = findDc(handle);
    if (!dc || !xDenom || !yDenom)
        return FALSE;
    SIZE& extent = dc->st.*field;
    if (previous)
        *previous = extent;
    if (!scalable(dc->st.mapMode))
        return TRUE;
    SIZE scaled{static_cast<LONG>(static_cast<long long>(extent.cx) * xNum / xDenom),
                static_cast<LONG>(static_cast<long long>(extent.cy) * yNum / yDenom)};
    if (!scaled.cx || !scaled.cy)
        return FALSE;
    extent = scaled;
    keepIsotropic(dc->st);
    return TRUE;
}

template <class Convert>
BOOL convertPoints(HDC handle, LPPOINT points, int count, Convert convert) {
    auto dc = findDc(handle);
    if (!dc || (!points && count > 0) || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = convert(*dc, points[i]);
    return TRUE;
}

} // namespace

BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous) {
    return setExtent(dc, &DcState::windowExt, x, y, previous);
}
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous) {
    return setExtent(dc, &DcState::viewportExt, x, y, previous);
}
BOOL GetWindowExtEx(HDC dc, LPSIZE extent) {
    return readState(dc, &DcState::windowExt, extent);
}
BOOL GetViewportExtEx(HDC dc, LPSIZE extent) {
    return readState(dc, &DcState::viewportExt, extent);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) {
    return readState(dc, &DcState::windowOrg, origin);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) {
    return readState(dc, &DcState::viewportOrg, origin);
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return writeState(dc, &DcState::windowOrg, POINT{x, y}, previous);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return writeState(dc, &DcState::viewportOrg, POINT{x, y}, previous);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return moveOrigin(dc, &DcState::windowOrg, dx, dy, previous);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return moveOrigin(dc, &DcState::viewportOrg, dx, dy, previous);
}
BOOL ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous) {
    return scaleExtent(dc, &DcState::viewportExt, xNum, xDenom, yNum, yDenom, previous);
}
BOOL ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous) {
    return scaleExtent(dc, &DcState::windowExt, xNum, xDenom, yNum, yDenom, previous);
}

BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
    return convertPoints(dc, points, count,
                         [](const DeviceContext& c, POINT p) { return c.toDevice(p.x, p.y); });
}
BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
    return convertPoints(dc, points, count,
                         [](const DeviceContext& c, POINT p) { return c.toLogical(p.x, p.y); });
}

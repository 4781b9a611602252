// Device contexts: creation, the state stack, selection and the simple
// state calls.
#include "platform/gdi/dc.h"

#include "platform/gdi/internal/dc_impl.h"
#include "platform/gdi/internal/devices.h"
#include "platform/gdi/internal/rop.h"
#include "platform/gdi/targets.h"
#include "platform/window/metrics.h"

#include <cmath>

namespace platform::gdi {
namespace {

template <class T> T exchange(T& slot, T value) {
    T old = slot;
    slot = value;
    return old;
}

} // namespace

// Memory DCs report the screen, as the window backend knows it.
SIZE screenSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

DeviceContext::DeviceContext(std::unique_ptr<Device> target, bool isMemory)
    : Object(Kind::DC), device(std::move(target)), memory(isMemory) {
    st.pen = std::static_pointer_cast<Pen>(stockObject(BLACK_PEN));
    st.brush = std::static_pointer_cast<Brush>(stockObject(WHITE_BRUSH));
    st.font = std::static_pointer_cast<Font>(stockObject(SYSTEM_FONT));
    st.palette = std::static_pointer_cast<Palette>(stockObject(DEFAULT_PALETTE));
    if (memory)
        st.bitmap = findBitmap(stockBitmap());
}

DeviceContext::~DeviceContext() = default;

std::shared_ptr<DeviceContext> findDc(const void* handle) {
    return findAs<DeviceContext>(handle, Kind::DC);
}

HDC addDc(std::shared_ptr<DeviceContext> dc) {
    return addAs<HDC>(std::move(dc));
}

bool DeviceContext::takeBitmap(const std::shared_ptr<Bitmap>& bitmap) {
    if (!bitmap->stock && bitmap->owner && bitmap->owner != this)
        return false;
    if (st.bitmap && st.bitmap->owner == this)
        st.bitmap->owner = nullptr;
    if (!bitmap->stock)
        bitmap->owner = this;
    st.bitmap = bitmap;
    return true;
}

std::uint32_t DeviceContext::colour(COLORREF c) const {
    if ((c >> 24) == 0x01) {
        WORD index = static_cast<WORD>(c & 0xFFFF);
        if (st.palette && index < st.palette->entries.size()) {
            const PALETTEENTRY& e = st.palette->entries[index];
            return std::uint32_t{e.peRed} << 16 | std::uint32_t{e.peGreen} << 8 | e.peBlue;
        }
        return kBlack;
    }
    return toPixel(c & 0xFFFFFF);
}

Paint DeviceContext::solidPaint(COLORREF c) const {
    Paint p;
    p.kind = Paint::Kind::Solid;
    p.colour = colour(c);
    return p;
}

Paint DeviceContext::paintOf(const Brush* brush) const {
    Paint p;
    if (!brush)
        return p;
    const LOGBRUSH& lb = brush->brush;
    switch (lb.lbStyle) {
    case BS_SOLID:
        return solidPaint(lb.lbColor);
    case BS_HATCHED:
        p.kind = Paint::Kind::Tile;
        p.tile = hatchTile(static_cast<int>(lb.lbHatch), colour(lb.lbColor), st.bkMode == OPAQUE,
                           colour(st.bkColour));
        break;
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
        if (!brush->pattern || brush->pattern->width == 0 || brush->pattern->height == 0)
            return p;
        p.kind = Paint::Kind::Tile;
        p.tile = tileFromImage(*brush->pattern, colour(st.textColour), colour(st.bkColour));
        break;
    default:
        return p;
    }
    p.origin = st.brushOrg;
    return p;
}

bool Paint::sample(int x, int y, std::uint32_t& out) const {
    switch (kind) {
    case Kind::None:
        return false;
    case Kind::Solid:
        out = colour;
        return true;
    case Kind::Tile: {
        int tx = (x - origin.x) % tile->width;
        int ty = (y - origin.y) % tile->height;
        if (tx < 0)
            tx += tile->width;
        if (ty < 0)
            ty += tile->height;
        size_t i = static_cast<size_t>(ty) * tile->width + tx;
        if (!tile->opaque.empty() && !tile->opaque[i])
            return false;
        out = tile->px[i];
        return true;
    }
    }
    return false;
}

std::shared_ptr<const Tile> tileFromImage(const Image& image, std::uint32_t zero,
                                          std::uint32_t one) {
    auto tile = std::make_shared<Tile>();
    tile->width = image.width;
    tile->height = image.height;
    tile->px = image.px;
    if (image.mono)
        for (auto& px : tile->px)
            px = px == kBlack ? zero : one;
    return tile;
}

std::shared_ptr<const Tile> hatchTile(int style, std::uint32_t colour, bool opaque,
                                      std::uint32_t background) {
    auto tile = std::make_shared<Tile>();
    tile->width = tile->height = 8;
    tile->px.assign(64, background);
    if (!opaque)
        tile->opaque.assign(64, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool horizontal = y == 0, vertical = x == 0;
            bool forward = x == y, backward = x + y == 7;
            bool on = false;
            switch (style) {
            case HS_HORIZONTAL:
                on = horizontal;
                break;
            case HS_VERTICAL:
                on = vertical;
                break;
            case HS_FDIAGONAL:
                on = forward;
                break;
            case HS_BDIAGONAL:
                on = backward;
                break;
            case HS_CROSS:
                on = horizontal || vertical;
                break;
            case HS_DIAGCROSS:
                on = forward || backward;
                break;
            default:
                break;
            }
            if (!on)
                continue;
            tile->px[y * 8 + x] = colour;
            if (!opaque)
                tile->opaque[y * 8 + x] = 1;
        }
    }
    return tile;
}

FontSpec DeviceContext::fontSpec() const {
    return makeFontSpec(st.font->font, scaleY());
}
const FontMetrics& DeviceContext::fontMetrics() const {
    return metricsOf(fontSpec());
}
std::uint8_t DeviceContext::rop2Code() const {
    return ropFromRop2(st.rop2);
}

RECT DeviceContext::deviceBounds() const {
    return device->bounds(*this);
}

Clip DeviceContext::clipOr(const Clip& extra) const {
    if (!extra)
        return st.clip;
    if (!st.clip)
        return extra;
    auto both = std::make_shared<Rects>(*st.clip);
    both->intersect(*extra);
    return both;
}

void DeviceContext::emit(const char* call, RectOp op, const Clip& clip) {
    device->draw(*this, DrawOp{call, clip, std::move(op)});
}
void DeviceContext::emit(const char* call, ShapeOp op, const Clip& clip) {
    device->draw(*this, DrawOp{call, clip, std::move(op)});
}
void DeviceContext::emit(const char* call, TextOp op, const Clip& clip) {
    device->draw(*this, DrawOp{call, clip, std::move(op)});
}
void DeviceContext::emit(const char* call, BlitOp op, const Clip& clip) {
    device->draw(*this, DrawOp{call, clip, std::move(op)});
}

} // namespace platform::gdi

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC reference) {
    auto dc = std::make_shared<DeviceContext>(makeImageDevice(), true);
    if (reference) {
        auto ref = findDc(reference);
        if (!ref)
            return nullptr;
        DeviceInfo info = ref->device->info(*ref);
        dc->dpiX = info.dpiX;
        dc->dpiY = info.dpiY;
    }
    return addDc(dc);
}

BOOL DeleteDC(HDC handle) {
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    if (dc->st.bitmap && dc->st.bitmap->owner == dc.get())
        dc->st.bitmap->owner = nullptr;
    dc->device->closing(*dc);
    removeObject(handle);
    return TRUE;
}

int SaveDC(HDC handle) {
    auto dc = findDc(handle);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->st);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int level) {
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    int depth = static_cast<int>(dc->saved.size());
    int target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth)
        return FALSE;
    DcState state = dc->saved[target - 1];
    dc->saved.resize(target - 1);
    std::shared_ptr<Bitmap> bitmap = state.bitmap;
    if (bitmap && bitmap != dc->st.bitmap) {
        if (bitmap->owner && bitmap->owner != dc.get())
            bitmap->owner = nullptr; // taken back
        dc->takeBitmap(bitmap);
    }
    dc->st = std::move(state);
    return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    auto dc = findDc(handle);
    auto obj = findObject(object);
    if (!dc || !obj)
        return nullptr;
    DcState& st = dc->st;
    switch (obj->kind) {
    case Kind::Pen:
        dc->device->stateChanged("SelectObject", "pen", CLR_INVALID);
        return exchange(st.pen, std::static_pointer_cast<Pen>(obj))->handle;
    case Kind::Brush:
        dc->device->stateChanged("SelectObject", "brush", CLR_INVALID);
        return exchange(st.brush, std::static_pointer_cast<Brush>(obj))->handle;
    case Kind::Font:
        dc->device->stateChanged("SelectObject", "font", CLR_INVALID);
        return exchange(st.font, std::static_pointer_cast<Font>(obj))->handle;
    case Kind::Bitmap: {
        if (!dc->memory)
            return nullptr;
        auto previous = st.bitmap;
        if (!dc->takeBitmap(std::static_pointer_cast<Bitmap>(obj)))
            return nullptr;
        return previous ? previous->handle : nullptr;
    }
    case Kind::Region:
        return reinterpret_cast<HGDIOBJ>(
            static_cast<std::intptr_t>(SelectClipRgn(handle, static_cast<HRGN>(object))));
    default:
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    auto dc = findDc(handle);
    if (!dc)
        return nullptr;
    const DcState& st = dc->st;
    switch (type) {
    case OBJ_PEN:
        return st.pen->handle;
    case OBJ_BRUSH:
        return st.brush->handle;
    case OBJ_FONT:
        return st.font->handle;
    case OBJ_PAL:
        return st.palette->handle;
    case OBJ_BITMAP:
        return st.bitmap ? st.bitmap->handle : nullptr;
    default:
        return nullptr;
    }
}

namespace {

// The state calls share one shape: find the DC, swap a field, answer the
// old value (or the failure value for a foreign handle).
template <class T, class Field> T swapField(HDC handle, Field field, T value, T failure) {
    auto dc = findDc(handle);
    if (!dc)
        return failure;
    return exchange(dc->st.*field, value);
}

template <class T, class Field> T readField(HDC handle, Field field, T failure) {
    auto dc = findDc(handle);
    return dc ? dc->st.*field : failure;
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF c) {
    if (auto context = findDc(dc))
        context->device->stateChanged("SetTextColor", "", c);
    return swapField(dc, &DcState::textColour, c, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) {
    return readField(dc, &DcState::textColour, CLR_INVALID);
}
COLORREF SetBkColor(HDC dc, COLORREF c) {
    if (auto context = findDc(dc))
        context->device->stateChanged("SetBkColor", "", c);
    return swapField(dc, &DcState::bkColour, c, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) {
    return readField(dc, &DcState::bkColour, CLR_INVALID);
}
UINT SetTextAlign(HDC dc, UINT a) {
    return swapField(dc, &DcState::textAlign, a, GDI_ERROR);
}
UINT GetTextAlign(HDC dc) {
    return readField(dc, &DcState::textAlign, GDI_ERROR);
}
int GetBkMode(HDC dc) {
    return readField(dc, &DcState::bkMode, 0);
}
int GetROP2(HDC dc) {
    return readField(dc, &DcState::rop2, 0);
}
int GetPolyFillMode(HDC dc) {
    return readField(dc, &DcState::fillMode, 0);
}
int GetStretchBltMode(HDC dc) {
    return readField(dc, &DcState::stretchMode, 0);
}

int SetBkMode(HDC dc, int mode) {
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    return swapField(dc, &DcState::bkMode, mode, 0);
}
int SetROP2(HDC dc, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return swapField(dc, &DcState::rop2, mode, 0);
}
int SetPolyFillMode(HDC dc, int mode) {
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return swapField(dc, &DcState::fillMode, mode, 0);
}
int SetStretchBltMode(HDC dc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return swapField(dc, &DcState::stretchMode, mode, 0);
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return writeState(dc, &DcState::brushOrg, POINT{x, y}, previous);
}
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin) {
    return readState(dc, &DcState::brushOrg, origin);
}

int GetDeviceCaps(HDC handle, int index) {
    auto dc = findDc(handle);
    if (!dc)
        return 0;
    DeviceInfo info = dc->device->info(*dc);
    bool printer = info.technology == DT_RASPRINTER;
    auto millimetres = [](int pixels, int dpi) {
        return static_cast<int>(std::lround(pixels * 25.4 / dpi));
    };
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return info.technology;
    case HORZSIZE:
        return millimetres(info.width, info.dpiX);
    case VERTSIZE:
        return millimetres(info.height, info.dpiY);
    case HORZRES:
        return info.width;
    case VERTRES:
        return info.height;
    case BITSPIXEL:
        return info.bitsPixel;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        return -1;
    case NUMFONTS:
        return 0;
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS:
        return 0xFF;
    case TEXTCAPS:
        return 0x7FFF;
    case CLIPCAPS:
        return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
               RC_STRETCHDIB | (dc->memory ? RC_FLOODFILL : 0) |
               (info.paletteDevice ? RC_PALETTE : 0);
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        return 51;
    case LOGPIXELSX:
        return info.dpiX;
    case LOGPIXELSY:
        return info.dpiY;
    case SIZEPALETTE:
        return info.paletteDevice ? 256 : 0;
    case NUMRESERVED:
        return 20;
    case COLORRES:
        return 24;
    case PHYSICALWIDTH:
        return printer ? info.physicalWidth : 0;
    case PHYSICALHEIGHT:
        return printer ? info.physicalHeight : 0;
    case PHYSICALOFFSETX:
        return printer ? info.offsetX : 0;
    case PHYSICALOFFSETY:
        return printer ? info.offsetY : 0;
    case VREFRESH:
        return info.technology == DT_RASDISPLAY ? 60 : 0;
    case DESKTOPHORZRES:
        return screenSize().cx;
    case DESKTOPVERTRES:
        return screenSize().cy;
    default:
        return 0;
    }
}

void ReleaseGdiCaches() {
    releaseFonts();
}

// Pens, brushes, fonts and palettes; stock objects; GetObject and
// DeleteObject.
#include "platform/gdi/objects.h"

#include "platform/gdi/internal/dc_impl.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

namespace platform::gdi {
namespace {

std::shared_ptr<Pen> makePen(UINT style, int width, COLORREF colour) {
    auto pen = std::make_shared<Pen>();
    pen->pen = {style, {width < 0 ? -width : width, 0}, colour};
    return pen;
}

std::shared_ptr<Brush> makeBrush(UINT style, COLORREF colour, ULONG_PTR hatch = 0) {
    auto brush = std::make_shared<Brush>();
    brush->brush = {style, colour, hatch};
    return brush;
}

std::shared_ptr<Font> makeFont(LONG height, LONG weight, BYTE charSet, BYTE pitchAndFamily,
                               const char* face) {
    auto font = std::make_shared<Font>();
    font->font.lfHeight = height;
    font->font.lfWeight = weight;
    font->font.lfCharSet = charSet;
    font->font.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(font->font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

std::shared_ptr<Palette> defaultPalette() {
    static const std::uint32_t colours[20] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                              0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
                                              0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                              0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    auto palette = std::make_shared<Palette>();
    for (std::uint32_t c : colours)
        palette->entries.push_back(
            {static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c), 0});
    return palette;
}

std::shared_ptr<Object> makeStock(int which) {
    switch (which) {
    case WHITE_BRUSH:
        return makeBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return makeBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return makeBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return makeBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
        return makeBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return makeBrush(BS_NULL, 0);
    case WHITE_PEN:
        return makePen(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN:
        return makePen(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN:
        return makePen(PS_NULL, 0, 0);
    case OEM_FIXED_FONT:
        return makeFont(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal");
    case ANSI_FIXED_FONT:
        return makeFont(12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier");
    case ANSI_VAR_FONT:
        return makeFont(12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return makeFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
    case SYSTEM_FIXED_FONT:
        return makeFont(16, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys");
    case DEFAULT_GUI_FONT:
        return makeFont(-11, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case DEFAULT_PALETTE:
        return defaultPalette();
    default:
        return nullptr;
    }
}

int objectSize(const Object& obj, bool dibSectionFits) {
    switch (obj.kind) {
    case Kind::Pen:
        return sizeof(LOGPEN);
    case Kind::Brush:
        return sizeof(LOGBRUSH);
    case Kind::Font:
        return sizeof(LOGFONTA);
    case Kind::Palette:
        return sizeof(WORD);
    case Kind::Bitmap:
        return static_cast<const Bitmap&>(obj).isDibSection() && dibSectionFits ? sizeof(DIBSECTION)
                                                                                : sizeof(BITMAP);
    default:
        return 0;
    }
}

BITMAP describeBitmap(const Bitmap& b) {
    BITMAP bm{};
    bm.bmWidth = b.width;
    bm.bmHeight = b.height;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(b.bitsPixel);
    if (b.isDibSection()) {
        bm.bmWidthBytes = static_cast<LONG>(b.dib.stride);
        bm.bmBits = b.dibBits.get();
    } else {
        bm.bmWidthBytes = ((b.width * b.bitsPixel + 15) / 16) * 2;
    }
    return bm;
}

} // namespace

std::shared_ptr<Object> stockObject(int which) {
    static std::mutex mutex;
    static std::array<std::shared_ptr<Object>, DEFAULT_GUI_FONT + 1> stock;
    if (which < 0 || which > DEFAULT_GUI_FONT)
        return nullptr;
    std::lock_guard lock(mutex);
    if (!stock[which]) {
        auto obj = makeStock(which);
        if (!obj)
            return nullptr;
        obj->stock = true;
        addObject(obj);
        stock[which] = obj;
    }
    return stock[which];
}

namespace {

std::shared_ptr<const Image> imageOfPackedDib(const void* packed, UINT usage) {
    DibLayout layout;
    const auto* info = static_cast<const BITMAPINFO*>(packed);
    if (!readDibLayout(info, usage, nullptr, layout))
        return nullptr;
    auto image = std::make_shared<Image>();
    image->width = layout.width;
    image->height = layout.height;
    image->px.resize(static_cast<size_t>(layout.width) * layout.height);
    const auto* bits = static_cast<const std::uint8_t*>(packed) + layout.headerBytes;
    for (int y = 0; y < layout.height; ++y)
        decodeRow(layout, bits + layout.stride * layout.storageRow(y),
                  image->px.data() + static_cast<size_t>(y) * layout.width);
    return image;
}

} // namespace
} // namespace platform::gdi

using namespace platform::gdi;

HPEN CreatePen(int style, int width, COLORREF colour) {
    if ((style & PS_STYLE_MASK) > static_cast<int>(PS_INSIDEFRAME))
        return nullptr;
    return addAs<HPEN>(makePen(static_cast<UINT>(style), width, colour));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor)
               : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return addAs<HBRUSH>(makeBrush(BS_SOLID, colour));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    return addAs<HBRUSH>(makeBrush(BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto b = findBitmap(bitmap);
    if (!b || b->width == 0 || b->height == 0)
        return nullptr;
    b->sync();
    auto brush = makeBrush(BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap));
    brush->pattern = std::make_shared<Image>(b->copy({0, 0, b->width, b->height}));
    return addAs<HBRUSH>(brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb)
        return nullptr;
    switch (lb->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(lb->lbColor);
    case BS_NULL:
        return addAs<HBRUSH>(makeBrush(BS_NULL, 0));
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    case BS_PATTERN:
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    case BS_DIBPATTERNPT: {
        auto image = imageOfPackedDib(reinterpret_cast<const void*>(lb->lbHatch), lb->lbColor);
        if (!image)
            return nullptr;
        auto brush = makeBrush(BS_DIBPATTERNPT, lb->lbColor, lb->lbHatch);
        brush->pattern = std::move(image);
        return addAs<HBRUSH>(brush);
    }
    default:
        return nullptr;
    }
}

HFONT CreateFontIndirect(const LOGFONTA* lf) {
    if (!lf)
        return nullptr;
    auto font = std::make_shared<Font>();
    font->font = *lf;
    font->font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return addAs<HFONT>(font);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HPALETTE CreatePalette(const LOGPALETTE* lp) {
    if (!lp || lp->palNumEntries == 0)
        return nullptr;
    auto palette = std::make_shared<Palette>();
    palette->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    return addAs<HPALETTE>(palette);
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* out) {
    auto palette = findPalette(handle);
    if (!palette)
        return 0;
    UINT size = static_cast<UINT>(palette->entries.size());
    if (!out)
        return size;
    if (start >= size)
        return 0;
    UINT n = std::min(count, size - start);
    std::copy_n(palette->entries.begin() + start, n, out);
    return n;
}

UINT SetPaletteEntries(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
    auto palette = findPalette(handle);
    if (!palette || palette->stock || !entries)
        return 0;
    UINT size = static_cast<UINT>(palette->entries.size());
    if (start >= size)
        return 0;
    UINT n = std::min(count, size - start);
    std::copy_n(entries, n, palette->entries.begin() + start);
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF colour) {
    auto palette = findPalette(handle);
    if (!palette)
        return CLR_INVALID;
    UINT best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < palette->entries.size(); ++i) {
        const PALETTEENTRY& e = palette->entries[i];
        long dr = e.peRed - GetRValue(colour), dg = e.peGreen - GetGValue(colour),
             db = e.peBlue - GetBValue(colour);
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance)
            bestDistance = d, best = static_cast<UINT>(i);
    }
    return best;
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL) {
    auto dc = findDc(handle);
    auto pal = findPalette(palette);
    if (!dc || !pal)
        return nullptr;
    dc->device->stateChanged("SelectPalette", "palette", CLR_INVALID);
    auto previous = dc->st.palette;
    dc->st.palette = pal;
    return static_cast<HPALETTE>(previous->handle);
}

UINT RealizePalette(HDC handle) {
    auto dc = findDc(handle);
    if (!dc)
        return GDI_ERROR;
    dc->device->stateChanged("RealizePalette", "palette", CLR_INVALID);
    return 0;
}

HGDIOBJ GetStockObject(int which) {
    auto obj = stockObject(which);
    return obj ? obj->handle : nullptr;
}

int GetObject(HGDIOBJ handle, int size, LPVOID out) {
    auto obj = findObject(handle);
    if (!obj)
        return 0;
    int needed = objectSize(*obj, size >= static_cast<int>(sizeof(DIBSECTION)));
    if (!needed)
        return 0;
    if (!out)
        return needed;
    if (size <= 0)
        return 0;
    int n = std::min(size, needed);
    switch (obj->kind) {
    case Kind::Pen:
        std::memcpy(out, &static_cast<Pen&>(*obj).pen, n);
        break;
    case Kind::Brush:
        std::memcpy(out, &static_cast<Brush&>(*obj).brush, n);
        break;
    case Kind::Font:
        std::memcpy(out, &static_cast<Font&>(*obj).font, n);
        break;
    case Kind::Palette: {
        WORD count = static_cast<WORD>(static_cast<Palette&>(*obj).entries.size());
        std::memcpy(out, &count, n);
        break;
    }
    case Kind::Bitmap: {
        auto& b = static_cast<Bitmap&>(*obj);
        DIBSECTION ds{};
        ds.dsBm = describeBitmap(b);
        if (b.isDibSection()) {
            BITMAPINFO info{};
            DibLayout shape = b.dib;
            shape.colours.clear(); // the header alone
            writeDibHeader(shape, &info);
            ds.dsBmih = info.bmiHeader;
            ds.dsBmih.biClrUsed = static_cast<DWORD>(b.dib.colours.size());
            std::memcpy(ds.dsBitfields, b.dib.masks, sizeof ds.dsBitfields);
        }
        std::memcpy(out, &ds, n);
        break;
    }
    default:
        return 0;
    }
    return n;
}

DWORD GetObjectType(HGDIOBJ handle) {
    auto obj = findObject(handle);
    if (!obj)
        return 0;
    if (obj->kind == Kind::DC) {
        auto& dc = static_cast<DeviceContext&>(*obj);
        if (dc.memory)
            return OBJ_MEMDC;
        if (dc.device->recording() && dc.device->info(dc).technology == DT_METAFILE)
            return OBJ_ENHMETADC;
        return OBJ_DC;
    }
    return static_cast<DWORD>(obj->kind);
}

BOOL DeleteObject(HGDIOBJ handle) {
    auto obj = findObject(handle);
    if (!obj || obj->kind == Kind::DC || obj->kind == Kind::Picture)
        return FALSE;
    if (obj->stock)
        return TRUE;
    if (obj->kind == Kind::Bitmap && static_cast<Bitmap&>(*obj).owner)
        return FALSE;
    return removeObject(handle);
}

// The border strips: the style table, the bitmaps and a drawing state's
// loaded set.
#include "engine/core/layout/border_strips.h"

#include "engine/core/layout/mono_bits.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

#include <cstring>

namespace {
// Generates the dark and light pixels of the border strips from rules for each style and keeps one
// loaded set as GDI objects. StripPixelLight finds the style and the row within its band, and
// BandDark decides whether that pixel is dark. CreateStripBitmap packs the answers into a bitmap,
// swapping the axes for the vertical strip. BorderStripCache::Load selects both bitmaps into
// memory DCs and, for printing, adds all-dark DIB copies; Free undoes this in the order GDI needs.
// The accessors are meaningful only after a successful Load.
constexpr int kStripLengths[] = {288, 432, 432};
// Each strip length must be a multiple of each dash period at its unit, or the pattern would break
// where tiles join. At unit 3 the periods are 18, 36, 54 and 72 pixels, and all divide 432.
constexpr int kUnits[] = {1, 3, 6};

// The dashes along a line, in units: dark 9, light 3, then the dots.
bool DashDark(int position, int unit, int dots) {
    // With unit 1 and one dot the period is 18: 0 to 8 dark, 9 to 11 light, 12 to 14 dark, 15 to
    // 17 light. The position must not be negative, since % would then give a negative remainder.
    const int period = (12 + dots * 6) * unit;
    const int q = position % period;
    if (q < 9 * unit)
        return true;
    for (int dot = 0; dot < dots; ++dot) {
        const int start = (12 + dot * 6) * unit;
        if (q >= start && q < start + 3 * unit)
            return true;
    }
    return false;
}

// Whether the band of `style` is dark at row `row` of the band (pixels
// from its start) and position `along`.
bool BandDark(int style, int unit, int row, int along) {
    switch (style) {
    case 1:
        return row < unit;
    case 2:
        return row < 2 * unit;
    case 3:
        return row < unit && DashDark(along, unit, 0);
    case 4:
        return row < unit && along % (6 * unit) < 3 * unit;
    case 5:
        return true;
    case 6:
        // The middle unit stays light, which leaves the gap of the double line.
        return row < unit || row >= 2 * unit;
    case 7:
        // One pixel thick whatever the unit; dotted only at unit 1, solid at the finer classes.
        return row == 0 && (unit != 1 || along % 2 == 0);
    case 8:
        return row < 2 * unit && DashDark(along, unit, 0);
    case 9:
        return row < unit && DashDark(along, unit, 1);
    case 10:
        return row < 2 * unit && DashDark(along, unit, 1);
    case 11:
        return row < unit && DashDark(along, unit, 2);
    case 12:
        return row < 2 * unit && DashDark(along, unit, 2);
    // Row k shows row 0 moved k pixels towards the start: slanted dashes.
    case 13:
        return row < 2 * unit && DashDark(along + row, unit, 1);
    default:
        return false;
    }
}
} // namespace

StripGeometry StripGeometryOf(ResolutionClass resolutionClass) {
    // The enum value is the index into both tables, so its order and theirs must stay in step.
    const int i = static_cast<int>(resolutionClass);
    return {kUnits[i], kStripLengths[i]};
}

bool StripPixelLight(ResolutionClass resolutionClass, bool printing, int across, int along) {
    if (printing)
        return false;
    const int unit = StripGeometryOf(resolutionClass).unit;
    const int band = kBandUnits * unit;
    // Styles count from 1. At unit 3 a band is 9 pixels, so across 40 is row 4 of style 5, whose
    // band starts at 36.
    return !BandDark(across / band + 1, unit, across % band, along);
}

HBITMAP CreateStripBitmap(ResolutionClass resolutionClass, bool printing, bool vertical) {
    const StripGeometry geometry = StripGeometryOf(resolutionClass);
    const int thickness = kBorderStyles * kBandUnits * geometry.unit;
    const int width = vertical ? thickness : geometry.length;
    const int height = vertical ? geometry.length : thickness;
    // CreateBitmap expects rows padded to 2 bytes, while the DIB below needs 4. The caller owns
    // the bitmap.
    const auto bits = PackMonoRows(width, height, 2, [&](int x, int y) {
        return vertical ? StripPixelLight(resolutionClass, printing, x, y)
                        : StripPixelLight(resolutionClass, printing, y, x);
    });
    return CreateBitmap(width, height, 1, 1, bits.data());
}

BorderStripCache::Dib BorderStripCache::MakeDib(ResolutionClass resolutionClass, bool vertical) {
    const StripGeometry geometry = StripGeometryOf(resolutionClass);
    const int thickness = kBorderStyles * kBandUnits * geometry.unit;
    const int width = vertical ? thickness : geometry.length;
    const int height = vertical ? geometry.length : thickness;
    Dib dib;
    // BITMAPINFO declares room for one colour only, so header and both colours are laid out in a
    // byte buffer.
    dib.header.assign(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD), 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = -height; // top-down
    header.biPlanes = 1;
    header.biBitCount = 1;
    header.biCompression = BI_RGB;
    header.biClrUsed = 2;
    std::memcpy(dib.header.data(), &header, sizeof header);
    // Entry 0 is black and entry 1 white, matching the strips' rule that 0 bits are dark.
    const RGBQUAD colours[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    std::memcpy(dib.header.data() + sizeof header, colours, sizeof colours);
    // The printing strips are entirely dark.
    dib.bits = PackMonoRows(width, height, 4, [](int, int) { return false; });
    return dib;
}

bool BorderStripCache::Load(HDC output, int scaledResolution, bool printing) {
    // The resolution itself is compared, not its class, so a change within one class also reloads.
    if (IsLoaded() && m_resolution == scaledResolution && m_printing == printing)
        return true;
    Free();
    const ResolutionClass cls = ResolutionClassOf(scaledResolution);
    m_horizontalBitmap = CreateStripBitmap(cls, printing, false);
    m_verticalBitmap = CreateStripBitmap(cls, printing, true);
    m_horizontal = CreateCompatibleDC(output);
    m_vertical = CreateCompatibleDC(output);
    if (m_horizontalBitmap == nullptr || m_verticalBitmap == nullptr || m_horizontal == nullptr ||
        m_vertical == nullptr) {
        // Nothing is selected yet, so Free only deletes what was made and IsLoaded turns false.
        Free();
        return false;
    }
    m_oldHorizontal = SelectObject(m_horizontal, m_horizontalBitmap);
    m_oldVertical = SelectObject(m_vertical, m_verticalBitmap);
    if (printing) {
        m_dibs[0] = MakeDib(cls, false);
        m_dibs[1] = MakeDib(cls, true);
    }
    const StripGeometry geometry = StripGeometryOf(cls);
    m_unit = geometry.unit;
    m_length = geometry.length;
    m_resolution = scaledResolution;
    m_printing = printing;
    return true;
}

void BorderStripCache::Free() {
    if (m_horizontal != nullptr) {
        // A bitmap cannot be deleted while selected into a DC, so the old one goes back first.
        if (m_oldHorizontal != nullptr)
            SelectObject(m_horizontal, m_oldHorizontal);
        DeleteDC(m_horizontal);
    }
    if (m_vertical != nullptr) {
        if (m_oldVertical != nullptr)
            SelectObject(m_vertical, m_oldVertical);
        DeleteDC(m_vertical);
    }
    if (m_horizontalBitmap != nullptr)
        DeleteObject(m_horizontalBitmap);
    if (m_verticalBitmap != nullptr)
        DeleteObject(m_verticalBitmap);
    m_horizontal = m_vertical = nullptr;
    m_oldHorizontal = m_oldVertical = nullptr;
    m_horizontalBitmap = m_verticalBitmap = nullptr;
    m_dibs[0] = Dib{};
    m_dibs[1] = Dib{};
    // Cleared handles and sizes let Free run again, as Load and the destructor may do.
    m_unit = m_length = m_resolution = 0;
    m_printing = false;
}

const BITMAPINFO* BorderStripCache::DibInfo(bool vertical) const {
    const Dib& dib = m_dibs[vertical ? 1 : 0];
    return dib.header.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(dib.header.data());
}

const BYTE* BorderStripCache::DibBits(bool vertical) const {
    const Dib& dib = m_dibs[vertical ? 1 : 0];
    return dib.bits.empty() ? nullptr : dib.bits.data();
}

int BorderStripCache::DibWidth(bool vertical) const {
    const BITMAPINFO* info = DibInfo(vertical);
    return info != nullptr ? info->bmiHeader.biWidth : 0;
}

int BorderStripCache::DibHeight(bool vertical) const {
    const BITMAPINFO* info = DibInfo(vertical);
    // The stored height is negative for top-down rows; callers get it positive.
    return info != nullptr ? -info->bmiHeader.biHeight : 0;
}

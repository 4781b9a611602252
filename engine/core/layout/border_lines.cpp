// Border lines: choosing the band of each style, copying it from the
// strips in tiles, and the four sides of a cell.
#include "engine/core/layout/border_lines.h"

#include "engine/core/book/wb_view.h"
#include "engine/core/formats/borders.h"
#include "engine/core/layout/border_strips.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kHairStyle = 7;
constexpr int kPatternBandStyle = 255;
constexpr int kHairPattern = 2;
constexpr int kBandPattern = 4;
constexpr int kPatternBandWidth = 4;
constexpr int kLowResolutionLimit = 300;
constexpr int kLineBlackEntry = 0;
constexpr int kLineWhiteEntry = 1;
// Lines beyond this many pixels from the origin are not drawn.
constexpr int kFarthestPixel = 32'000;

// One band of a line: across the line from `across` for `width` pixels,
// along it from `along` for `length`; `source` is its offset across the
// strip.
struct LineBand {
    int across;
    int width;
    int along;
    int length;
    int source;
};

bool IsDrawnStyle(int style) {
    return (style >= 1 && style <= kBorderStyles) || style == kPatternBandStyle;
}

bool TwoUnitsWide(int style) {
    return style == 2 || style == 8 || style == 10 || style == 12 || style == 13;
}

// The bands of a line of `style` at position `pos` from `from` to `to`.
int LineBands(int style, int unit, bool first, int pos, int from, int to, bool wideStart,
              bool wideEnd, LineBand bands[2]) {
    const int width = style == kHairStyle ? 1 : unit;
    const int e = (width - width / 2) / 2;
    const int across = pos + e - width + 1;
    const int along = from + e - width + 1;
    const int length = to - from + 1;
    const int source = (style - 1) * kBandUnits * unit;
    auto stretched = [&](int sign, LineBand band) {
        if (wideStart) {
            band.along -= sign * unit;
            band.length += sign * unit;
        }
        if (wideEnd)
            band.length += sign * unit;
        return band;
    };
    switch (style) {
    case kPatternBandStyle:
        bands[0] = {across, kPatternBandWidth, along, length, 0};
        return 1;
    case 5:
        bands[0] = stretched(1, {across - unit, 3 * unit, along, length, source});
        return 1;
    case 6: {
        // Two one-unit lines from the band's first and third unit: the
        // outer one lengthened, the inner one shortened at each wide end.
        const LineBand before{across - unit, unit, along, length, source};
        const LineBand after{across + unit, unit, along, length, source + 2 * unit};
        bands[0] = stretched(first ? 1 : -1, before);
        bands[1] = stretched(first ? -1 : 1, after);
        return 2;
    }
    case kHairStyle:
        bands[0] = {across, 1, along, length, source};
        return 1;
    default:
        bands[0] = {across, TwoUnitsWide(style) ? 2 * unit : unit, along, length, source};
        return 1;
    }
}

// Copies a band out of the strips, tile by tile along the line from the
// phase its position gives; printing stretches the whole black copy into
// each tile (into the whole line while unbroken lines are asked for).
void CopyBand(ViewInfo& info, BorderStripCache& strips, bool vertical, LineBand band) {
    if (band.width <= 0 || band.length <= 0 || std::abs(band.across) > kFarthestPixel)
        return;
    const int start = std::max(band.along, -kFarthestPixel);
    const int end = std::min(band.along + band.length, kFarthestPixel);
    if (end <= start)
        return;
    const bool printing = info.IsPrinting();
    const bool unbroken =
        printing && info.View() != nullptr && info.View()->UnbrokenPrintLines() != 0;
    const int tile = unbroken ? end - start : strips.Length();
    int phase = unbroken ? 0 : ((start % tile) + tile) % tile;
    HDC dc = info.DC().m_hDC;
    for (int at = start; at < end;) {
        const int count = std::min(end - at, tile - phase);
        const int x = vertical ? band.across : at;
        const int y = vertical ? at : band.across;
        const int w = vertical ? band.width : count;
        const int h = vertical ? count : band.width;
        if (printing)
            StretchDIBits(dc, x, y, w, h, 0, 0, strips.DibWidth(vertical),
                          strips.DibHeight(vertical), strips.DibBits(vertical),
                          strips.DibInfo(vertical), DIB_RGB_COLORS, SRCCOPY);
        else
            BitBlt(dc, x, y, w, h, strips.StripDC(vertical), vertical ? band.source : phase,
                   vertical ? phase : band.source, SRCCOPY);
        at += count;
        phase = 0;
    }
}

void FillBand(ViewInfo& info, bool vertical, const LineBand& band, DWORD rop) {
    if (rop == ViewInfo::kNoFill || std::abs(band.across) > kFarthestPixel)
        return;
    const int start = std::max(band.along, -kFarthestPixel);
    const int end = std::min(band.along + band.length, kFarthestPixel);
    if (end <= start)
        return;
    if (vertical)
        info.DC().PatBlt(band.across, start, band.width, end - start, rop);
    else
        info.DC().PatBlt(start, band.across, end - start, band.width, rop);
}

void DrawLine(ViewInfo& info, bool vertical, bool first, int pos, int from, int to, int style,
              int colour, bool wideStart, bool wideEnd) {
    if (!IsDrawnStyle(style))
        return;
    const int resolution = info.ScaledResolutionX();
    DWORD patternRop = ViewInfo::kNoFill;
    BorderStripCache* strips = nullptr;
    int unit = StripGeometryOf(ResolutionClassOf(resolution)).unit;
    if (style == kHairStyle && resolution < kLowResolutionLimit) {
        // A one-pixel line in the checkered pattern, in the line's colour
        // on white.
        patternRop = info.FillRop(kHairPattern, colour, kLineWhiteEntry, false, true);
    } else if (style == kPatternBandStyle) {
        patternRop = info.FillRop(kBandPattern, kLineBlackEntry, kLineWhiteEntry, false, true);
    } else {
        strips = info.LoadBorderStrips();
        if (strips == nullptr)
            return;
        unit = strips->Unit();
        // The strips' dark bits take the text colour.
        const bool blackAndWhite = (info.GetFlags() & ViewInfo::kBlackAndWhite) != 0;
        info.SetTextColour(blackAndWhite ? RGB(0, 0, 0) : info.DrawColour(colour));
    }
    LineBand bands[2];
    const int count = LineBands(style, unit, first, pos, from, to, wideStart, wideEnd, bands);
    for (int i = 0; i < count; ++i) {
        if (strips != nullptr)
            CopyBand(info, *strips, vertical, bands[i]);
        else
            FillBand(info, vertical, bands[i], patternRop);
    }
}
} // namespace

void DrawVerticalLine(ViewInfo& info, const CWBBorders& cell, bool first, int x, int top,
                      int bottom, int style, int colour) {
    DrawLine(info, true, first, x, top, bottom, style, colour, cell.IsWide(CWBBorders::kTop),
             cell.IsWide(CWBBorders::kBottom));
}

void DrawHorizontalLine(ViewInfo& info, const CWBBorders& cell, bool first, int y, int left,
                        int right, int style, int colour) {
    DrawLine(info, false, first, y, left, right, style, colour, cell.IsWide(CWBBorders::kLeft),
             cell.IsWide(CWBBorders::kRight));
}

void CWBBorders::Draw(ViewInfo& info, int left, int top, int right, int bottom, bool drawLeft,
                      bool drawRight) const {
    // Top, left, right, bottom: cells drawn later (below, to the right)
    // cover the shared edges.
    const Line& topLine = m_lines[kTop];
    if (topLine.style != 0)
        DrawHorizontalLine(info, *this, true, top - 1, left - 1, right, topLine.style,
                           topLine.colour);
    const Line& leftLine = m_lines[kLeft];
    if (drawLeft && leftLine.style != 0)
        DrawVerticalLine(info, *this, true, left - 1, top - 1, bottom, leftLine.style,
                         leftLine.colour);
    const Line& rightLine = m_lines[kRight];
    if (drawRight && rightLine.style != 0)
        DrawVerticalLine(info, *this, false, right, top - 1, bottom, rightLine.style,
                         rightLine.colour);
    const Line& bottomLine = m_lines[kBottom];
    if (bottomLine.style != 0)
        DrawHorizontalLine(info, *this, false, bottom, left - 1, right, bottomLine.style,
                           bottomLine.colour);
}

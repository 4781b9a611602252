// The monochrome strips border lines are copied from. A horizontal strip
// holds the 13 line styles as bands stacked across its height, each band
// 3 units thick (style n from (n - 1) x 3 units), repeating its pattern
// along its length from position 0; the vertical strip is its exact
// transpose. 0 bits are dark. For each resolution class there is a screen
// set, with each style's rows and dashes, and a printing set that is
// entirely dark, so that printed borders are solid bands of their style's
// width. The strips are generated from the two tables below when a drawing
// state loads a set; no resource files hold them.
#pragma once

#include "engine/core/layout/pattern_cache.h"
#include "platform/gdi/gdi_types.h"

#include <vector>

// The line unit (pixels) and the strip length of a resolution class.
struct StripGeometry {
    int unit;
    int length;
};
StripGeometry StripGeometryOf(ResolutionClass resolutionClass);
constexpr int kBorderStyles = 13;
constexpr int kBandUnits = 3;

// Whether a pixel of the horizontal strip is light: `across` counts from
// the strip's top (style bands one after the other), `along` from its
// start. The printing sets are never light.
bool StripPixelLight(ResolutionClass resolutionClass, bool printing, int across, int along);
// A strip as a monochrome bitmap (null when it cannot be made).
HBITMAP CreateStripBitmap(ResolutionClass resolutionClass, bool printing, bool vertical);

// A drawing state's loaded set: the two strips selected into memory DCs
// compatible with its output, and for printing their device-independent
// copies (black and white), which are stretched into each line.
class BorderStripCache {
public:
    BorderStripCache() = default;
    ~BorderStripCache() { Free(); }
    BorderStripCache(const BorderStripCache&) = delete;
    BorderStripCache& operator=(const BorderStripCache&) = delete;

    // Loads the set of the scaled resolution's class unless it is loaded
    // for that resolution already; false (and nothing loaded) when a
    // bitmap, DC or copy cannot be made.
    bool Load(HDC output, int scaledResolution, bool printing);
    void Free();
    bool IsLoaded() const { return m_horizontal != nullptr; }

    HDC StripDC(bool vertical) const { return vertical ? m_vertical : m_horizontal; }
    int Unit() const { return m_unit; }
    int Length() const { return m_length; }
    int Resolution() const { return m_resolution; }
    // The printing copies: header with its two colours, and the bits.
    const BITMAPINFO* DibInfo(bool vertical) const;
    const BYTE* DibBits(bool vertical) const;
    int DibWidth(bool vertical) const;
    int DibHeight(bool vertical) const;

private:
    struct Dib {
        std::vector<BYTE> header; // BITMAPINFOHEADER and two RGBQUADs
        std::vector<BYTE> bits;
    };
    static Dib MakeDib(ResolutionClass resolutionClass, bool vertical);

    HDC m_horizontal = nullptr;
    HDC m_vertical = nullptr;
    HGDIOBJ m_oldHorizontal = nullptr;
    HGDIOBJ m_oldVertical = nullptr;
    HBITMAP m_horizontalBitmap = nullptr;
    HBITMAP m_verticalBitmap = nullptr;
    int m_unit = 0;
    int m_length = 0;
    int m_resolution = 0;
    bool m_printing = false;
    Dib m_dibs[2];
};

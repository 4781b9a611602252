// PatternCache: the brushes of cell fills and of dashed lines. Fill
// patterns 1-23 are 8 x 8 monochrome brushes whose bits depend on the
// resolution class, so that a 600 dpi page shows the same shading as a
// 96 dpi screen; line patterns are the dashes of the border styles as
// small brushes. Brushes are made on first use for one resolution class
// and kept until the class changes or the cache is freed. A brush paints
// its 0 bits in the DC's text colour and its 1 bits in the background
// colour. The screen's drawing states share ThePatternCache(); a printed
// page's state keeps its own.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/types.h"

// Border strips and fill patterns come in three resolution classes of the
// scaled horizontal resolution: below 300, 300 to 599, 600 and above.
enum class ResolutionClass : int { kLow = 0, kMiddle = 1, kHigh = 2 };
ResolutionClass ResolutionClassOf(int scaledResolution);

class PatternCache {
public:
    static constexpr int kFillPatterns = 23;
    static constexpr int kLineBrushes = 10;
    // GetFillBrush numbers above it are line patterns.
    static constexpr int kLinePatternBase = 100;

    PatternCache() = default;
    ~PatternCache() { Free(); }
    PatternCache(const PatternCache&) = delete;
    PatternCache& operator=(const PatternCache&) = delete;

    // The brush of pattern n at a scaled resolution: 1-23 the fill
    // patterns; above 100 the line pattern of border style (n - 100) / 2,
    // horizontal for even n and vertical for odd n (dashed styles only);
    // the null brush for 0, for 24-100 and for any brush that cannot be
    // made. A change of resolution class makes the brushes again.
    HBRUSH GetFillBrush(int n, int scaledResolution);
    void Free();

private:
    HBRUSH Made(HBRUSH& slot, HBITMAP bitmap);

    HBRUSH m_fill[kFillPatterns] = {};
    HBRUSH m_line[kLineBrushes] = {};
    int m_class = -1;
};

// The screen's cache; the library's end frees it.
PatternCache& ThePatternCache();

// The 8 rows (top first) of fill pattern n (1-23) in a class.
const BYTE* FillPatternRows(int n, ResolutionClass resolutionClass);

// The shaded background of a title banner: an 8-bit image whose pixel
// values index a 256-entry palette running through three gradient colours,
// blended toward one colour; the values come from one of eight shading
// patterns with noise, and wrap modulo 256.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vexaext {

// The noise generator: values 0 to 32,767, the largest the shading's
// formulas divide by (x * 214013 + 2531011, bits 16 to 30).
class ShadeRandom {
public:
    explicit ShadeRandom(std::uint32_t seed = 1) : m_state(seed) {}
    int operator()() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }

private:
    std::uint32_t m_state;
};

using ShadeNoise = std::function<int()>;

struct ShadeDib {
    int width = 0;
    int height = 0;
    // Rows bottom-up (row 0 is the bottom row), one byte a pixel.
    std::vector<std::uint8_t> pixels;
    std::array<COLORREF, 256> palette{};

    std::uint8_t At(int x, int rowFromBottom) const { return pixels[rowFromBottom * width + x]; }
    COLORREF ColourAt(int x, int rowFromBottom) const { return palette[At(x, rowFromBottom)]; }
};

// The palette of three gradient colours (entry 0 the third, 127 near the
// second, 255 the first) blended toward `colour` by min(coloring, 100) %.
std::array<COLORREF, 256> ShadePalette(COLORREF first, COLORREF second, COLORREF third,
                                       BYTE coloring, COLORREF colour);
// The pixel values of a shading type (1 to 8; any other is plain noise) for
// a width x height image.
std::vector<std::uint8_t> ShadePixels(UINT type, int width, int height, BYTE granularity,
                                      const ShadeNoise& noise);
ShadeDib MakeShadeDib(UINT type, int width, int height, BYTE granularity, BYTE coloring,
                      COLORREF colour, const std::array<COLORREF, 3>& gradient,
                      const ShadeNoise& noise);

} // namespace vexaext

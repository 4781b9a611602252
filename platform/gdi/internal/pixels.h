// Pixels as the layer stores them: 0x00RRGGBB words (cairo's RGB24), and
// the conversions from and to COLORREF (0x00BBGGRR).
#pragma once

#include "platform/gdi/gdi_types.h"

#include <cstdint>
#include <vector>

namespace platform::gdi {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

constexpr std::uint32_t toPixel(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
constexpr COLORREF toColorref(std::uint32_t px) {
    return RGB(static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8), static_cast<BYTE>(px));
}
// What a monochrome surface keeps of a colour: white for light colours.
constexpr std::uint32_t toMono(std::uint32_t px) {
    unsigned sum = ((px >> 16) & 0xFF) * 30 + ((px >> 8) & 0xFF) * 59 + (px & 0xFF) * 11;
    return sum >= 128 * 100 ? kWhite : kBlack;
}
inline double red(std::uint32_t px) {
    return ((px >> 16) & 0xFF) / 255.0;
}
inline double green(std::uint32_t px) {
    return ((px >> 8) & 0xFF) / 255.0;
}
inline double blue(std::uint32_t px) {
    return (px & 0xFF) / 255.0;
}

// A block of pixels, top row first.
struct Image {
    int width = 0;
    int height = 0;
    bool mono = false; // only black and white, from a monochrome bitmap
    std::vector<std::uint32_t> px;

    std::uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};

} // namespace platform::gdi

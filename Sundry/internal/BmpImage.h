// A plain raster image and the 24-bit BMP files of the barcode chain.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sundry::internal {

// Rows top first, no padding; 3 bytes a pixel in B, G, R order.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width * 3; }
    const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width * 3; }
};

// As the Windows encoder writes a 24-bit bitmap: BITMAPINFOHEADER, bottom-up,
// rows padded to 4 bytes, 96 dpi.
std::string EncodeBmp(const RgbImage& image);

// Uncompressed 24- and 32-bit BMPs, bottom-up or top-down. False for
// anything else, or a file too short for what its header claims.
bool DecodeBmp(std::string_view bytes, RgbImage& image);

} // namespace sundry::internal

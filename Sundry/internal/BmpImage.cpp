#include "Sundry/internal/BmpImage.h"

#include <cstring>

namespace sundry::internal {

namespace {

constexpr int kMaxSide = 1 << 15;
constexpr uint32_t kPixelsPerMetre96Dpi = 3780;

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

uint32_t Get16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}

uint32_t Get32(std::string_view b, size_t at) {
    return Get16(b, at) | Get16(b, at + 2) << 16;
}

}  // namespace

std::string EncodeBmp(const RgbImage& image) {
    size_t stride = (static_cast<size_t>(image.width) * 3 + 3) & ~size_t{3};
    size_t bits = stride * static_cast<size_t>(image.height);
    std::string out;
    out.reserve(54 + bits);
    out += "BM";
    Put32(out, static_cast<uint32_t>(54 + bits));
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(image.width));
    Put32(out, static_cast<uint32_t>(image.height));  // positive: bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // BI_RGB
    Put32(out, static_cast<uint32_t>(bits));
    Put32(out, kPixelsPerMetre96Dpi);
    Put32(out, kPixelsPerMetre96Dpi);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(image.Row(y)), static_cast<size_t>(image.width) * 3);
        out.append(stride - static_cast<size_t>(image.width) * 3, '\0');
    }
    return out;
}

bool DecodeBmp(std::string_view b, RgbImage& image) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    uint32_t offBits = Get32(b, 10);
    uint32_t headerSize = Get32(b, 14);
    if (headerSize < 40 || headerSize > b.size() - 14) return false;
    int32_t width = static_cast<int32_t>(Get32(b, 18));
    int32_t height = static_cast<int32_t>(Get32(b, 22));
    uint32_t planes = Get16(b, 26);
    uint32_t depth = Get16(b, 28);
    uint32_t compression = Get32(b, 30);
    bool topDown = height < 0;
    if (topDown) height = height == INT32_MIN ? 0 : -height;
    if (planes != 1 || (depth != 24 && depth != 32) || compression != 0) return false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    size_t bpp = depth / 8;
    size_t stride = (static_cast<size_t>(width) * bpp + 3) & ~size_t{3};
    if (offBits > b.size() || stride * static_cast<size_t>(height) > b.size() - offBits) return false;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height * 3, 0);
    for (int y = 0; y < height; ++y) {
        const char* src = b.data() + offBits + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
        uint8_t* dst = image.Row(y);
        for (int x = 0; x < width; ++x) std::memcpy(dst + x * 3, src + x * bpp, 3);
    }
    return true;
}

}  // namespace sundry::internal
